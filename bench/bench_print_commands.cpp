// "Statistics by icon" over a whole-grid selection of the large planner
// (1000 resources x 2 daily time periods x 1050 day columns, 2.1 million
// cells): the distinct codes the command asks the statistics for, against
// one pass over the same cells that only reads their codes.
#include <benchmark/benchmark.h>

#include <QRect>

#include "BenchLargePlanner.h"
#include "MainCommandServices.h"

namespace {

TPlanner& Planner() {
  static TPlanner* planner = [] {
    auto* p = new TPlanner();
    BenchLargePlanner::Build(*p);
    return p;
  }();
  return *planner;
}

QRect WholeGrid(const TPlanner& p) { return QRect(0, 0, p.DayColumnCount(), p.ResourceCountInView() * p.Shifts()); }

void StatsByIcon(benchmark::State& state) {
  TPlanner& p = Planner();
  const QRect area = WholeGrid(p);
  for (auto _ : state) {
    const QStringList codes = SelectedIconCodes(p, area);
    benchmark::DoNotOptimize(codes.size());
  }
}

// Reads the code of every cell of the same selection once, row by row
// through the view, as the command reaches them.
void StatsByIconBaseline(benchmark::State& state) {
  TPlanner& p = Planner();
  const QRect area = WholeGrid(p);
  for (auto _ : state) {
    std::uint64_t sum = 0;
    for (int row = area.top(); row <= area.bottom(); ++row) {
      const TCell* first = p.ViewCell(row, area.left());
      for (int c = 0; c <= area.right() - area.left(); ++c) sum += first[c].Symbol.First() ^ first[c].Symbol.Second();
    }
    benchmark::DoNotOptimize(sum);
  }
}

const bool registered = [] {
  benchmark::RegisterBenchmark("stats-by-icon", StatsByIcon)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("stats-by-icon_baseline", StatsByIconBaseline)->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
