// The resident memory of editing: the benchmarks' large planner opened in the
// main window, then thirty icon placings and the undos the ring allows.
//
// edit-memory: resident memory after the edits and undos, in MB, against the
// resident memory after opening the planner. A process of its own, so that
// no other benchmark's planner counts.
// clear-memory: resident memory after clearing every column ten times over
// (the Edit menu's Clear column on the whole grid, answered Yes), in MB,
// against the resident memory just before; the undo ring's bytes per level
// and the levels it kept beside it.
// fill-memory: the same for placing an icon on every cell ten times over,
// two icons in turn, so that every command changes every cell.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <functional>
#include <memory>

#include <malloc.h>

#include "BenchMainWindow.h"
#include "BenchMemory.h"
#include "ModMessages.h"
#include "ModToolbar.h"

namespace {

constexpr double kMB = 1024.0 * 1024.0;

// The planner's file is written first and what writing it took is given
// back, so that only opening the planner counts.
bool WriteFileFirst() {
  const bool written = BenchLargePlanner::File().Written;
  malloc_trim(0);
  return written;
}

struct TMemoryFixture {
  bool Written = WriteFileFirst();
  TPaintFixture Paint;
  long long Opened = BenchMemory::ResidentBytes();
};

std::unique_ptr<TMemoryFixture> g_fixture;
TMemoryFixture& MemoryFixture() {
  if (!g_fixture) g_fixture = std::make_unique<TMemoryFixture>();
  return *g_fixture;
}

void EditMemory(benchmark::State& state) {
  TMemoryFixture& f = MemoryFixture();
  TfrmCorvalen& w = f.Paint.window;
  if (!w.Planner()) {
    state.SkipWithError("read failed");
    return;
  }
  const auto [first, second] = BenchPaint::UntrackedIcons(*w.Planner());
  Prog->AutoSave = 0;
  long long after = 0;
  for (auto _ : state) {
    for (int i = 0; i < 30; ++i) {
      // Selections of different sizes over the grid.
      w.SetGridSelection(QRect(7 * (i % 20), 3 * i, 1 + i % 7, 1 + i % 5));
      w.actSymbolExecute(i % 2 ? second : first);
      QApplication::processEvents();
    }
    while (w.UndoRing().CanUndo()) {
      w.Undo();
      QApplication::processEvents();
    }
    after = BenchMemory::ResidentBytes();
  }
  state.counters["value"] = static_cast<double>(after) / kMB;
  state.SetLabel("MB");
}

void EditMemoryBaseline(benchmark::State& state) {
  TMemoryFixture& f = MemoryFixture();
  for (auto _ : state) benchmark::DoNotOptimize(f.Opened);
  state.counters["value"] = static_cast<double>(f.Opened) / kMB;
  state.SetLabel("MB");
}

// Every question answered Yes, as the user who clears columns does.
class TYesPresenter : public TMessagePresenter {
 public:
  int Show(const TMessageBox&) override { return mrYes; }
};

// Ten whole-grid commands, then Undo through every level kept: the resident
// memory after the commands, and the undo ring's bytes per level kept.
void WholeGridMemory(benchmark::State& state, long long& before, const std::function<void(TfrmCorvalen&, int)>& command) {
  TMemoryFixture& f = MemoryFixture();
  TfrmCorvalen& w = f.Paint.window;
  if (!w.Planner()) {
    state.SkipWithError("read failed");
    return;
  }
  Prog->AutoSave = 0;
  Prog->SetPresenter(std::make_shared<TYesPresenter>());
  long long after = 0;
  int levels = 0;
  double perLevel = 0;
  for (auto _ : state) {
    before = BenchMemory::ResidentBytes();
    for (int i = 0; i < 10; ++i) {
      command(w, i);
      QApplication::processEvents();
    }
    after = BenchMemory::ResidentBytes();
    levels = 0;
    while (w.UndoRing().IsUndo(levels)) ++levels;
    perLevel = levels ? static_cast<double>(w.UndoRing().MemoryBytes()) / levels / kMB : 0;
    while (w.UndoRing().CanUndo()) {
      w.Undo();
      QApplication::processEvents();
    }
  }
  Prog->SetPresenter(nullptr);
  state.counters["value"] = static_cast<double>(after) / kMB;
  state.counters["ring_MB_per_level"] = perLevel;
  state.counters["levels_kept"] = levels;
  state.SetLabel("MB");
}

long long g_beforeClears = 0;
long long g_beforeFills = 0;

void ClearMemory(benchmark::State& state) {
  WholeGridMemory(state, g_beforeClears, [](TfrmCorvalen& w, int) {
    w.SetGridSelection(QRect(0, 0, w.Planner()->DayColumnCount(), 1));
    w.Action("mnuClearColumn")->trigger();
  });
}

void FillMemory(benchmark::State& state) {
  WholeGridMemory(state, g_beforeFills, [](TfrmCorvalen& w, int i) {
    const auto [first, second] = BenchPaint::UntrackedIcons(*w.Planner());
    w.SetGridSelection(QRect(0, 0, w.GridModel()->columnCount(), w.GridModel()->rowCount()));
    w.actSymbolExecute(i % 2 ? second : first);
  });
}

void Baseline(benchmark::State& state, const long long& before) {
  for (auto _ : state) benchmark::DoNotOptimize(before);
  state.counters["value"] = static_cast<double>(before) / kMB;
  state.SetLabel("MB");
}

void ClearMemoryBaseline(benchmark::State& state) { Baseline(state, g_beforeClears); }
void FillMemoryBaseline(benchmark::State& state) { Baseline(state, g_beforeFills); }

}  // namespace

BENCHMARK(EditMemoryBaseline)->Name("edit-memory_baseline")->Iterations(1);
BENCHMARK(EditMemory)->Name("edit-memory")->Iterations(1);
BENCHMARK(ClearMemory)->Name("clear-memory")->Iterations(1);
BENCHMARK(ClearMemoryBaseline)->Name("clear-memory_baseline")->Iterations(1);
BENCHMARK(FillMemory)->Name("fill-memory")->Iterations(1);
BENCHMARK(FillMemoryBaseline)->Name("fill-memory_baseline")->Iterations(1);

int main(int argc, char** argv) {
  return BenchPaint::RunWidgetBenchmarks(argc, argv, [] { g_fixture.reset(); });
}
