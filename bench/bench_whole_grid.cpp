// A whole-grid command and its undo from the main window, on the planner
// four times the benchmarks' large planner (4,000 resources).
//
// whole-grid-command: an icon placed on every cell of the grid, as its
// toolbar button runs it (undo level, the change, settling the level,
// tracking statuses, repaint), two icons in turn so that every command
// changes every cell; the undo ring holds the earlier commands' levels as
// the program holds them.
// whole-grid-undo: the first Ctrl+Z after such a command, to the repaint.
// Baseline of both: the floor of such a command, measured in the same run on
// a planner read from the same file: every cell recorded into a fresh record
// and a code written into each.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>
#include <tuple>

#include "BenchMainWindow.h"
#include "ModCellJournal.h"
#include "ModResource.h"

namespace {

constexpr int kLargeResources = BenchLargePlanner::kScale * BenchLargePlanner::kResources;

const BenchLargePlanner::TLargeFile& LargeFile() { return BenchLargePlanner::ScaledFile(); }

// The main window over the 4,000-resource planner, and the two icons it
// places in turn.
struct TWholeGridWindow {
  TfrmCorvalen Window;
  int First = -1, Second = -1;
  int Placed = 0;
  TWholeGridWindow() {
    if (!ShowPlanner(Window, LargeFile().Path)) return;
    std::tie(First, Second) = BenchPaint::UntrackedIcons(*Window.Planner());
  }
  // The next icon on every cell, as its toolbar button runs it, to the
  // repaint.
  void PlaceOnWholeGrid() {
    Window.SetGridSelection(QRect(0, 0, Window.GridModel()->columnCount(), Window.GridModel()->rowCount()));
    const int icon = Placed++ % 2 ? Second : First;
    Window.RunCommand([&] { Window.actSymbolExecute(icon); });
    QApplication::processEvents();
  }
};

std::unique_ptr<TWholeGridWindow> g_window;

TWholeGridWindow* WindowOrSkip(benchmark::State& state) {
  if (!g_window) g_window = std::make_unique<TWholeGridWindow>();
  if (!g_window->Window.Planner() || g_window->Second < 0) {
    state.SkipWithError("planner not read");
    return nullptr;
  }
  Prog->AutoSave = 0;
  return g_window.get();
}

void WholeGridCommand(benchmark::State& state) {
  TWholeGridWindow* w = WindowOrSkip(state);
  if (!w) return;
  for (auto _ : state) w->PlaceOnWholeGrid();
}

void WholeGridUndo(benchmark::State& state) {
  TWholeGridWindow* w = WindowOrSkip(state);
  if (!w) return;
  for (auto _ : state) {
    state.PauseTiming();
    w->PlaceOnWholeGrid();
    // Once it is undone the grid holds what it held before that icon: the
    // next command places the same icon, so that it changes every cell.
    --w->Placed;
    if (!w->Window.UndoRing().CanUndo()) {
      state.SkipWithError("no undo level");
      break;
    }
    state.ResumeTiming();
    // As Ctrl+Z runs it.
    w->Window.RunCommand([&] { w->Window.Undo(); });
    QApplication::processEvents();
  }
}

// The floor: every cell of a planner recorded into a fresh record, and a
// code written into each. The planner is built in memory as its file was,
// so that it takes no edit lock on the window's file.
void WholeGridFloor(benchmark::State& state) {
  static const std::unique_ptr<TPlanner> planner = [] {
    auto p = std::make_unique<TPlanner>();
    BenchLargePlanner::Build(*p, kLargeResources);
    return p;
  }();
  const TSymbol codes[2] = {TSymbol(u'G', u'A'), TSymbol(u'S', u'B')};
  int n = 0;
  for (auto _ : state) {
    auto record = std::make_unique<TCellJournal>(planner->CellShape());
    const TSymbol code = codes[n++ % 2];
    const int shifts = planner->Shifts();
    for (int i = 0; i < planner->ResourceCount(); ++i) {
      TResource& r = *planner->Resource(i);
      for (int s = 0; s < r.ShiftCount(); ++s) {
        TCellRow& cells = r.GetShift(s).Cells;
        for (int c = 0; c < static_cast<int>(cells.size()); ++c) {
          record->Record(i * shifts + s, c, cells[static_cast<std::size_t>(c)]);
          cells[static_cast<std::size_t>(c)].Symbol = code;
        }
      }
    }
    benchmark::DoNotOptimize(record->Entries().data());
    state.PauseTiming();
    record.reset();
    state.ResumeTiming();
  }
}

}  // namespace

BENCHMARK(WholeGridCommand)->Name("whole-grid-command")->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);
BENCHMARK(WholeGridFloor)->Name("whole-grid-command_baseline")->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);
BENCHMARK(WholeGridUndo)->Name("whole-grid-undo")->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);
BENCHMARK(WholeGridFloor)->Name("whole-grid-undo_baseline")->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);

int main(int argc, char** argv) {
  return BenchPaint::RunWidgetBenchmarks(argc, argv, [] { g_window.reset(); });
}
