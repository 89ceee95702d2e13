// Editing the large planner from the main window.
//
// edit-place-icon: placing an icon on a 20 x 7 selection with AutoSave on
// every change (undo copy, save, tracking status, repaint of the changed
// cells), against saving the planner to its file.
// edit-place-tracked: placing an icon that its track refuses (undo copy,
// the tracked-icon test on a scratch copy), against the same save.
// edit-paste-grid: copying the whole grid of the large planner (icons and
// notes) and pasting it back at the first cell, undo copy included, against
// the same save; the heap the clipboard takes is reported as a counter.
// scroll-week: Ctrl+Right through the window's key handling, the snapping,
// the headings and the repaint of the 1920 x 1080 grid, against painting the
// same grid area.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <utility>
#include <vector>

#include "BenchMainWindow.h"
#include "ModToolbar.h"
#include "ModTrack.h"

namespace {

// Bytes the heap has handed out and not taken back: the clipboard's own
// memory, whether or not the allocator reused pages it already held.
long long HeapInUse() { return static_cast<long long>(mallinfo2().uordblks); }

// The number the window gives the icon of code: counted from the end.
int IconNumber(TPlanner& p, const QString& code) { return p.Toolbar().Count() - 1 - p.Toolbar().IndexOfCode(code); }

void EditPlaceIcon(benchmark::State& state) {
  TPaintFixture& f = Paint();
  TPlanner* p = PlannerOrSkip(state, f);
  if (!p) return;
  const auto [first, second] = BenchPaint::UntrackedIcons(*p);
  if (first < 0) {
    state.SkipWithError("no untracked icons");
    return;
  }
  Prog->AutoSave = 2;
  const QRect area(7, 0, 7, 20);
  int n = 0;
  for (auto _ : state) {
    f.window.SetGridSelection(area);
    f.window.actSymbolExecute(n++ % 2 ? second : first);
    QApplication::processEvents();
    if (f.window.Planner()->HasChanged()) state.SkipWithError("not saved");
  }
  Prog->AutoSave = 0;
  ReleaseLock();
}

void EditSaveBaseline(benchmark::State& state) {
  TPaintFixture& f = Paint();
  TPlanner* p = PlannerOrSkip(state, f);
  if (!p) return;
  for (auto _ : state) {
    p->SavePlanner();
    if (p->ErrorFileSave() != 0) state.SkipWithError("save failed");
  }
  ReleaseLock();
}

// A track that refuses what breaks its allowance, over an icon the large
// planner already uses past it.
void EditPlaceTracked(benchmark::State& state) {
  TPaintFixture& f = Paint();
  TPlanner* p = f.window.Planner();
  if (!p || p->TrackCount() == 0) {
    state.SkipWithError("no track");
    return;
  }
  TTrack& track = *p->Track(0);
  track.SetActionIfExceeded(conTRACKREFUSE);
  const QString code = track.Symbol(0);
  const int k = IconNumber(*p, code);
  f.window.SetGridSelection(QRect(7, 0, 7, 20));
  for (auto _ : state) {
    f.window.actSymbolExecute(k);
    if (Prog->LastError.Code != 502) state.SkipWithError("not refused");
  }
  track.SetActionIfExceeded(conTRACKACCEPT);
}

void EditPasteGrid(benchmark::State& state) {
  TPaintFixture& f = Paint();
  TPlanner* p = PlannerOrSkip(state, f);
  if (!p) return;
  Prog->AutoSave = 0;
  const QRect all(0, 0, f.window.GridModel()->columnCount(), f.window.GridModel()->rowCount());
  long long clipboardBytes = 0;
  for (auto _ : state) {
    f.window.ClearCellClipboard();
    const long long before = HeapInUse();
    f.window.SetGridSelection(all);
    f.window.actCutCopyPasteExecute('C', TfrmCorvalen::conCPBoth);
    clipboardBytes = HeapInUse() - before;
    f.window.SetGridSelection(QRect(0, 0, 1, 1));
    f.window.actCutCopyPasteExecute('V', TfrmCorvalen::conCPBoth);
    QApplication::processEvents();
  }
  state.counters["cells"] = static_cast<double>(all.width()) * all.height();
  state.counters["clipboard_MB"] = static_cast<double>(clipboardBytes) / 1e6;
  f.window.ClearCellClipboard();
  f.window.ClearUndo();
  p->SetHasChanged(false);
}

void ScrollWeek(benchmark::State& state) {
  TPaintFixture& f = Paint();
  TPlanner* p = PlannerOrSkip(state, f);
  if (!p) return;
  QWidget* viewport = f.window.Grid()->viewport();
  f.window.MoveGrid(2);
  for (auto _ : state) {
    // Back to the start when the end is near, outside the timing.
    if (f.window.GridLeftCol() >= p->MaxCol()) {
      state.PauseTiming();
      f.window.MoveGrid(2);
      QApplication::processEvents();
      state.ResumeTiming();
    }
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::ControlModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Right, Qt::ControlModifier);
    QApplication::sendEvent(f.window.Grid(), &press);
    QApplication::sendEvent(f.window.Grid(), &release);
    viewport->render(&f.image);
    benchmark::DoNotOptimize(f.image.constBits());
  }
  state.counters["left_column"] = f.window.GridLeftCol();
}

// Painting the same grid areas: the grid is moved week by week as above,
// outside the timing, and only the paint is timed.
void ScrollWeekBaseline(benchmark::State& state) {
  TPaintFixture& f = Paint();
  TPlanner* p = PlannerOrSkip(state, f);
  if (!p) return;
  QWidget* viewport = f.window.Grid()->viewport();
  f.window.MoveGrid(2);
  for (auto _ : state) {
    state.PauseTiming();
    f.window.MoveGrid(f.window.GridLeftCol() >= p->MaxCol() ? 2 : 6);
    state.ResumeTiming();
    viewport->render(&f.image);
    benchmark::DoNotOptimize(f.image.constBits());
  }
  state.counters["left_column"] = f.window.GridLeftCol();
}

}  // namespace

BENCHMARK(ScrollWeek)->Name("scroll-week")->Unit(benchmark::kMillisecond);
BENCHMARK(ScrollWeekBaseline)->Name("scroll-week_baseline")->Unit(benchmark::kMillisecond);
BENCHMARK(EditPlaceIcon)->Name("edit-place-icon")->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);
BENCHMARK(EditSaveBaseline)->Name("edit-place-icon_baseline")->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);
BENCHMARK(EditPlaceTracked)->Name("edit-place-tracked")->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);
BENCHMARK(EditSaveBaseline)->Name("edit-place-tracked_baseline")->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);
BENCHMARK(EditPasteGrid)->Name("edit-paste-grid")->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(3);
BENCHMARK(EditSaveBaseline)->Name("edit-paste-grid_baseline")->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(3);

// A widget application on the offscreen platform, as the window tests have.
int main(int argc, char** argv) {
  return BenchPaint::RunWidgetBenchmarks(argc, argv, [] { g_paint.reset(); });
}
