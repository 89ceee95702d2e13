// Giving icon codes new codes everywhere a planner uses them: cells,
// resources' own icons, whole-column codes, icon tracks and the statistics
// icons of memorised reports, pairs applied in order.
#include <gtest/gtest.h>

#include "ModReport.h"
#include "PlannerTestSupport.h"
#include "TrackTestPlanner.h"

namespace {

const QDate Jan(int d) { return QDate(2024, 1, d); }

TEST(PlannerRecode, PairsApplyInOrderToEveryCellAndResourceIcon) {
  TTrackTestPlanner p({"Ann", "Bob"}, 2);
  p.UseDefaultIcons();
  p.Put(0, Jan(1), "GA");
  p.Put(0, Jan(2), "GB");
  p.Put(1, Jan(3), "GC", 1);
  p.Put(1, Jan(4), "--");
  p.Resource(0)->SetIconCode("GA");
  p.Resource(1)->SetIconCode("GC");

  // GA to GB, then GB to GD: a GA cell ends as GD, as does a GB cell.
  p.RecodeIcons({{"GA", "GB"}, {"GB", "GD"}, {"GC", "CA"}});

  EXPECT_EQ(p.Resource(0)->GetShift(0).Cells[p.Col(Jan(1))].Symbol.ToString(), "GD");
  EXPECT_EQ(p.Resource(0)->GetShift(0).Cells[p.Col(Jan(2))].Symbol.ToString(), "GD");
  EXPECT_EQ(p.Resource(1)->GetShift(1).Cells[p.Col(Jan(3))].Symbol.ToString(), "CA");
  EXPECT_EQ(p.Resource(1)->GetShift(0).Cells[p.Col(Jan(4))].Symbol.ToString(), "--");
  EXPECT_EQ(p.Resource(1)->GetShift(0).Cells[p.Col(Jan(5))].Symbol.ToString(), "  ");
  EXPECT_EQ(p.Resource(0)->IconCode(), "GD");
  EXPECT_EQ(p.Resource(1)->IconCode(), "CA");
}

TEST(PlannerRecode, WholeColumnCodesFollow) {
  TTrackTestPlanner p({"Ann"}, 1);
  p.UseDefaultIcons();  // GA is the column icon
  const int column = p.Col(Jan(1));
  p.ChangeEntireColumn(column, "GA");
  ASSERT_EQ(p.ColumnSymbol(column).Symbol.ToString(), "GA");

  p.RecodeIcons({{"GA", "GM"}});

  EXPECT_EQ(p.ColumnSymbol(column).Symbol.ToString(), "GM");
  EXPECT_EQ(p.Resource(0)->GetShift(0).Cells[column].Symbol.ToString(), "GM");
}

TEST(PlannerRecode, TracksAndStatisticsIconsFollowAndUsesAreCountedAgain) {
  TTrackTestPlanner p({"Ann", "Bob"}, 1);
  TKVToolbar& icons = p.UseDefaultIcons();
  icons.AddIconFromFile("GM" + FieldDivider + "M" + FieldDivider + "Meeting", icons.Count() - 1);
  TTrack& t = p.NewTrack();
  t.SetIsStatistics(false);
  t.AddSymbol("GA");
  t.AddSymbol("GB");
  t.SetAllowance(1);
  t.SetApplyBy(conTRACKBYTOTAL);
  t.SetApplyTo(conTRACKTOALL);
  t.ClearResources();
  for (int r = 0; r < p.ResourceCount(); ++r) {
    t.AddResource(p.Resource(r)->Name());
    t.SetResourceTracked(r, true);
  }
  p.Put(0, Jan(1), "GA");
  p.Put(1, Jan(2), "GA");
  p.UpdateTrackedIcons();
  p.SetUpTracks();
  TReport& report = *p.Report(p.AddReport());
  report.SetStatsIconsList("GAGBCA");

  // GA becomes GM; GB becomes GM too, so the track names GM once.
  p.RecodeIcons({{"GA", "GM"}, {"GB", "GM"}});

  ASSERT_EQ(t.SymbolCount(), 1);
  EXPECT_EQ(t.Symbol(0), "GM");
  EXPECT_EQ(report.StatsIconsList(), "GMGMCA");
  EXPECT_TRUE(icons.GetIcon(icons.IndexOfCode("GM")).Tracked);
  EXPECT_FALSE(icons.GetIcon(icons.IndexOfCode("GA")).Tracked);
  // The recoded cells are counted against the allowance of one.
  EXPECT_EQ(p.StatusAt(0, Jan(1)), TTrack::conStatusLegal);
  EXPECT_EQ(p.StatusAt(1, Jan(2)), TTrack::conStatusOver);
  p.CalculateTrackTotals(t, p.DayColumnCount() - 1);
  EXPECT_EQ(t.TrackTotals().Legal, 1);
  EXPECT_EQ(t.TrackTotals().Illegal, 1);
}

TEST(PlannerRecode, NoPairsChangesNothing) {
  TTrackTestPlanner p({"Ann"}, 1);
  p.UseDefaultIcons();
  p.Put(0, Jan(1), "GA");
  p.RecodeIcons({});
  EXPECT_EQ(p.Resource(0)->GetShift(0).Cells[p.Col(Jan(1))].Symbol.ToString(), "GA");
}

}  // namespace
