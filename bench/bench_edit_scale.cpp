// Placing an icon and undoing it from the main window, on the benchmarks'
// large planner and on one four times its size: the cost of an edit and of
// its undo follows what the edit changes, not the planner's size.
//
// edit-scale: placing an icon on one cell of the 4,000-resource planner
// (undo level, the change, tracking statuses, repaint), against the same on
// the benchmarks' planner (1,000 resources).
// undo-scale: Undo of that placing, against the same on the benchmarks'
// planner.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <map>
#include <memory>
#include <tuple>

#include "BenchMainWindow.h"
#include "ModToolbar.h"

namespace {

constexpr int kLargeResources = 4 * BenchLargePlanner::kResources;

// A window over a planner of the given number of resources, read from a file
// of its own.
struct TSizedWindow {
  BenchLargePlanner::TLargeFile File;
  TfrmCorvalen Window;
  int First = -1, Second = -1;
  explicit TSizedWindow(int resources) : File(resources) {
    if (!ShowPlanner(Window, File.Path)) return;
    std::tie(First, Second) = BenchPaint::UntrackedIcons(*Window.Planner());
  }
  // Places one of the two icons on one cell.
  void Place(int n) {
    Window.SetGridSelection(QRect(10, 5, 1, 1));
    Window.actSymbolExecute(n % 2 ? Second : First);
    QApplication::processEvents();
  }
};

std::map<int, std::unique_ptr<TSizedWindow>> g_windows;

TSizedWindow* WindowOrSkip(benchmark::State& state, int resources) {
  auto& w = g_windows[resources];
  if (!w) w = std::make_unique<TSizedWindow>(resources);
  if (!w->Window.Planner() || w->Second < 0) {
    state.SkipWithError("planner not read");
    return nullptr;
  }
  Prog->AutoSave = 0;
  return w.get();
}

void EditScale(benchmark::State& state, int resources) {
  TSizedWindow* w = WindowOrSkip(state, resources);
  if (!w) return;
  int n = 0;
  for (auto _ : state) w->Place(n++);
  w->Window.ClearUndo();
}

void UndoScale(benchmark::State& state, int resources) {
  TSizedWindow* w = WindowOrSkip(state, resources);
  if (!w) return;
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // A placing that changes nothing (the cell already holds that icon, as
    // the last edit or undo may have left it) takes no undo level: the
    // other icon is placed then.
    w->Place(n++);
    if (!w->Window.UndoRing().CanUndo()) w->Place(n++);
    if (!w->Window.UndoRing().CanUndo()) {
      state.SkipWithError("no undo level");
      break;
    }
    state.ResumeTiming();
    w->Window.Undo();
    QApplication::processEvents();
  }
  w->Window.ClearUndo();
}

}  // namespace

BENCHMARK_CAPTURE(EditScale, large, kLargeResources)->Name("edit-scale")->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);
BENCHMARK_CAPTURE(EditScale, base, BenchLargePlanner::kResources)->Name("edit-scale_baseline")->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);
BENCHMARK_CAPTURE(UndoScale, large, kLargeResources)->Name("undo-scale")->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);
BENCHMARK_CAPTURE(UndoScale, base, BenchLargePlanner::kResources)->Name("undo-scale_baseline")->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);

int main(int argc, char** argv) {
  return BenchPaint::RunWidgetBenchmarks(argc, argv, [] { g_windows.clear(); });
}
