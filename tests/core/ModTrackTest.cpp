// A icon track's properties, individual allowances, amount
// texts, symbols and its allowance and status rules.
#include <gtest/gtest.h>

#include <QLocale>

#include "PlannerTestSupport.h"
#include "TrackTestPlanner.h"

namespace {

using S = TTrack;
// The field divider as a QString, so it can be joined to literals with +.
QString Div() { return FieldDivider; }
// A calendar date in the TDateTime form that the track's date setters and getters use.
TDateTime Day(int y, int m, int d) { return DateToDateTime(QDate(y, m, d)); }

// A new track is in statistics mode and spans the planner's active dates, with the report column
// on the end date.
TEST(Track, CreateGivesANewStatisticsSpecificationOverThePlannerDates) {
  TTrackTestPlanner p({"Ann", "Bob"}, 2);
  TTrack t(&p);
  EXPECT_EQ(t.Planner(), &p);
  EXPECT_TRUE(t.IsStatistics());
  EXPECT_FALSE(t.IsInvalid());
  EXPECT_FALSE(t.HasChanged());
  EXPECT_EQ(t.Error(), 0);
  EXPECT_EQ(t.Title(), QString());
  EXPECT_EQ(t.SelectionCriteria(), "N" + Div() + "X" + Div() + "All");
  EXPECT_EQ(t.StartDate(), p.ActiveStartDate());
  EXPECT_EQ(t.StartDateCol(), 0);
  EXPECT_EQ(t.EndDate(), p.ActiveEndDate());
  EXPECT_EQ(t.EndDateCol(), p.ColumnForDate(p.ActiveEndDate()));
  EXPECT_EQ(t.ReportCol(), t.EndDateCol());
  EXPECT_EQ(t.ReportDate(), t.EndDate());
  // There is one date counter per day column of the planner.
  EXPECT_EQ(t.DateUsesCount(), p.DaysInWeek() * p.Weeks());
  EXPECT_EQ(t.Category(), -1);
  // Without a category, there is still one counter to collect the uses.
  EXPECT_EQ(t.CategoryUsesCount(), 1);
  EXPECT_EQ(t.ApplyBy(), conTRACKBYTOTAL);
  EXPECT_EQ(t.ApplyTo(), conTRACKTOALL);
  EXPECT_EQ(t.ActionIfExceeded(), conTRACKACCEPT);
  EXPECT_EQ(t.ShowResourceData(), conTRACKSHOWALWAYS);
  EXPECT_EQ(t.SymbolCount(), 0);
  EXPECT_EQ(t.ResourcesTotalCount(), 0);
  EXPECT_EQ(t.NonDefaultData(), QString());
}

// A null planner makes the constructor log one message with code 0; after that, calls answer with
// zeros and a status of not tracked.
TEST(Track, WithoutAPlannerNothingBreaks) {
  TRecordingEnvironment env;
  TTrack t(nullptr);
  ASSERT_EQ(env.Messages.size(), 1u);
  EXPECT_EQ(env.Messages[0].Code, 0);
  EXPECT_EQ(t.Planner(), nullptr);
  EXPECT_EQ(t.DateUsesCount(), 0);
  // Without a planner, a column cannot become a date, so the report date stays 0.
  t.SetReportCol(3);
  EXPECT_EQ(t.ReportDate(), 0);
  EXPECT_EQ(t.StatusForCell(0, 0, 0, "AL"), S::conStatusNotTracked);
}

// Columns count days from the planner's first date. Column 0 is 1 January, so 10 January is column
// 9, column 20 is 21 January, and 1 February is column 31.
TEST(Track, DatesAndColumnsFollowEachOther) {
  TTrackTestPlanner p({"Ann"}, 1);  // from Monday 2024-01-01
  TTrack t(&p);
  t.SetStartDate(Day(2024, 1, 10));
  EXPECT_EQ(t.StartDateCol(), 9);
  t.SetEndDateCol(20);
  EXPECT_EQ(t.EndDate(), Day(2024, 1, 21));
  t.SetReportDate(Day(2024, 2, 1));
  EXPECT_EQ(t.ReportCol(), 31);
  t.SetReportCol(1);
  EXPECT_EQ(t.ReportDate(), Day(2024, 1, 2));
  t.SetStartDateCol(2);
  EXPECT_EQ(t.StartDate(), Day(2024, 1, 3));
}

// Values read from a damaged file: every enumeration outside its range is
// replaced by its first member, so no rule ever meets an unknown kind.
TEST(Track, EnumerationsOutsideTheirRangeReadAsTheFirstMember) {
  TRecordingEnvironment env;
  TTrackTestPlanner p({"Ann"}, 1);
  TTrack t(&p);
  // A valid weekly value is set first, so the later reading of total shows a replacement, not a
  // value left alone.
  t.SetApplyBy(conTRACKBYWEEK);
  t.SetApplyBy(5);
  EXPECT_EQ(t.ApplyBy(), conTRACKBYTOTAL);
  t.SetApplyBy(-1);
  EXPECT_EQ(t.ApplyBy(), conTRACKBYTOTAL);
  // ApplyTo 2 is valid and reads as conTRACKTODEFAULT, while 3 lies outside.
  t.SetApplyTo(3);
  EXPECT_EQ(t.ApplyTo(), conTRACKTOALL);
  t.SetApplyTo(2);
  EXPECT_EQ(t.ApplyTo(), conTRACKTODEFAULT);
  t.SetActionIfExceeded(2);
  EXPECT_EQ(t.ActionIfExceeded(), conTRACKACCEPT);
  t.SetShowResourceData(1000000);
  EXPECT_EQ(t.ShowResourceData(), conTRACKSHOWALWAYS);
  // ApplyBy accepts 0 to 4, the five kinds of allowance.
  EXPECT_FALSE(TTrack::IsValidApplyBy(5));
  EXPECT_TRUE(TTrack::IsValidApplyBy(4));
  EXPECT_FALSE(TTrack::IsValidShowResourceData(3));
  // Five values were out of range (5, -1, 3, 2 and 1000000); the two valid settings logged
  // nothing.
  EXPECT_EQ(env.CountCode(0), 5);  // each damaged value is logged
}

TEST(Track, AllowanceDescriptions) {
  const char* const expected[] = {" days overall", " days each calendar year",
                                  " days each calendar year, applied quarterly",
                                  " days each calendar year, applied monthly",
                                  " days each calendar year, applied weekly"};
  TTrackTestPlanner p({"Ann"}, 1);
  TTrack t(&p);
  // The loop index is the ApplyBy value, so the kinds run total, year, quarter, month, week.
  for (int by = 0; by < 5; ++by) {
    t.SetApplyBy(by);
    EXPECT_EQ(t.AllowanceDesc(), QString::fromLatin1(expected[by]));
  }
}

// Each individual group is "Res=" with the name, the allowance, the brought-forward amount and a
// fourth item. Three-item groups are read and stored with "0" as the fourth.
TEST(Track, NonDefaultDataForms) {
  TTrackTestPlanner p({"Ann"}, 1);
  TTrack t(&p);
  const QString d = Div();
  struct {
    QString in, out;
  } cases[] = {
      {"", ""},
      // One group of three gets its fourth item.
      {"Res=Ann" + d + "12" + d + "3", "Res=Ann" + d + "12" + d + "3" + d + "0"},
      // Groups of three, as written by UpdateResource.
      {"Res=Ann" + d + "12" + d + "3" + d + "Res=Bob" + d + "5" + d + "0",
       "Res=Ann" + d + "12" + d + "3" + d + "0" + d + "Res=Bob" + d + "5" + d + "0" + d + "0"},
      // The four-item form is kept.
      {"Res=Ann" + d + "12" + d + "3" + d + "0" + d + "Res=Bob" + d + "5" + d + "0" + d + "0",
       "Res=Ann" + d + "12" + d + "3" + d + "0" + d + "Res=Bob" + d + "5" + d + "0" + d + "0"},
  };
  // The getter returns the stored, completed form, not the text as it was set.
  for (const auto& c : cases) {
    t.SetNonDefaultData(c.in);
    EXPECT_EQ(t.NonDefaultData(), c.out) << c.in.toStdString();
  }
}

TEST(Track, IndividualAllowancesReadAlikeFromBothForms) {
  TTrackTestPlanner p({"Ann", "Bob", "Cat"}, 1);
  const QString d = Div();
  // The second group uses a comma decimal and a lower-case name, to show that both are accepted.
  const QString three = "Res=Ann" + d + "12" + d + "3" + d + "Res=bob" + d + "2,5" + d + "0.5";
  const QString four = "Res=Ann" + d + "12" + d + "3" + d + "0" + d + "Res=bob" + d + "2,5" + d + "0.5" + d + "0";
  for (const QString& text : {three, four}) {
    TTrack t(&p);
    t.SetAllowance(10);
    t.SetBroughtForward(1);
    t.SetApplyTo(conTRACKTODEFAULT);
    t.SetNonDefaultData(text);
    // AddResource applies the stored individual figures but leaves the entry untracked.
    EXPECT_TRUE(t.AddResource("Ann"));
    EXPECT_TRUE(t.AddResource("Bob"));  // names found without regard to case
    EXPECT_TRUE(t.AddResource("Cat"));
    EXPECT_EQ(t.GetResourceData(0).Allowance, 12.0f);
    EXPECT_EQ(t.GetResourceData(0).BroughtForward, 3.0f);
    EXPECT_EQ(t.GetResourceData(1).Allowance, 2.5f);
    EXPECT_EQ(t.GetResourceData(1).BroughtForward, 0.5f);
    // Cat has no group and takes the track's figures of 10 and 1.
    EXPECT_EQ(t.GetResourceData(2).Allowance, 10.0f);
    EXPECT_EQ(t.GetResourceData(2).BroughtForward, 1.0f);
    EXPECT_FALSE(t.GetResourceData(0).IsTracked);
    EXPECT_EQ(t.GetResourceData(0).ResourceName, "Ann");
  }
  // Individual allowances count only with ApplyTo "default".
  TTrack each(&p);
  each.SetAllowance(10);
  each.SetApplyTo(conTRACKTOEACH);
  each.SetNonDefaultData(four);
  each.AddResource("Ann");
  EXPECT_EQ(each.GetResourceData(0).Allowance, 10.0f);
}

// An allowance that is not a number makes AddResource return false, and the entry keeps the
// track's figure.
TEST(Track, IndividualAllowanceThatIsNotANumberIsReported) {
  TTrackTestPlanner p({"Ann"}, 1);
  TTrack t(&p);
  t.SetAllowance(4);
  t.SetApplyTo(conTRACKTODEFAULT);
  t.SetNonDefaultData("Res=Ann" + Div() + "twelve" + Div() + "0");
  EXPECT_FALSE(t.AddResource("Ann"));
  EXPECT_EQ(t.GetResourceData(0).Allowance, 4.0f);
  t.SetNonDefaultData("Res=Ann" + Div() + "5");  // the group is cut short
  EXPECT_FALSE(t.AddResource("Ann"));
}

// UpdateResource sets the figures of the entry whose name matches exactly. It rebuilds the text
// from tracked entries whose figures differ from the track's.
TEST(Track, UpdateResourceWritesGroupsOfThreeForChangedTrackedEntries) {
  TTrackTestPlanner p({"Ann", "Bob", "Cat"}, 1);
  TTrack t(&p);
  t.SetAllowance(10);
  t.SetApplyTo(conTRACKTODEFAULT);
  for (const char* n : {"Ann", "Bob", "Cat"}) t.AddResource(n);
  t.SetResourceTracked(0, true);
  t.SetResourceTracked(1, true);
  t.UpdateResource("Ann", 12.5f, 0.25f);
  t.UpdateResource("Cat", 3, 0);  // not tracked: kept out of the text
  t.UpdateResource("bob", 7, 0);  // names compare exactly here
  EXPECT_EQ(t.GetResourceData(0).Allowance, 12.5f);
  // "bob" matched no entry, so Bob keeps the track's 10.
  EXPECT_EQ(t.GetResourceData(1).Allowance, 10.0f);
  // The written group has three items, without the fourth that SetNonDefaultData adds.
  EXPECT_EQ(t.NonDefaultData(), "Res=Ann" + Div() + "12.5" + Div() + "0.25");
  t.UpdateResource("Ann", 10, 0);  // back to the track's figures
  EXPECT_EQ(t.NonDefaultData(), QString());
  // With individual figures switched off, nothing is written.
  t.SetApplyTo(conTRACKTOEACH);
  t.UpdateResource("Bob", 1, 1);
  EXPECT_EQ(t.NonDefaultData(), QString());
}

// Under the German locale, which uses a decimal comma, text is still written with a point, with no
// grouping and no trailing zeros.
TEST(Track, AmountsAreWrittenWithAPointAndReadWithPointOrComma) {
  const QLocale saved;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(TTrack::AmountToText(1.5f), "1.5");
  EXPECT_EQ(TTrack::AmountToText(12), "12");
  EXPECT_EQ(TTrack::AmountToText(0.1f), "0.1");
  EXPECT_EQ(TTrack::AmountToText(-2.25f), "-2.25");
  EXPECT_EQ(TTrack::AmountToText(1000000), "1000000");
  // Restoring the default locale keeps the later tests from running under German number formats.
  QLocale::setDefault(saved);

  struct {
    const char* text;
    bool ok;
    float value;
  } cases[] = {{"2.5", true, 2.5f},   {"2,5", true, 2.5f}, {" 3 ", true, 3},     {"+1", true, 1},
               {"-0,75", true, -0.75f}, {"12", true, 12},   {"", false, 0},      {"abc", false, 0},
               {"1,2.3", false, 0},   {"1 2", false, 0},   {"nan", false, 0},   {"1e40", false, 0}};
  // Text is accepted with either separator, outer spaces and a sign. Mixed separators, inner
  // spaces, nan and values beyond float range are refused.
  for (const auto& c : cases) {
    // The value is compared only on success; for refused text, just the false result is checked.
    float v = -99;
    EXPECT_EQ(TTrack::TextToAmount(QString::fromLatin1(c.text), &v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
  // What is written reads back to the same single.
  for (float f : {0.1f, 1.0f / 3.0f, 2.5f, 365.25f, 7.0000005f}) {
    float back = 0;
    // Enough digits are written for the text to read back as the identical float, including 1/3
    // and 7.0000005.
    ASSERT_TRUE(TTrack::TextToAmount(TTrack::AmountToText(f), &back));
    EXPECT_EQ(back, f);
  }
}

// Codes are stored as given and matched by CodeIsTracked without regard to case. Out-of-range
// indices give an empty code.
TEST(Track, SymbolsAndTheirCounters) {
  TTrackTestPlanner p({"Ann"}, 1);
  TTrack t(&p);
  t.AddSymbol("AL");
  t.AddSymbol("si");
  t.AddSymbol("");  // an empty codes line gives one empty code
  EXPECT_EQ(t.SymbolCount(), 3);
  EXPECT_TRUE(t.CodeIsTracked("al"));
  EXPECT_TRUE(t.CodeIsTracked("SI"));
  EXPECT_FALSE(t.CodeIsTracked("MT"));
  EXPECT_EQ(t.Symbol(1), "si");
  EXPECT_EQ(t.Symbol(3), QString());
  EXPECT_EQ(t.Symbol(-1), QString());
  t.DeleteSymbol("SI");  // exact comparison: nothing removed
  EXPECT_EQ(t.SymbolCount(), 3);
  t.DeleteSymbol("si");
  EXPECT_EQ(t.SymbolCount(), 2);
  // After "si" is removed, the empty code moves up to index 1.
  EXPECT_EQ(t.Symbol(1), "");
  t.AddStatsUse("al", 0, -1, 0);  // no entries: the resource counter ignores it
  // "al" was counted against the stored "AL", so this count matches without regard to case.
  EXPECT_EQ(t.SymbolUses(0), 1);
  EXPECT_EQ(t.SymbolUses(1), 0);
  t.ClearUses();
  EXPECT_EQ(t.SymbolUses(0), 0);
  t.ClearSymbols();
  EXPECT_EQ(t.SymbolCount(), 0);
}

// An index outside the list returns a default entry: untracked, with allowance 0 and an empty
// name, not the track's 5.
TEST(Track, EntriesOutsideTheListReadAsTheDefaultEntry) {
  TTrackTestPlanner p({"Ann"}, 1);
  TTrack t(&p);
  t.SetAllowance(5);
  t.AddResource("Ann");
  t.SetResourceTracked(0, true);
  const TTrackData none = t.GetResourceData(4);
  EXPECT_FALSE(none.IsTracked);
  EXPECT_EQ(none.Allowance, 0.0f);
  EXPECT_EQ(none.ResourceName, QString());
  t.SetResourceTracked(4, true);  // ignored
  EXPECT_EQ(t.ResourcesTrackedCount(), 1);
  TTrackData e;
  e.Totals.Legal = 3;
  // SetResourceData replaces the whole entry, and ClearUses then sets its totals to zero.
  t.SetResourceData(0, e);
  t.ClearUses();
  EXPECT_EQ(t.GetResourceData(0).Totals.Legal, 0);
}

// For the overall total, every entry and any date get the track's allowance plus brought forward,
// 10 + 5, even index -1 and a date before the start.
TEST(Track, AllowanceAtDateByKind) {
  TTrackTestPlanner p({"Ann", "Bob"}, 1);  // weeks from Monday
  TTrack t(&p);
  t.SetAllowance(10);
  t.SetBroughtForward(5);
  t.SetApplyTo(conTRACKTODEFAULT);
  t.SetNonDefaultData("Res=Ann" + Div() + "52" + Div() + "1");
  t.AddResource("Ann");
  t.AddResource("Bob");
  // The overall total is the track's, for everyone, at any date.
  EXPECT_EQ(t.AllowanceAtDate(0, Day(2000, 1, 1)), 15.0f);
  EXPECT_EQ(t.AllowanceAtDate(-1, Day(2024, 2, 1)), 15.0f);
  // Periodic kinds take each entry's figures.
  t.SetApplyBy(conTRACKBYWEEK);
  t.SetStartDate(Day(2024, 1, 3));  // a Wednesday: first Monday the 8th
  EXPECT_EQ(t.FirstAllowanceDate(), Day(2024, 1, 8));
  // Ann's individual 52 a year gives 1 a week. On 7 January, before the first Monday, only her
  // brought-forward 1 counts.
  EXPECT_EQ(t.AllowanceAtDate(0, Day(2024, 1, 7)), 1.0f);
  // Mondays 8, 15 and 22 January give 3, plus the 1 brought forward: 4.
  EXPECT_EQ(t.AllowanceAtDate(0, Day(2024, 1, 22)), 4.0f);
  EXPECT_EQ(t.AllowanceAtDate(-1, Day(2024, 1, 22)), 0.0f);  // no entry
  // Shared: the track's figures.
  t.SetApplyTo(conTRACKTOALL);
  t.SetAllowance(52);
  t.SetBroughtForward(0);
  // With shared figures, 52 a year and nothing brought forward, the Mondays 8 and 15 January give
  // 2 for any entry.
  EXPECT_EQ(t.AllowanceAtDate(-1, Day(2024, 1, 15)), 2.0f);
  EXPECT_EQ(t.AllowanceAtDate(1, Day(2024, 1, 15)), 2.0f);
}

// Outside the columns 2 to 10, the cell is outside. An untracked entry or a missing one is not
// tracked.
TEST(Track, StatusForCellRules) {
  TTrackTestPlanner p({"Ann", "Bob"}, 2);
  TTrack t(&p);
  t.SetIsStatistics(false);
  t.SetAllowance(1);
  t.SetApplyBy(conTRACKBYTOTAL);
  t.AddResource("Ann");
  t.AddResource("Bob");
  t.SetResourceTracked(0, true);
  t.SetStartDateCol(2);
  t.SetEndDateCol(10);
  EXPECT_EQ(t.StatusForCell(0, 1, 0, "AL"), S::conStatusOutside);
  EXPECT_EQ(t.StatusForCell(0, 11, 0, "AL"), S::conStatusOutside);
  EXPECT_EQ(t.StatusForCell(1, 5, 0, "AL"), S::conStatusNotTracked);
  EXPECT_EQ(t.StatusForCell(9, 5, 0, "AL"), S::conStatusNotTracked);
  EXPECT_EQ(t.StatusForCell(0, 5, 1, "AL"), S::conStatusLegal);  // 2 half days
  EXPECT_EQ(t.StatusForCell(0, 5, 2, "AL"), S::conStatusOver);
  t.SetIsStatistics(true);
  // In statistics mode there is no limit, so even 200 stays legal.
  EXPECT_EQ(t.StatusForCell(0, 5, 200, "AL"), S::conStatusLegal);

  // Twelve monthly twelfths of 1 day stay below 1 in single precision: a
  // whole day is never reached.
  TTrackTestPlanner q({"Ann"}, 1, QDate(2024, 1, 1), QDate(2025, 1, 31));
  TTrack m(&q);
  m.SetIsStatistics(false);
  m.SetApplyBy(conTRACKBYMONTH);
  m.SetAllowance(1);
  m.AddResource("Ann");
  m.SetResourceTracked(0, true);
  // On 31 December, the twelve monthly instalments sum just below 1, so the cell is over; the
  // thirteenth instalment, on 1 January 2025, makes it legal.
  EXPECT_EQ(m.StatusForCell(0, q.Col(QDate(2024, 12, 31)), 0, "AL"), S::conStatusOver);
  EXPECT_EQ(m.StatusForCell(0, q.Col(QDate(2025, 1, 1)), 0, "AL"), S::conStatusLegal);
  m.SetAllowance(7);  // twelve twelfths of 7 end just above 7
  // On 1 December the twelve instalments of 7/12 sum just above 7, which keeps this cell legal.
  EXPECT_EQ(m.StatusForCell(0, q.Col(QDate(2024, 12, 1)), 6, "AL"), S::conStatusLegal);
}

}  // namespace
