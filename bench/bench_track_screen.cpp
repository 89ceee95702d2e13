// The icon tracking screen over the large planner of the file benchmark.
//
// track-screen-build: one rebuild of the statistics report of six icons over
// the whole planner as the screen does it (the status run, the totals, the
// report built and the text shown), against the status run and the totals
// alone on the same track.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "BenchLargePlanner.h"
#include "BenchPaint.h"
#include "FormTrack.h"
#include "ModPlanner.h"
#include "ModPlannerEnvironment.h"
#include "ModProg.h"
#include "ModSelection.h"
#include "ModTrack.h"
#include "../tests/window/QuietTrackHost.h"

namespace {

struct TScreenFixture {
  TPlannerEnvironment env;
  TProg prog;
  TPlanner planner;
  std::unique_ptr<TQuietTrackHost> host;
  std::unique_ptr<TfrmTrack> form;
  TScreenFixture() {
    SetPlannerEnvironment(&env);
    Prog = &prog;
    BenchLargePlanner::Build(planner);
    planner.CreateViewFullPlanner();
    host = std::make_unique<TQuietTrackHost>(planner);
    form = std::make_unique<TfrmTrack>(*host);
    form->SetShowingStats(true);
    const QStringList codes = {"GA", "GE", "GC", "CB", "SB", "GB"};
    form->SetStatsIcon(codes.join(FieldDivider));
    form->SetStatsResource(QStringLiteral("All"));
    form->SetStatsStartCol(0);
    form->SetStatsEndCol(planner.DayColumnCount() - 1);
    form->show();
    QApplication::processEvents();
    form->BuildReportIfPending();
  }
};

std::unique_ptr<TScreenFixture> g_screen;
TScreenFixture& Screen() {
  if (!g_screen) g_screen = std::make_unique<TScreenFixture>();
  return *g_screen;
}

void TrackScreenBuild(benchmark::State& state) {
  TScreenFixture& f = Screen();
  for (auto _ : state) f.form->BuildReport();
  state.counters["icons"] = f.form->WorkingTrack().SymbolCount();
}

void TrackScreenBuildBaseline(benchmark::State& state) {
  TScreenFixture& f = Screen();
  TTrack& track = f.form->WorkingTrack();
  const int column = f.planner.ColumnForDate(track.EndDate());
  for (auto _ : state) {
    f.planner.CalculateTrackCellStatus(track);
    f.planner.CalculateTrackTotals(track, column);
  }
  state.counters["icons"] = track.SymbolCount();
}

}  // namespace

BENCHMARK(TrackScreenBuild)->Name("track-screen-build")->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);
BENCHMARK(TrackScreenBuildBaseline)
    ->Name("track-screen-build_baseline")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(3);

int main(int argc, char** argv) {
  return BenchPaint::RunWidgetBenchmarks(argc, argv, [] { g_screen.reset(); });
}
