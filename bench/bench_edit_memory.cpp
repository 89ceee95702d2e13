// The resident memory of editing: the benchmarks' large planner opened in the
// main window, then thirty icon placings and the undos the ring allows.
//
// edit-memory: resident memory after the edits and undos, in MB, against the
// resident memory after opening the planner. A process of its own, so that
// no other benchmark's planner counts.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include <malloc.h>

#include "BenchMainWindow.h"
#include "BenchMemory.h"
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

// Two icons no track follows.
std::pair<int, int> UntrackedIcons(TPlanner& p) {
  const auto& icons = p.Toolbar().GetIcons();
  const int n = static_cast<int>(icons.size());
  int first = -1, second = -1;
  for (int i = 0; i + 1 < n && second < 0; ++i) {
    if (icons[i].Tracked || icons[i].ColumnIcon || icons[i].Code == QLatin1String("**")) continue;
    (first < 0 ? first : second) = n - 1 - i;
  }
  return {first, second};
}

void EditMemory(benchmark::State& state) {
  TMemoryFixture& f = MemoryFixture();
  TfrmCorvalen& w = f.Paint.window;
  if (!w.Planner()) {
    state.SkipWithError("read failed");
    return;
  }
  const auto [first, second] = UntrackedIcons(*w.Planner());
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

}  // namespace

BENCHMARK(EditMemoryBaseline)->Name("edit-memory_baseline")->Iterations(1);
BENCHMARK(EditMemory)->Name("edit-memory")->Iterations(1);

int main(int argc, char** argv) {
  return BenchPaint::RunWidgetBenchmarks(argc, argv, [] { g_fixture.reset(); });
}
