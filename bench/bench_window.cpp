// The main window over the large planner of the file benchmark.
//
// grid-paint: the planner grid rendered at 1920 x 1080 into an image, against
// drawing the same number of cached cell pictures into the same image in a
// plain loop.
// window-open: constructing the main window, reading the large planner and
// showing it until its planner grid is painted, against reading the planner
// alone. Neither figure includes the end of the window or planner.
// undo: the window's Undo of an edit of one cell of the large planner (its
// level put back into the planner, laid out, the planner object it replaces
// freed), against reading the planner.
// open-another: the window's Open of another large planner file, against
// reading the planner.
// read-all-notes: the notes dialog set up to read every note of the large
// planner (all 42,000 collected, the first shown), against a plain loop
// that finds the same notes in the planner's cells.
// view-switch: the view changed to a category value and back to the full
// planner until the grid's next paint, against one full repaint of the grid
// at 1920 x 1080.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>
#include <memory>
#include <utility>

#include "BenchLargePlanner.h"
#include "BenchMainWindow.h"
#include "BenchPaint.h"
#include "FormCorvalen.h"
#include "FormNote.h"
#include "ModGlobal.h"
#include "ModIconArt.h"
#include "ModPlannerEnvironment.h"
#include "ModProg.h"
#include "ModSettings.h"

namespace {

void GridPaint(benchmark::State& state) {
  TPaintFixture& f = Paint();
  if (!PlannerOrSkip(state, f)) return;
  QWidget* viewport = f.window.Grid()->viewport();
  for (auto _ : state) {
    viewport->render(&f.image);
    benchmark::DoNotOptimize(f.image.constBits());
  }
  state.counters["cells"] = f.VisibleCells();
  state.counters["viewport_w"] = viewport->width();
  state.counters["viewport_h"] = viewport->height();
}

void GridPaintBaseline(benchmark::State& state) {
  TPaintFixture& f = Paint();
  const int cells = f.VisibleCells();
  const QPixmap pictures[3] = {
      IconArt::BuiltInGrid("GA").scaled(19, 11), IconArt::BuiltInGrid("GE").scaled(19, 11),
      IconArt::BuiltInGrid("CB").scaled(19, 11)};
  for (auto _ : state) {
    QPainter p(&f.image);
    int x = 0, y = 0;
    for (int i = 0; i < cells; ++i) {
      p.drawPixmap(x, y, pictures[i % 3]);
      x += 20;
      if (x >= 1920) {
        x = 0;
        y += 12;
      }
    }
    p.end();
    benchmark::DoNotOptimize(f.image.constBits());
  }
  state.counters["cells"] = cells;
}

// Opens the large planner as the program does: the window made, the
// planner read and laid out, the window shown until its planner grid has
// been painted. Null when any step failed.
std::unique_ptr<TfrmCorvalen> OpenWindow() {
  auto window = std::make_unique<TfrmCorvalen>();
  if (!window->Initialise()) return nullptr;
  window->resize(1600, 1000);
  window->show();
  if (!BenchPaint::WaitForPaint(window->Grid()->viewport())) return nullptr;
  return window;
}

void WindowOpen(benchmark::State& state) {
  SetUpProgram();
  Prog->PlannerFile = Fixture().Path;
  // The first window of the process also pays Qt's own start (font
  // database, glyph caches, style): timed once, apart.
  QElapsedTimer first;
  first.start();
  if (!OpenWindow()) {
    state.SkipWithError("open failed");
    return;
  }
  const double firstOpen = static_cast<double>(first.nsecsElapsed()) / 1e6;
  ReleaseLock();
  for (auto _ : state) {
    auto window = OpenWindow();
    if (!window) {
      state.SkipWithError("open failed");
      break;
    }
    benchmark::DoNotOptimize(window->Planner());
    // A program opens a window once and keeps it: its end (like the
    // planner's in the baseline) is not part of an open.
    state.PauseTiming();
    window.reset();
    ReleaseLock();
    state.ResumeTiming();
  }
  state.counters["first_open_ms"] = firstOpen;
}

void WindowOpenBaseline(benchmark::State& state) {
  // One read before timing, as the window's figure has its first open apart.
  if (!ReadLarge()) {
    state.SkipWithError("read failed");
    return;
  }
  for (auto _ : state) {
    auto p = ReadLarge();
    if (!p) {
      state.SkipWithError("read failed");
      break;
    }
    benchmark::DoNotOptimize(p->ResourceCount());
    state.PauseTiming();
    p.reset();
    state.ResumeTiming();
  }
}

void WindowUndo(benchmark::State& state) {
  TPaintFixture& f = Paint();
  if (!PlannerOrSkip(state, f)) return;
  for (auto _ : state) {
    state.PauseTiming();
    // An edit as the editing commands make it: the level, then a change (a
    // level whose command changed nothing is withdrawn, and Undo would
    // find nothing to undo).
    f.window.SaveForUndo(conUTSYMBOLS);
    TCell* cell = f.window.Planner()->Cell(0, 0);
    const TSymbol before = cell->Symbol;
    cell->Symbol = before == "GB" ? "GC" : "GB";
    state.ResumeTiming();
    f.window.Undo();
    if (f.window.UndoRing().CanUndo() || std::as_const(*f.window.Planner()).Cell(0, 0)->Symbol != before) {
      state.SkipWithError("undo failed");
      break;
    }
  }
}

// A second file of the same planner, so that every open replaces the
// planner shown by another file.
QString SecondFile() {
  const QString second = Fixture().Dir.filePath("second.kvf");
  if (!QFile::exists(second)) QFile::copy(Fixture().Path, second);
  QFile::setPermissions(second, QFile::permissions(second) | QFile::WriteOwner);
  return second;
}

void OpenAnother(benchmark::State& state) {
  TPaintFixture& f = Paint();
  if (!PlannerOrSkip(state, f)) return;
  const QString files[2] = {SecondFile(), Fixture().Path};
  f.window.Planner()->SetHasChanged(false);
  int n = 0;
  for (auto _ : state) {
    const QString& path = files[n++ % 2];
    f.window.OpenAnotherPlanner(path, false);
    if (f.window.Planner()->FilePath() != path) state.SkipWithError("open failed");
  }
  ReleaseLock();
}

void ReadAllNotes(benchmark::State& state) {
  TPaintFixture& f = Paint();
  if (!PlannerOrSkip(state, f)) return;
  int notes = 0;
  for (auto _ : state) {
    TfrmNote form(f.window);
    form.SetMode(TfrmNote::conModeAllNotes);
    notes = form.NotesToShow();
    benchmark::DoNotOptimize(notes);
  }
  state.counters["notes"] = notes;
}

void ReadAllNotesBaseline(benchmark::State& state) {
  TPaintFixture& f = Paint();
  TPlanner* p = PlannerOrSkip(state, f);
  if (!p) return;
  int notes = 0;
  for (auto _ : state) {
    notes = 0;
    for (int r = 0; r < p->ResourceCount(); ++r)
      for (int s = 0; s < p->Shifts(); ++s)
        for (const TCell& cell : p->Resource(r)->GetShift(s).Cells)
          if (!cell.Note.isEmpty() && !Trim(cell.Note.Text()).isEmpty()) ++notes;
    benchmark::DoNotOptimize(notes);
  }
  state.counters["notes"] = notes;
}

void ViewSwitch(benchmark::State& state) {
  TPaintFixture& f = Paint();
  if (!f.window.Planner() || f.window.Planner()->CategoryCount() == 0) {
    state.SkipWithError("read failed");
    return;
  }
  f.window.SetUpMenu();
  QWidget* viewport = f.window.Grid()->viewport();
  const int all = f.window.Planner()->ResourceCountInView();
  for (auto _ : state) {
    f.window.ChangeView(QStringLiteral("Z0Z1"));
    if (f.window.Planner()->ResourceCountInView() >= all) state.SkipWithError("no view change");
    f.window.ChangeView(QStringLiteral("mnuFullPlanner"));
    if (!BenchPaint::WaitForPaint(viewport)) state.SkipWithError("no paint");
  }
}

void ViewSwitchBaseline(benchmark::State& state) {
  TPaintFixture& f = Paint();
  QWidget* viewport = f.window.Grid()->viewport();
  for (auto _ : state) {
    viewport->update();
    if (!BenchPaint::WaitForPaint(viewport)) state.SkipWithError("no paint");
  }
}

}  // namespace

