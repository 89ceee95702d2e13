// File settings over the large planner of the file benchmark
// (BenchLargePlanner.h).
//
// file-settings: the planner settings form created in settings mode over the
// planner and confirmed without a change (the working copy, the confirmation
// and the build of the new planner), against one copy of the same planner
// through the temporary file (a save and a read). Neither figure includes
// freeing the planners.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <memory>

#include "BenchLargePlanner.h"
#include "FormFileDetails.h"
#include "ModPlanner.h"
#include "ModPlannerEnvironment.h"
#include "ModUndoRing.h"

namespace {

// The program's temporary file in a folder of the benchmark's own.
class TBenchEnvironment : public TPlannerEnvironment {
 public:
  QString Temp;
  QString TempFile() const override { return Temp; }
};

struct TFixture {
  QTemporaryDir dir;
  TBenchEnvironment env;
  std::unique_ptr<TPlanner> planner;
};

TFixture& Fixture() {
  static TFixture f = [] {
    TFixture out;
    out.env.Temp = out.dir.filePath("kv4temp.tmp");
    SetPlannerEnvironment(&out.env);
    TPlanner built;
    BenchLargePlanner::Build(built);
    const QString file = out.dir.filePath("large.kvf");
    built.SetFilePath(file);
    built.SavePlanner();
    QFile::setPermissions(file, QFile::permissions(file) | QFile::WriteOwner);
    // The planner as the program holds it: read from its file.
    out.planner = std::make_unique<TPlanner>();
    out.planner->SetFilePath(file);
    out.planner->ReadPlanner();
    out.planner->SetIsLoaded(true);
    return out;
  }();
  return f;
}

void FileSettings(benchmark::State& state) {
  TFixture& f = Fixture();
  if (f.planner->ErrorFileRead() != 0) {
    state.SkipWithError("read failed");
    return;
  }
  for (auto _ : state) {
    auto form = std::make_unique<TfrmFileDetails>(nullptr, f.planner.get());
    form->SetMode(1);
    form->actOKExecute();
    std::unique_ptr<TPlanner> built = form->TakeNewPlanner();
    if (!built || built->ResourceCount() != f.planner->ResourceCount()) state.SkipWithError("build failed");
    state.PauseTiming();
    built.reset();
    form.reset();
    state.ResumeTiming();
  }
}

void FileSettingsBaseline(benchmark::State& state) {
  TFixture& f = Fixture();
  for (auto _ : state) {
    auto copy = std::make_unique<TPlanner>();
    CopyPlanner(*f.planner, *copy);
    benchmark::DoNotOptimize(copy->ResourceCount());
    state.PauseTiming();
    copy.reset();
    state.ResumeTiming();
  }
}

}  // namespace

BENCHMARK(FileSettings)->Name("file-settings")->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);
BENCHMARK(FileSettingsBaseline)
    ->Name("file-settings_baseline")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(3);

// A widget application on the offscreen platform, as the window tests have.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
