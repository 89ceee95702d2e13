// Recomputing the tracking status of a large planner after an edit: a full
// SetUpTracks over five tracks against one pass that only reads
// every cell's code.
//
// The planner: 1000 resources x 2 daily time periods x 150 weeks of 7 days;
// one cell in ten holds a tracked icon; yearly, quarterly, monthly, weekly
// and overall allowances, shared and per resource.
#include <benchmark/benchmark.h>

#include <QDate>
#include <memory>

#include "ModDates.h"
#include "ModPlanner.h"
#include "ModResource.h"
#include "ModSelection.h"
#include "ModTrack.h"

namespace {

class TBenchPlanner : public TPlanner {
 public:
  TBenchPlanner() {
    SetStartDay(1);
    SetDaysInWeek(7);
    SetStyle(conPSSTANDARD);
    SetActiveStartDate(DateToDateTime(QDate(2024, 1, 1)));
    SetActiveEndDate(DateToDateTime(QDate(2024, 1, 1).addDays(150 * 7 - 1)));
    SetUpPlannerDates();
    CreateDailyTimePeriods({"AM", "PM"});
    const QString codes[5] = {"AL", "SI", "TR", "ST", "MT"};
    std::uint32_t seed = 12345;
    for (int i = 0; i < 1000; ++i) {
      TResource r;
      r.SetName(QStringLiteral("Resource %1").arg(i));
      AddResource(r, ResourceCount());
      TResource& added = *Resource(ResourceCount() - 1);
      for (int s = 0; s < Shifts(); ++s) {
        for (TCell& cell : added.GetShift(s).Cells) {
          seed = seed * 1664525u + 1013904223u;
          if ((seed >> 8) % 10 == 0) cell.Symbol = codes[(seed >> 4) % 5];
        }
      }
    }
    struct {
      const char* code;
      int by, to;
      float allowance;
    } specs[] = {{"AL", conTRACKBYYEAR, conTRACKTOEACH, 25},
                 {"SI", conTRACKBYQUARTER, conTRACKTODEFAULT, 20},
                 {"TR", conTRACKBYMONTH, conTRACKTOALL, 900},
                 {"ST", conTRACKBYWEEK, conTRACKTOEACH, 52},
                 {"MT", conTRACKBYTOTAL, conTRACKTOALL, 5000}};
    for (const auto& s : specs) {
      auto t = std::make_shared<TTrack>(this);
      t->SetIsStatistics(false);
      t->AddSymbol(QString::fromLatin1(s.code));
      t->SetAllowance(s.allowance);
      t->SetBroughtForward(2);
      t->SetApplyBy(s.by);
      t->SetApplyTo(s.to);
      if (s.to == conTRACKTODEFAULT)
        t->SetNonDefaultData(QStringList({"Res=Resource 7", "30", "0", "Res=Resource 99", "10", "1.5"})
                                 .join(FieldDivider));
      t->SetUpNames();
      tracks_.push_back(t);
    }
  }
};

TBenchPlanner& Planner() {
  static TBenchPlanner planner;
  return planner;
}

void TrackingRecompute(benchmark::State& state) {
  TBenchPlanner& p = Planner();
  for (auto _ : state) {
    p.SetUpTracks();
    benchmark::ClobberMemory();
  }
}

// Reads every cell's code once.
void TrackingRecomputeBaseline(benchmark::State& state) {
  TBenchPlanner& p = Planner();
  for (auto _ : state) {
    std::uint64_t sum = 0;
    for (int r = 0; r < p.ResourceCount(); ++r) {
      const TResource& res = *p.Resource(r);
      for (int s = 0; s < res.ShiftCount(); ++s)
        for (const TCell& cell : res.GetShift(s).Cells) sum += cell.Symbol.First();
    }
    benchmark::DoNotOptimize(sum);
  }
}

const bool registered = [] {
  benchmark::RegisterBenchmark("tracking-recompute", TrackingRecompute)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("tracking-recompute_baseline", TrackingRecomputeBaseline)
      ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
