// File settings over the large planner of the file benchmark
// (BenchLargePlanner.h).
//
// file-settings: the planner settings form created in settings mode over the
// planner and confirmed without a change (the working copy, the confirmation
// and the build of the new planner, which keeps the planner's dates),
// against one copy of the same planner through the temporary file (a save
// and a read). Neither figure includes freeing the planners.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "BenchLargePlanner.h"
#include "BenchPaint.h"
#include "FormFileDetails.h"
#include "ModPlanner.h"
#include "ModPlannerEnvironment.h"
#include "ModUndoRing.h"

namespace {

// The large planner as the program holds it: read from its file, with the
// program's temporary file beside it.
struct TFixture {
  BenchLargePlanner::TTempEnvironment env;
  std::unique_ptr<TPlanner> planner;
  TFixture() {
    env.Temp = BenchLargePlanner::File().Dir.filePath("kv4temp.tmp");
    SetPlannerEnvironment(&env);
    planner = BenchLargePlanner::Read(BenchLargePlanner::File().Path);
    if (planner) planner->SetIsLoaded(true);
  }
};

TFixture& Fixture() {
  static TFixture f;
  return f;
}

void FileSettings(benchmark::State& state) {
  TFixture& f = Fixture();
  if (!f.planner) {
    state.SkipWithError("read failed");
    return;
  }
  for (auto _ : state) {
    auto form = std::make_unique<TfrmFileDetails>(nullptr, f.planner.get());
    form->SetMode(1);
    form->actOKExecute();
    std::unique_ptr<TPlanner> built = form->TakeNewPlanner();
    // Confirmed unchanged, the planner keeps its dates and every day column.
    if (!built || built->ResourceCount() != f.planner->ResourceCount())
      state.SkipWithError("build failed");
    else if (built->ActiveStartDate() != f.planner->ActiveStartDate() ||
             built->ActiveEndDate() != f.planner->ActiveEndDate() ||
             built->DayColumnCount() != f.planner->DayColumnCount())
      state.SkipWithError("the build moved the planner's dates");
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

int main(int argc, char** argv) { return BenchPaint::RunWidgetBenchmarks(argc, argv); }
