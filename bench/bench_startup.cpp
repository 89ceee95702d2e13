// The start-up of the program with the large planner named on its command
// line: the start-up routine (settings, program object, command line, the
// running-copy check, the start-up file recognised) and then the main window
// read, laid out and shown until its planner grid is painted, against reading
// the planner alone. The end of the window and of the objects is not timed.
// startup-scale: the same start-up with the planner four times as large,
// against the start-up with the benchmarks' planner: linear would be 4.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <memory>

#include "BenchLargePlanner.h"
#include "BenchPaint.h"
#include "FormCorvalen.h"
#include "ModMain.h"
#include "ModPlannerEnvironment.h"
#include "ModProg.h"
#include "ModSettings.h"
#include "RowPool.h"

namespace {

// The large planner's file, with the user's settings and the running-copy
// channel in a folder of the benchmark's own.
struct TFixture {
  QTemporaryDir dir;
  QString file = dir.filePath("large.kvf");
  QString scaled = dir.filePath("scaled.kvf");
  TFixture() {
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath("store"));
    TProg::InstanceName = dir.filePath("instance");
    BenchLargePlanner::WriteFile(file);
    BenchLargePlanner::WriteFile(scaled, BenchLargePlanner::kResources * BenchLargePlanner::kScale);
  }
};

TFixture& Fixture() {
  static TFixture f;
  return f;
}

// The file as it was written: the edit lock of the last run given back.
void ReleaseLock(const QString& file) {
  QFile::setPermissions(file, QFile::permissions(file) | QFile::WriteOwner);
}

// What the planner just ended left in the row pool goes back to the system,
// untimed: a start-up is the first read of its process, which finds no
// emptied pages kept from an earlier planner. The planner's end queues that
// release to the event loop, which otherwise ran it inside the next timed
// start-up, after or before its read had taken the kept pages, and never
// between reads of the planner alone, whose reads all found them kept.
void GiveBackRows() {
  QApplication::processEvents();
  Allocator::ReleaseFreeRowChunks();
}

// Messages answered at once; no welcome window, no wizard.
class TQuietPresenter : public TMessagePresenter {
 public:
  int Show(const TMessageBox&) override { return mrOK; }
};

class TBenchStartup : public TStartupServices {
 public:
  void Install(TProg& prog, TKVIniFile&) override { prog.SetPresenter(std::make_shared<TQuietPresenter>()); }
  void Uninstall() override {}
  int RunWelcome(bool) override { return 0; }
  bool FileDetailsAvailable() const override { return false; }
  std::unique_ptr<TFileDetailsDialog> CreateFileDetails() override { return nullptr; }
  void ShowAbortBox(const QString&) override {}
};

// The program's start with the large planner: null when any step failed.
std::unique_ptr<TfrmCorvalen> StartWithPlanner(TBenchStartup& services, const QString& file) {
  if (!StartProgram({file}, services)) return nullptr;
  auto window = std::make_unique<TfrmCorvalen>();
  if (!window->Initialise()) return nullptr;
  window->resize(1600, 1000);
  window->ShowAtStart();
  if (!BenchPaint::WaitForPaint(window->Grid()->viewport())) return nullptr;
  return window;
}

void StartupWith(benchmark::State& state, const QString& file) {
  TBenchStartup services;
  // The first start of the process also pays Qt's own start: once, untimed.
  if (!StartWithPlanner(services, file)) {
    state.SkipWithError("start-up failed");
    return;
  }
  GiveBackRows();
  ReleaseLock(file);
  for (auto _ : state) {
    auto window = StartWithPlanner(services, file);
    if (!window) {
      state.SkipWithError("start-up failed");
      break;
    }
    benchmark::DoNotOptimize(window->Planner());
    state.PauseTiming();
    window.reset();
    GiveBackRows();
    ReleaseLock(file);
    state.ResumeTiming();
  }
}

void Startup(benchmark::State& state) { StartupWith(state, Fixture().file); }
void StartupScale(benchmark::State& state) { StartupWith(state, Fixture().scaled); }
void StartupScaleBaseline(benchmark::State& state) { StartupWith(state, Fixture().file); }

void StartupBaseline(benchmark::State& state) {
  for (auto _ : state) {
    auto p = std::make_unique<TPlanner>();
    p->SetFilePath(Fixture().file);
    p->ReadPlanner();
    if (p->ErrorFileRead() != 0) {
      state.SkipWithError("read failed");
      break;
    }
    benchmark::DoNotOptimize(p->ResourceCount());
    // The planner's end is not timed, as the window's is not.
    state.PauseTiming();
    p.reset();
    GiveBackRows();
    state.ResumeTiming();
  }
}

}  // namespace

BENCHMARK(Startup)->Name("startup")->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5);
BENCHMARK(StartupBaseline)->Name("startup_baseline")->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5);
BENCHMARK(StartupScale)->Name("startup-scale")->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);
BENCHMARK(StartupScaleBaseline)->Name("startup-scale_baseline")->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);

int main(int argc, char** argv) { return BenchPaint::RunWidgetBenchmarks(argc, argv); }
