// The main window over the large planner of the file benchmark.
//
// grid-paint: the planner grid rendered at 1920 x 1080 into an image, against
// drawing the same number of cached cell pictures into the same image in a
// plain loop.
// window-open: constructing the main window, reading the large planner and
// showing it until its first paint, against reading the planner alone.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <memory>

#include "BenchLargePlanner.h"
#include "FormCorvalen.h"
#include "ModGlobal.h"
#include "ModIconArt.h"
#include "ModProg.h"
#include "ModSettings.h"

namespace {

// The planner model reads and writes its own file (templates, so that this
// program also builds where the file unit is not part of the build).
template <class P>
constexpr bool kPlannerHasFile = requires(P& p) {
  p.ReadPlanner();
  p.SavePlanner();
};
template <class P>
void SaveFile(P& p) {
  if constexpr (kPlannerHasFile<P>) p.SavePlanner();
}
template <class P>
bool ReadFile(P& p) {
  if constexpr (kPlannerHasFile<P>) {
    p.ReadPlanner();
    return p.ErrorFileRead() == 0;
  } else {
    return false;
  }
}

struct TFixture {
  QTemporaryDir dir;
  QString file;
};

TFixture& Fixture() {
  static TFixture f = [] {
    TFixture out;
    TPlanner p;
    BenchLargePlanner::Build(p);
    out.file = out.dir.filePath("large.kvf");
    p.SetFilePath(out.file);
    SaveFile(p);
    QFile::setPermissions(out.file, QFile::permissions(out.file) | QFile::WriteOwner);
    return out;
  }();
  return f;
}

std::unique_ptr<TPlanner> ReadLarge() {
  auto p = std::make_unique<TPlanner>();
  p->SetFilePath(Fixture().file);
  if (!ReadFile(*p)) p.reset();
  return p;
}

void SetUpProgram() {
  static TProg prog;
  prog.Scale = 100;
  prog.NamesBackColour = ColorToTColor(Qt::white);
  prog.NamesForeColour = ColorToTColor(Qt::black);
  prog.NamesHighlightColour = ColorToTColor(Qt::blue);
  prog.SelectionColour = ColorToTColor(Qt::yellow);
  Prog = &prog;
  GridCellWidth = 19;
  GridCellHeight = 11;
}

// A window whose planner grid viewport is 1920 x 1080.
struct TPaintFixture {
  TfrmCorvalen window;
  QImage image{1920, 1080, QImage::Format_ARGB32_Premultiplied};
  TPaintFixture() {
    SetUpProgram();
    auto planner = ReadLarge();
    if (!planner) {
      planner = std::make_unique<TPlanner>();
      BenchLargePlanner::Build(*planner);
    }
    planner->CreateViewFullPlanner();
    window.SetPlanner(std::move(planner));
    window.resize(2400, 1400);
    window.show();
    window.DisplayPlanner(false);
    QApplication::processEvents();
    window.Grid()->setFixedSize(1920 + window.Grid()->verticalScrollBar()->width() + 2,
                                1080 + window.Grid()->horizontalScrollBar()->height() + 2);
    QApplication::processEvents();
  }
  int VisibleCells() {
    QTableView* g = window.Grid();
    const int columns = g->viewport()->width() / 20 + 1;
    const int rows = g->viewport()->height() / 12 + 1;
    return columns * rows;
  }
};

// Made on first use, released before the application object goes.
std::unique_ptr<TPaintFixture> g_paint;
TPaintFixture& Paint() {
  if (!g_paint) g_paint = std::make_unique<TPaintFixture>();
  return *g_paint;
}

void GridPaint(benchmark::State& state) {
  TPaintFixture& f = Paint();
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

void WindowOpen(benchmark::State& state) {
  SetUpProgram();
  Prog->PlannerFile = Fixture().file;
  for (auto _ : state) {
    TfrmCorvalen window;
    if (!window.Initialise()) {
      state.SkipWithError("open failed");
      break;
    }
    window.resize(1600, 1000);
    window.show();
    window.repaint();
    benchmark::DoNotOptimize(window.Planner());
  }
}

void WindowOpenBaseline(benchmark::State& state) {
  for (auto _ : state) {
    auto p = ReadLarge();
    if (!p) {
      state.SkipWithError("read failed");
      break;
    }
    benchmark::DoNotOptimize(p->ResourceCount());
  }
}

}  // namespace

BENCHMARK(GridPaint)->Name("grid-paint")->Unit(benchmark::kMillisecond);
BENCHMARK(GridPaintBaseline)->Name("grid-paint_baseline")->Unit(benchmark::kMillisecond);
BENCHMARK(WindowOpen)->Name("window-open")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(WindowOpenBaseline)->Name("window-open_baseline")->Unit(benchmark::kMillisecond)->Iterations(3);

// A widget application on the offscreen platform, as the window tests have.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  g_paint.reset();
  return 0;
}
