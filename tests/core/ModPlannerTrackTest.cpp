// The planner's tracking runs on small planners: cell statuses, totals and
// statistics counters.
#include <gtest/gtest.h>

#include "PlannerTestSupport.h"
#include "TrackTestPlanner.h"

namespace {

using S = TTrack;
// Day d of January 2024, the month most tests put their codes in.
const QDate Jan(int d) { return QDate(2024, 1, d); }

// A icon track (not a statistics track) over code, with entries
// for every resource; untracked lists the master indexes left out.
TTrack& Spec(TTrackTestPlanner& p, const QString& code, float allowance, int applyBy, int applyTo,
             std::initializer_list<int> untracked = {}) {
  // The planner makes the track and keeps it. The track's resource list is rebuilt in master
  // order, so track resource r is master index r, and every index listed in untracked is left out.
  TTrack& t = p.NewTrack();
  t.SetIsStatistics(false);
  t.AddSymbol(code);
  t.SetAllowance(allowance);
  t.SetApplyBy(applyBy);
  t.SetApplyTo(applyTo);
  t.ClearResources();
  for (int r = 0; r < p.ResourceCount(); ++r) {
    t.AddResource(p.Resource(r)->Name());
    t.SetResourceTracked(r, std::find(untracked.begin(), untracked.end(), r) == untracked.end());
  }
  return t;
}

TEST(PlannerTrack, SharedTotalUsedUpAcrossResourcesOnOneDay) {
  TTrackTestPlanner p({"Ann", "Bob", "Cat"}, 1);
  // An allowance of 2 is shared by all resources, and within a day the count runs over resources
  // in order, so the third use on the 1st is over.
  TTrack& t = Spec(p, "AL", 2, conTRACKBYTOTAL, conTRACKTOALL);
  for (int r = 0; r < 3; ++r) p.Put(r, Jan(1), "AL");
  p.SetUpTracks();
  EXPECT_EQ(p.StatusAt(0, Jan(1)), S::conStatusLegal);
  EXPECT_EQ(p.StatusAt(1, Jan(1)), S::conStatusLegal);
  EXPECT_EQ(p.StatusAt(2, Jan(1)), S::conStatusOver);
  // Cells of other codes are not evaluated.
  EXPECT_EQ(p.StatusAt(0, Jan(2)), S::conStatusNone);

  p.CalculateTrackTotals(t, p.DayColumnCount() - 1);
  const TTrackTotals all = t.TrackTotals();
  EXPECT_EQ(all.Legal, 2);
  EXPECT_EQ(all.Illegal, 1);
  EXPECT_EQ(all.Allowance, 2.0f);
  // Available is the allowance less every use: 2 - 3 = -1.
  EXPECT_EQ(all.Available, -1.0f);
}

TEST(PlannerTrack, UntrackedResourceIsIllegalAndConsumesTheSharedCount) {
  TTrackTestPlanner p({"Ann", "Bob", "Cat"}, 1);
  TTrack& t = Spec(p, "AL", 2, conTRACKBYTOTAL, conTRACKTOALL, {1});
  for (int r = 0; r < 3; ++r) p.Put(r, Jan(1), "AL");
  p.SetUpTracks();
  EXPECT_EQ(p.StatusAt(0, Jan(1)), S::conStatusLegal);
  EXPECT_EQ(p.StatusAt(1, Jan(1)), S::conStatusNotTracked);
  EXPECT_EQ(p.StatusAt(2, Jan(1)), S::conStatusOver);  // Bob's use counted too

  p.CalculateTrackTotals(t, p.DayColumnCount() - 1);
  // The untracked use counts as illegal in its own resource's totals. The track's two illegal uses
  // are that one and the third resource's use that went over.
  EXPECT_EQ(t.GetResourceData(1).Totals.Illegal, 1);
  EXPECT_EQ(t.GetResourceData(1).Totals.Legal, 0);
  EXPECT_EQ(t.TrackTotals().Illegal, 2);
  EXPECT_EQ(t.TrackTotals().Legal, 1);
  // Two of the three resources are tracked.
  EXPECT_EQ(t.ResourcesTrackedCount(), 2);
  EXPECT_EQ(t.ResourcesTotalCount(), 3);
}

TEST(PlannerTrack, UseBeforeStartDateIsOutsideAndStillCounts) {
  TTrackTestPlanner p({"Ann", "Bob"}, 1);
  TTrack& t = Spec(p, "AL", 1, conTRACKBYTOTAL, conTRACKTOEACH);
  t.SetStartDate(DateToDateTime(Jan(10)));
  p.Put(0, Jan(8), "AL");
  p.Put(0, Jan(15), "AL");
  p.Put(1, Jan(15), "AL");
  p.SetUpTracks();
  // The use before the start is outside, yet it still takes the whole allowance of 1, so the 15th
  // is the second use.
  EXPECT_EQ(p.StatusAt(0, Jan(8)), S::conStatusOutside);
  EXPECT_EQ(p.StatusAt(0, Jan(15)), S::conStatusOver);   // second use of Ann
  EXPECT_EQ(p.StatusAt(1, Jan(15)), S::conStatusLegal);  // own count for Bob
}

TEST(PlannerTrack, UseAfterEndDateIsOutside) {
  TTrackTestPlanner p({"Ann"}, 1);
  TTrack& t = Spec(p, "AL", 10, conTRACKBYTOTAL, conTRACKTOEACH);
  t.SetEndDate(DateToDateTime(Jan(10)));
  p.Put(0, Jan(10), "AL");
  p.Put(0, Jan(11), "AL");
  p.SetUpTracks();
  // The end date itself is still inside the track.
  EXPECT_EQ(p.StatusAt(0, Jan(10)), S::conStatusLegal);
  EXPECT_EQ(p.StatusAt(0, Jan(11)), S::conStatusOutside);
}

TEST(PlannerTrack, TwoDailyPeriodsMakeHalfDays) {
  TTrackTestPlanner p({"Ann"}, 2);
  TTrack& t = Spec(p, "AL", 1, conTRACKBYTOTAL, conTRACKTOEACH);
  // With two periods each cell is half a day, so an allowance of 1 covers two cells.
  p.Put(0, Jan(1), "AL", 0);
  p.Put(0, Jan(1), "AL", 1);
  p.Put(0, Jan(2), "AL", 0);
  p.SetUpTracks();
  EXPECT_EQ(p.StatusAt(0, Jan(1), 0), S::conStatusLegal);
  EXPECT_EQ(p.StatusAt(0, Jan(1), 1), S::conStatusLegal);
  EXPECT_EQ(p.StatusAt(0, Jan(2), 0), S::conStatusOver);

  p.CalculateTrackTotals(t, p.DayColumnCount() - 1);
  const TTrackTotals e = t.GetResourceData(0).Totals;
  EXPECT_EQ(e.Legal, 2);
  EXPECT_EQ(e.Illegal, 1);
  EXPECT_EQ(e.Available, -0.5f);  // (2 x 1 - 3) / 2
}

TEST(PlannerTrack, OverallTotalWithBroughtForwardKeepsTheAllowanceAsLimit) {
  TTrackTestPlanner p({"Ann"}, 1);
  TTrack& t = Spec(p, "AL", 10, conTRACKBYTOTAL, conTRACKTOEACH);
  // Brought-forward days raise the totals but not the status limit. The 10th use is legal and the
  // 11th over, while the totals show 10 + 5 = 15 allowed and 15 - 11 = 4 available.
  t.SetBroughtForward(5);
  for (int d = 1; d <= 11; ++d) p.Put(0, Jan(d), "AL");
  p.SetUpTracks();
  EXPECT_EQ(p.StatusAt(0, Jan(10)), S::conStatusLegal);
  EXPECT_EQ(p.StatusAt(0, Jan(11)), S::conStatusOver);
  p.CalculateTrackTotals(t, p.Col(Jan(31)));
  EXPECT_EQ(t.GetResourceData(0).Totals.Allowance, 15.0f);
  EXPECT_EQ(t.GetResourceData(0).Totals.Available, 4.0f);

  // A negative brought-forward shortens an overall total.
  t.SetBroughtForward(-2);
  // With -2 the limit is 10 - 2 = 8, so the 9th use is over.
  p.SetUpTracks();
  EXPECT_EQ(p.StatusAt(0, Jan(8)), S::conStatusLegal);
  EXPECT_EQ(p.StatusAt(0, Jan(9)), S::conStatusOver);
}

TEST(PlannerTrack, OverallTotalHoldsIndividualAllowancesToTheSpecification) {
  TTrackTestPlanner p({"Ann"}, 1);
  TTrack& t = Spec(p, "AL", 2, conTRACKBYTOTAL, conTRACKTODEFAULT);
  // Per-resource figures are given by name, with FieldDivider between fields. As the assertion
  // shows, they are found again when the resource is re-added under that name.
  t.SetNonDefaultData(QStringLiteral("Res=Ann") + FieldDivider + "20" + FieldDivider + "0");
  t.ClearResources();
  t.AddResource("Ann");
  t.SetResourceTracked(0, true);
  ASSERT_EQ(t.GetResourceData(0).Allowance, 20.0f);
  for (int d = 1; d <= 3; ++d) p.Put(0, Jan(d), "AL");
  // For an overall total, the status is decided by the track's own allowance of 2, not by the
  // resource's 20.
  p.SetUpTracks();
  EXPECT_EQ(p.StatusAt(0, Jan(2)), S::conStatusLegal);
  EXPECT_EQ(p.StatusAt(0, Jan(3)), S::conStatusOver);
}

TEST(PlannerTrack, PeriodicAllowanceUsesEachResourcesOwnFigures) {
  TTrackTestPlanner p({"Ann", "Bob"}, 1);
  TTrack& t = Spec(p, "AL", 12, conTRACKBYMONTH, conTRACKTODEFAULT);
  // 24 a year gives 2 for the month, and with the half day brought forward the first resource is
  // allowed 2.5 in January.
  t.SetNonDefaultData(QStringLiteral("Res=Ann") + FieldDivider + "24" + FieldDivider + "0,5");
  t.ClearResources();
  t.AddResource("Ann");
  t.AddResource("Bob");
  t.SetResourceTracked(0, true);
  t.SetResourceTracked(1, true);
  for (int d = 2; d <= 5; ++d) {
    p.Put(0, Jan(d), "AL");
    p.Put(1, Jan(d), "AL");
  }
  p.SetUpTracks();
  // Ann: 2 days in January plus half a day brought forward.
  EXPECT_EQ(p.StatusAt(0, Jan(3)), S::conStatusLegal);
  // The uses on the 2nd and 3rd fit within 2.5; the third use, on the 4th, does not.
  EXPECT_EQ(p.StatusAt(0, Jan(4)), S::conStatusOver);
  // Bob: the track's 1 day.
  EXPECT_EQ(p.StatusAt(1, Jan(2)), S::conStatusLegal);
  // 12 a year gives the second resource 1 for January.
  EXPECT_EQ(p.StatusAt(1, Jan(3)), S::conStatusOver);
  p.CalculateTrackTotals(t, p.Col(Jan(15)));
  EXPECT_EQ(t.GetResourceData(0).Totals.Allowance, 2.5f);
  EXPECT_EQ(t.GetResourceData(1).Totals.Allowance, 1.0f);
  // Each resource has its own figures: the overall allowance stays 0.
  EXPECT_EQ(t.TrackTotals().Allowance, 0.0f);
  // Legal sums both resources: 2 + 1.
  EXPECT_EQ(t.TrackTotals().Legal, 3);
}

TEST(PlannerTrack, YearlyAllowanceFromMidMarchStartsNextJanuary) {
  // The planner covers the rest of 2024 and the following January.
  TTrackTestPlanner p({"Ann"}, 1, QDate(2024, 3, 11), QDate(2025, 1, 31));
  TTrack& t = Spec(p, "AL", 20, conTRACKBYYEAR, conTRACKTOEACH);
  t.SetStartDate(DateToDateTime(QDate(2024, 3, 15)));
  p.Put(0, QDate(2024, 3, 15), "AL");
  p.Put(0, QDate(2024, 12, 31), "AL");
  p.Put(0, QDate(2025, 1, 1), "AL");
  p.SetUpTracks();
  // No yearly instalment is credited for the year the track starts in mid-March, so both uses that
  // year are over. The use on 1 January 2025 falls in the first credited year.
  EXPECT_EQ(p.StatusAt(0, QDate(2024, 3, 15)), S::conStatusOver);
  EXPECT_EQ(p.StatusAt(0, QDate(2024, 12, 31)), S::conStatusOver);
  EXPECT_EQ(p.StatusAt(0, QDate(2025, 1, 1)), S::conStatusLegal);
}

TEST(PlannerTrack, TotalsSplitAtTheReportColumn) {
  TTrackTestPlanner p({"Ann"}, 1);
  TTrack& t = Spec(p, "AL", 3, conTRACKBYTOTAL, conTRACKTOEACH);
  t.SetStartDate(DateToDateTime(Jan(2)));
  p.Put(0, Jan(1), "AL");   // before the start: illegal
  p.Put(0, Jan(2), "AL");   // legal
  p.Put(0, Jan(3), "AL");   // legal, after the report date
  p.Put(0, Jan(10), "AL");  // over, after the report date
  p.SetUpTracks();
  // The column of the 2nd is the report column: uses up to it count as present, later ones as
  // future.
  p.CalculateTrackTotals(t, p.Col(Jan(2)));
  const TTrackTotals e = t.GetResourceData(0).Totals;
  EXPECT_EQ(e.Legal, 1);
  EXPECT_EQ(e.Illegal, 1);
  EXPECT_EQ(e.FutureLegal, 1);
  EXPECT_EQ(e.FutureIllegal, 1);
  EXPECT_EQ(e.Allowance, 3.0f);
  // Available counts all four uses, the outside and future ones included: 3 - 4 = -1. The 10th is
  // the fourth use, which is why it is over.
  EXPECT_EQ(e.Available, -1.0f);
  // Only legal uses up to the report column are counted per day.
  EXPECT_EQ(t.DateUses(p.Col(Jan(2))), 1);
  EXPECT_EQ(t.DateUses(p.Col(Jan(1))), 0);
  EXPECT_EQ(t.DateUses(p.Col(Jan(3))), 0);

  // One resource's totals at another column, counters untouched.
  TTrackData before = t.GetResourceData(0);
  before.Totals = TTrackTotals();
  t.SetResourceData(0, before);
  p.CalculateTrackTotalsForResource(t, p.Col(Jan(3)), 0);
  // Legal now counts the 2nd and the 3rd, while the day counter and the track totals keep the
  // first run's values.
  EXPECT_EQ(t.GetResourceData(0).Totals.Legal, 2);
  EXPECT_EQ(t.GetResourceData(0).Totals.FutureIllegal, 1);
  EXPECT_EQ(t.DateUses(p.Col(Jan(3))), 0);
  EXPECT_EQ(t.TrackTotals().Legal, 1);
}

TEST(PlannerTrack, TotalsForAnUntrackedResourceChangeNothing) {
  TTrackTestPlanner p({"Ann", "Bob"}, 1);
  TTrack& t = Spec(p, "AL", 3, conTRACKBYTOTAL, conTRACKTOEACH, {1});
  p.Put(1, Jan(1), "AL");
  p.SetUpTracks();
  // The resource is untracked, so its totals stay zero.
  p.CalculateTrackTotalsForResource(t, p.Col(Jan(31)), 1);
  EXPECT_EQ(t.GetResourceData(1).Totals.Illegal, 0);
  // Index 7 is past the two resources; the test only needs the call to return.
  p.CalculateTrackTotalsForResource(t, p.Col(Jan(31)), 7);  // not a resource
}

TEST(PlannerTrack, TwoSpecificationsAndAStatisticsRun) {
  TTrackTestPlanner p({"Ann", "Bob"}, 1);
  // Each Spec adds a new track, so both take part in SetUpTracks.
  Spec(p, "AL", 1, conTRACKBYTOTAL, conTRACKTOEACH);
  Spec(p, "SI", 12, conTRACKBYMONTH, conTRACKTOEACH);
  p.Put(0, Jan(1), "AL");
  p.Put(0, Jan(2), "al");  // codes compare without regard to case
  p.Put(0, Jan(3), "SI");
  p.Put(1, Jan(3), "MT");
  p.Put(1, Jan(4), "MT");
  p.SetUpTracks();
  EXPECT_EQ(p.StatusAt(0, Jan(1)), S::conStatusLegal);
  // AL allows 1 in total, and the lowercase code counts as its second use.
  EXPECT_EQ(p.StatusAt(0, Jan(2)), S::conStatusOver);
  // SI, at 12 a year, gives 1 for January.
  EXPECT_EQ(p.StatusAt(0, Jan(3)), S::conStatusLegal);
  EXPECT_EQ(p.StatusAt(1, Jan(3)), S::conStatusNone);

  // A statistics track of its own over the third icon.
  TTrack stats(&p);
  // A track built directly on the planner is a statistics track, as the assertion checks. Only the
  // second resource is marked tracked below.
  ASSERT_TRUE(stats.IsStatistics());
  stats.AddSymbol("MT");
  stats.AddSymbol("AL");
  stats.ClearResources();
  stats.AddResource("Ann");
  stats.AddResource("Bob");
  stats.SetResourceTracked(1, true);
  stats.SetStartDate(DateToDateTime(Jan(4)));
  // Runs only this track's statuses; every cell with one of its codes is rewritten by its start
  // date.
  p.CalculateTrackCellStatus(stats);
  EXPECT_EQ(p.StatusAt(1, Jan(3)), S::conStatusOutside);
  EXPECT_EQ(p.StatusAt(1, Jan(4)), S::conStatusLegal);
  // The statistics run rewrites the AL cells too, by its own dates.
  EXPECT_EQ(p.StatusAt(0, Jan(1)), S::conStatusOutside);
  EXPECT_EQ(p.StatusAt(0, Jan(3)), S::conStatusLegal);  // SI untouched

  p.CalculateTrackTotals(stats, p.DayColumnCount() - 1);
  EXPECT_EQ(stats.SymbolUses(0), 1);  // MT on the 4th
  EXPECT_EQ(stats.SymbolUses(1), 0);
  EXPECT_EQ(stats.ResourceUses(1), 1);
  EXPECT_EQ(stats.ResourceUses(0), 0);
  EXPECT_EQ(stats.DateUses(p.Col(Jan(4))), 1);
  EXPECT_EQ(stats.CategoryUses(0), 1);  // no category: one counter takes all
  EXPECT_EQ(stats.CategoryUsesCount(), 1);
  EXPECT_EQ(stats.TrackTotals().Legal, 1);
  // Illegal counts the three outside cells: the MT on the 3rd and both AL-coded cells of the first
  // resource before the 4th.
  EXPECT_EQ(stats.TrackTotals().Illegal, 3);
}

TEST(PlannerTrack, TrackWithoutCodesLeavesEveryTotalZero) {
  TTrackTestPlanner p({"Ann"}, 1);
  TTrack& t = Spec(p, "AL", 5, conTRACKBYTOTAL, conTRACKTOALL);
  // With no code left, no cell is evaluated and even the allowance total stays 0.
  t.ClearSymbols();
  p.Put(0, Jan(1), "AL");
  p.SetUpTracks();
  EXPECT_EQ(p.StatusAt(0, Jan(1)), S::conStatusNone);
  p.CalculateTrackTotals(t, p.DayColumnCount() - 1);
  const TTrackTotals all = t.TrackTotals();
  EXPECT_EQ(all.Allowance, 0.0f);
  EXPECT_EQ(all.Legal + all.Illegal + all.FutureLegal + all.FutureIllegal, 0);
  EXPECT_EQ(t.GetResourceData(0).Totals.Allowance, 0.0f);
}

TEST(PlannerTrack, SetUpTracksResetsStatusesOfCodesNoLongerTracked) {
  TTrackTestPlanner p({"Ann"}, 1);
  TTrack& t = Spec(p, "AL", 5, conTRACKBYTOTAL, conTRACKTOALL);
  p.Put(0, Jan(1), "AL");
  p.SetUpTracks();
  ASSERT_EQ(p.StatusAt(0, Jan(1)), S::conStatusLegal);
  t.DeleteSymbol("AL");
  // Running again clears the old status of the dropped code's cells.
  p.SetUpTracks();
  EXPECT_EQ(p.StatusAt(0, Jan(1)), S::conStatusNone);
}

// The run looks allowances up in a table built once; every status must be
// the one the cell-by-cell rule gives.
TEST(PlannerTrack, StatusRunMatchesTheCellRuleForEveryKind) {
  // Three resources over fifteen months with two periods, so the cells cross year, quarter, month
  // and week ends.
  TTrackTestPlanner p({"Ann", "Bob", "Cat"}, 2, QDate(2023, 11, 20), QDate(2025, 2, 28));
  const int columns = p.DayColumnCount();
  for (int r = 0; r < 3; ++r)
    for (int c = r; c < columns; c += 3 + r)
      p.Resource(r)->GetShift((c / 5) % 2).Cells[static_cast<std::size_t>(c)].Symbol = "AL";
  // The loops step through the ApplyBy kinds from conTRACKBYYEAR to conTRACKBYWEEK, and the
  // ApplyTo kinds, as consecutive values.
  for (int by = conTRACKBYYEAR; by <= conTRACKBYWEEK; ++by) {
    for (int to = conTRACKTOALL; to <= conTRACKTODEFAULT; ++to) {
      // A fresh planner for each combination, given the same cells, so no status is left over from
      // an earlier run.
      TTrackTestPlanner q({"Ann", "Bob", "Cat"}, 2, QDate(2023, 11, 20), QDate(2025, 2, 28));
      for (int r = 0; r < 3; ++r)
        for (int s = 0; s < 2; ++s) q.Resource(r)->GetShift(s).Cells = p.Resource(r)->GetShift(s).Cells;
      TTrack& t = Spec(q, "AL", 30, by, to, {2});
      t.SetBroughtForward(1.5f);
      t.SetStartDate(DateToDateTime(QDate(2023, 12, 13)));
      // The first resource gets its own allowance and brought-forward, and the third is untracked.
      TTrackData ann = t.GetResourceData(0);
      ann.Allowance = 17;
      ann.BroughtForward = 0.25f;
      t.SetResourceData(0, ann);
      q.SetUpTracks();

      // The rule cell by cell, in the run's order.
      std::vector<int> running(3, 0);
      int shared = 0;
      int mismatches = 0;
      // count is the number of tracked uses before this cell. It is passed to StatusForCell and
      // then increased, with the periods of a day taken in order.
      auto check = [&](int r, int c, int& count) {
        for (int s = 0; s < 2; ++s) {
          const TCell& cell = q.Resource(r)->GetShift(s).Cells[static_cast<std::size_t>(c)];
          if (!t.CodeIsTracked(cell.Symbol)) continue;
          if (cell.Status != t.StatusForCell(r, c, count, cell.Symbol)) ++mismatches;
          ++count;
        }
      };
      // A shared count runs day by day, resource by resource; otherwise each resource's days are
      // counted in turn.
      if (to == conTRACKTOALL) {
        for (int c = 0; c < columns; ++c)
          for (int r = 0; r < 3; ++r) check(r, c, shared);
      } else {
        for (int r = 0; r < 3; ++r)
          for (int c = 0; c < columns; ++c) check(r, c, running[static_cast<std::size_t>(r)]);
      }
      // Mismatches are counted rather than checked per cell, so a failure reports one line per
      // combination.
      EXPECT_EQ(mismatches, 0) << "ApplyBy " << by << " ApplyTo " << to;
    }
  }
}

TEST(PlannerTrack, UpdateTrackedIconsMarksTheCodesOfEverySpecification) {
  TTrackTestPlanner p({"Ann"}, 1);
  // Default icons, so there are icons whose Tracked flag can be set.
  TKVToolbar& icons = p.UseDefaultIcons();
  const QString a = TKVToolbar::DefaultIconCode(0), b = TKVToolbar::DefaultIconCode(1),
                c = TKVToolbar::DefaultIconCode(2);
  Spec(p, a, 1, conTRACKBYTOTAL, conTRACKTOALL);
  TTrack& second = Spec(p, b, 1, conTRACKBYTOTAL, conTRACKTOALL);
  auto tracked = [&](const QString& code) { return icons.GetIcon(icons.IndexOfCode(code)).Tracked; };
  // Marks the icons of every code that some track follows.
  p.UpdateTrackedIcons();
  EXPECT_TRUE(tracked(a));
  EXPECT_TRUE(tracked(b));
  EXPECT_FALSE(tracked(c));
  second.DeleteSymbol(b);
  // The flag is cleared once no track follows the code.
  p.UpdateTrackedIcons();
  EXPECT_FALSE(tracked(b));
  EXPECT_TRUE(tracked(a));
}

// SetUpTracks runs every track in one pass; the statuses must be
// those of clearing every cell and running the tracks one by one,
// the last track that follows a code deciding its cells.
TEST(PlannerTrack, SetUpTracksEqualsOneRunPerSpecificationInListOrder) {
  const QStringList names = {"Ann", "Bob", "Cat", "Dan"};
  auto fill = [&](TTrackTestPlanner& p) {
    const char* codes[] = {"AL", "SI", "al", "MT", "  "};
    int n = 0;
    for (int r = 0; r < p.ResourceCount(); ++r)
      for (int s = 0; s < p.Shifts(); ++s)
        for (TCell& cell : p.Resource(r)->GetShift(s).Cells) {
          // n runs 3, 2, 6, 1, 10, 7, 8, 4, 9, 0 and then repeats, so the first cells get MT, al,
          // SI, SI and AL.
          n = (n * 7 + 3) % 11;
          cell.Symbol = codes[n % 5];
          cell.Status = static_cast<std::uint8_t>(n);  // stale statuses to be cleared
        }
    Spec(p, "AL", 10, conTRACKBYMONTH, conTRACKTOALL, {1});
    Spec(p, "SI", 3, conTRACKBYTOTAL, conTRACKTOEACH);
    Spec(p, "al", 40, conTRACKBYWEEK, conTRACKTODEFAULT, {2});  // takes AL over
    // This is the last track to follow SI and MT, so it decides those cells.
    TTrack& both = Spec(p, "SI", 2, conTRACKBYQUARTER, conTRACKTOALL);
    both.AddSymbol("MT");
  };
  TTrackTestPlanner once(names, 2), oneByOne(names, 2);
  fill(once);
  fill(oneByOne);
  once.SetUpTracks();
  // The reference run clears every status first, then runs the four tracks in list order.
  oneByOne.ClearTrackCellStatus();
  for (int i = 0; i < 4; ++i) oneByOne.CalculateTrackCellStatus(oneByOne.TrackAt(i));
  int differ = 0, tracked = 0;
  for (int r = 0; r < 4; ++r)
    for (int s = 0; s < 2; ++s)
      for (int c = 0; c < once.DayColumnCount(); ++c) {
        const std::uint8_t a = once.Resource(r)->GetShift(s).Cells[static_cast<std::size_t>(c)].Status;
        const std::uint8_t b = oneByOne.Resource(r)->GetShift(s).Cells[static_cast<std::size_t>(c)].Status;
        differ += a != b;
        tracked += a != S::conStatusNone;
      }
  EXPECT_EQ(differ, 0);
  // At least one status is tracked, so the comparison does not cover blank cells only.
  EXPECT_GT(tracked, 0);
}

// Values a damaged planner file can carry: the runs end at once and give
// statuses by the neutral values.
TEST(PlannerTrack, DamagedSpecificationValuesFinishAtOnce) {
  TRecordingEnvironment env;
  TTrackTestPlanner p({"Ann", "Bob"}, 2);
  // Day d goes to resource d % 2 in period d % 2, so odd days land in the second resource's second
  // period.
  for (int d = 1; d <= 28; ++d) p.Put(d % 2, Jan(d), "AL", d % 2);
  TTrack& weekly = Spec(p, "AL", 52, conTRACKBYWEEK, conTRACKTOEACH);
  weekly.SetStartDate(DateToDateTime(QDate(1, 1, 1)));  // thousands of years of instalments
  TTrack& unknown = Spec(p, "AL", 1, 77, 9);              // kinds outside their range
  TTrack& far = Spec(p, "AL", 12, conTRACKBYMONTH, conTRACKTOALL);
  far.SetStartDate(1.0e12);  // not a calendar date
  // Kinds outside their range read back as an overall total applied to all.
  EXPECT_EQ(unknown.ApplyBy(), conTRACKBYTOTAL);
  EXPECT_EQ(unknown.ApplyTo(), conTRACKTOALL);
  p.SetUpTracks();
  for (TTrack* t : {&weekly, &unknown, &far}) p.CalculateTrackTotals(*t, p.DayColumnCount() - 1);
  // The far start gives no instalment: only the brought-forward days (none).
  EXPECT_EQ(far.AllowanceAtDate(-1, DateToDateTime(Jan(20))), 0.0f);
  // All three tracks follow AL, and far, the last of them, decides the cell. With no allowance,
  // its first use is over.
  EXPECT_EQ(p.StatusAt(1, Jan(1), 1), S::conStatusOver);
  // Weekly from year 1: more than a hundred thousand weeks credited.
  EXPECT_GT(weekly.GetResourceData(0).Totals.Allowance, 100000.0f);
  EXPECT_EQ(env.CountCode(0), 2);  // the two damaged kinds
}

TEST(PlannerTrack, CountersOutsideTheirRangeAreIgnored) {
  TRecordingEnvironment env;
  TTrackTestPlanner p({"Ann"}, 1);
  TTrack stats(&p);
  stats.AddSymbol("MT");
  stats.ClearResources();
  stats.AddResource("Ann");
  // The arguments are code, resource, category value and column. The code and the resource are
  // counted; the category value 5 and the column one past the last are not, and each of those two
  // is logged.
  stats.AddStatsUse("MT", 0, 5, p.DayColumnCount());  // category value and column outside
  EXPECT_EQ(stats.SymbolUses(0), 1);
  EXPECT_EQ(stats.ResourceUses(0), 1);
  EXPECT_EQ(stats.CategoryUses(0), 0);
  for (int c = 0; c < stats.DateUsesCount(); ++c) EXPECT_EQ(stats.DateUses(c), 0);
  stats.AddStatsUse("mt", 3, -1, 0);  // resource outside; -1 counts as value 0
  EXPECT_EQ(stats.SymbolUses(0), 2);
  EXPECT_EQ(stats.CategoryUses(0), 1);
  EXPECT_EQ(stats.DateUses(0), 1);
  EXPECT_EQ(stats.SymbolUses(9), 0);
  EXPECT_EQ(stats.DateUses(-1), 0);
  // Each index outside its counters is logged as an internal error.
  EXPECT_EQ(env.CountCode(0), 5);
  EXPECT_EQ(env.Messages.size(), 5u);
}

}  // namespace