BENCHMARK(ReadAllNotes)->Name("read-all-notes")->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);
BENCHMARK(ReadAllNotesBaseline)->Name("read-all-notes_baseline")->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);
BENCHMARK(ViewSwitch)->Name("view-switch")->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(ViewSwitchBaseline)->Name("view-switch_baseline")->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(WindowUndo)->Name("undo")->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);
BENCHMARK(WindowOpenBaseline)->Name("undo_baseline")->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);
BENCHMARK(OpenAnother)->Name("open-another")->Unit(benchmark::kMillisecond)->Iterations(4)->Repetitions(3);
BENCHMARK(WindowOpenBaseline)->Name("open-another_baseline")->Unit(benchmark::kMillisecond)->Iterations(4)->Repetitions(3);

BENCHMARK(GridPaint)->Name("grid-paint")->Unit(benchmark::kMillisecond);
BENCHMARK(GridPaintBaseline)->Name("grid-paint_baseline")->Unit(benchmark::kMillisecond);
BENCHMARK(WindowOpen)->Name("window-open")->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5);
BENCHMARK(WindowOpenBaseline)->Name("window-open_baseline")->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5);

int main(int argc, char** argv) {
  return BenchPaint::RunWidgetBenchmarks(argc, argv, [] { g_paint.reset(); });
}
