// What the main window's command availability costs on the large planner of
// the file benchmark (1000 resources, 2 periods, 150 weeks, ten memorised
// reports, five icon tracks), shown in a window of 1920 x 1080 with its
// toolbars placed.
//
// enable-menu-toolbar: one EnableMenuToolbar, as it runs after every view
// change and edit (every command, picture and hint, the toolbars, the
// caption, the status bar and the network status), the planner held for
// editing with a quick backup path set. Its baseline is one UpdateStatusBar
// on the same window: the status bar is refreshed on the same occasions and
// on every selection change, so the ratio says how much the availability
// adds to what the window already does each time.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>
#include <memory>

#include "BenchLargePlanner.h"
#include "BenchPaint.h"
#include "FormCorvalen.h"
#include "ModGlobal.h"
#include "ModPlannerEnvironment.h"
#include "ModProg.h"
#include "ModSettings.h"

namespace {

class TBenchEnvironment : public TPlannerEnvironment {
 public:
  QString Temp;
  QString TempFile() const override { return Temp; }
};

struct TFixture {
  QTemporaryDir dir;
  TBenchEnvironment env;
  TProg prog;
  std::unique_ptr<TKVIniFile> settings;
  std::unique_ptr<TfrmCorvalen> window;
  bool ok = false;

  TFixture() {
    env.Temp = dir.filePath("kv4temp.tmp");
    SetPlannerEnvironment(&env);
    // The settings in the fixture's folder, never the user's.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath("store"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath("store"));
    settings = std::make_unique<TKVIniFile>();
    KVIni = settings.get();
    prog.TempFile = env.Temp;
    prog.Scale = 100;
    prog.NamesBackColour = ColorToTColor(Qt::white);
    prog.NamesForeColour = ColorToTColor(Qt::black);
    prog.NamesHighlightColour = ColorToTColor(Qt::blue);
    prog.SelectionColour = ColorToTColor(Qt::yellow);
    prog.RunFrom = conRFNORMAL;
    Prog = &prog;
    GridCellWidth = 19;
    GridCellHeight = 11;
    auto planner = std::make_unique<TPlanner>();
    BenchLargePlanner::Build(*planner);
    if (planner->ResourceCount() != BenchLargePlanner::kResources) return;
    planner->SetQuickBackupOn(true);
    planner->SetQuickBackupFilePath(dir.filePath("backup.kvf"));
    planner->SetUpdateable(true);
    planner->CreateViewFullPlanner();
    window = std::make_unique<TfrmCorvalen>();
    window->SetPlanner(std::move(planner));
    window->resize(1920, 1080);
    window->show();
    window->DisplayPlanner(false);
    window->ShowAllToolbars();
    prog.Started = true;
    QApplication::processEvents();
    ok = true;
  }
  ~TFixture() {
    window.reset();
    Prog = nullptr;
    KVIni = nullptr;
    SetPlannerEnvironment(nullptr);
  }
};

// Made on first use, released before the application object goes.
std::unique_ptr<TFixture> g_fixture;
TFixture& Fixture() {
  if (!g_fixture) g_fixture = std::make_unique<TFixture>();
  return *g_fixture;
}

void EnableMenuToolbar(benchmark::State& state) {
  TFixture& f = Fixture();
  if (!f.ok) {
    state.SkipWithError("no planner");
    return;
  }
  for (auto _ : state) f.window->EnableMenuToolbar();
}

void EnableMenuToolbarBaseline(benchmark::State& state) {
  TFixture& f = Fixture();
  if (!f.ok) {
    state.SkipWithError("no planner");
    return;
  }
  for (auto _ : state) f.window->UpdateStatusBar();
}

}  // namespace

BENCHMARK(EnableMenuToolbar)->Name("enable-menu-toolbar")->Unit(benchmark::kMicrosecond)->Repetitions(3);
BENCHMARK(EnableMenuToolbarBaseline)->Name("enable-menu-toolbar_baseline")->Unit(benchmark::kMicrosecond)->Repetitions(3);

// A widget application on the offscreen platform, as the window tests have.
int main(int argc, char** argv) {
  return BenchPaint::RunWidgetBenchmarks(argc, argv, [] { g_fixture.reset(); });
}
