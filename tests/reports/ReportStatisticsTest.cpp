// The statistics report: the counting lines of a statistics run and of an
// icon track, the detail lists in their three orders, and the track the
// report makes for itself.
#include "Clock.h"
#include "ModSelection.h"
#include "PrintFixture.h"

namespace {

// Fixture whose SetUp places icons in six shift cells of three resources over three days; each
// test reads TrackLines, the plain text of the report, and most look only from the "Summary:" line
// on.
class ReportStatisticsTest : public PrintFixture {
 protected:
  void SetUp() override {
    PrintFixture::SetUp();
    // The codes of toolbar icons 1 and 2, not their descriptions, go into the cells and into the
    // selected icon list.
    c1 = planner->Toolbar().GetIcon(1).Code;
    c2 = planner->Toolbar().GetIcon(2).Code;
    // Ann three uses of c1, Bea two, Cal one use of c2.
    CellOf(0, 0, D(2024, 1, 3)).Symbol = c1;
    // The second argument selects the shift: resource 0 has c1 in both shifts of the first day and
    // in shift 0 of the second day, resource 1 in both shifts of the third day.
    CellOf(0, 1, D(2024, 1, 3)).Symbol = c1;
    CellOf(0, 0, D(2024, 1, 4)).Symbol = c1;
    CellOf(1, 0, D(2024, 1, 5)).Symbol = c1;
    CellOf(1, 1, D(2024, 1, 5)).Symbol = c1;
    // This is the only c2 use; DetailOrders overwrites this cell with a sixth c1 use.
    CellOf(2, 0, D(2024, 1, 4)).Symbol = c2;
  }
  // Builds a statistics report over the given icon codes, joined into one string, for every
  // resource and, by default, the three days that hold the uses. SetUpPage comes after all
  // settings; callers may still change flags and sort order before BuildReport.
  TReport& Stats(const QString& icons, TDateTime from = D(2024, 1, 3), TDateTime to = D(2024, 1, 5)) {
    TReport& r = NewReport(conRTSTATISTICS);
    r.SetStatsIconsList(icons);
    r.SetSelectionCriteria(BuildSelection("All", true));
    r.SetStartDate(from);
    r.SetEndDate(to);
    // Six flag letters: here the first asks for counts in days and the third for the detail by
    // resource, as the expected lines of the first test show.
    r.StatsFlags = "YNYNNN";
    r.SetUpPage(recorder);
    return r;
  }
  QString Desc(const QString& code) const { return planner->Toolbar().DescOfCode(code); }
  // The lines from "Summary:" on.
  static QStringList FromSummary(const TReport& r) { return r.TrackLines.mid(r.TrackLines.indexOf("Summary:")); }

  QString c1, c2;
};

TEST_F(ReportStatisticsTest, StatisticsInDaysByResource) {
  TReport& r = Stats(c1 + c2);
  r.BuildReport();
  // Six cells give 3.00 days, so each cell counts half a day: three cells make 1.50, two make
  // 1.00, written in the singular "day", and one makes 0.50. The date range counts both end days,
  // giving three days.
  EXPECT_EQ(r.TrackLines, (QStringList{"###Statistics : Wed, 3 Jan 2024 - Fri, 5 Jan 2024",
                                       "Icons: [2 selected][" + Desc(c1) + "] [" + Desc(c2) + "] ",
                                       "View: [Full planner]",
                                       "Resources: [5 selected][All]",
                                       "Date range: [3 days][3 Jan 2024 - 5 Jan 2024]",
                                       "",
                                       "Summary:",
                                       "",
                                       "Total uses: 3.00 days",
                                       "",
                                       "Detail by resource:",
                                       "",
                                       "Ann: 1.50 days;",
                                       "Bea: 1.00 day;",
                                       "Cal: 0.50 days;",
                                       ""}));
  // In the printed lines the counts are indented by ten blanks.
  EXPECT_TRUE(r.Lines.contains(QString(10, u' ') + "Ann: 1.50 days;"));
  // A statistics report prints without grid lines.
  EXPECT_FALSE(r.DrawGridLines);
}

TEST_F(ReportStatisticsTest, OneDayAndNoIcon) {
  TReport& day = Stats(c1, D(2024, 1, 3), D(2024, 1, 3));
  day.BuildReport();
  // With start and end on the same day, the range shows one date and "1 day", and the two c1 cells
  // of that day give 1.00 day.
  EXPECT_EQ(day.TrackLines.at(4), "Date range: [1 day][3 Jan 2024]");
  EXPECT_EQ(FromSummary(day).at(2), "Total uses: 1.00 day");

  TReport& none = Stats("");
  // With no icon selected, all three detail headings are still written, each followed by two blank
  // lines and no rows. With the days flag off, the total is a bare 0.
  none.StatsFlags = "NNYYYN";
  none.BuildReport();
  EXPECT_EQ(none.TrackLines.at(1), "Icons: [0 selected]");
  EXPECT_EQ(FromSummary(none), (QStringList{"Summary:", "", "Total uses: 0", "", "Detail by resource:", "", "",
                                            "Detail by icon:", "", "", "Detail by date:", "", ""}));
}

TEST_F(ReportStatisticsTest, DetailOrders) {
  planner->Resource(2)->SetName("abe");
  // This replaces the c2 use, so the c1 counts become 3, 2 and 1. The lowercase name "abe" makes
  // name order differ from resource order.
  CellOf(2, 0, D(2024, 1, 4)).Symbol = c1;
  const struct {
    EnumSortOrder order;
    QStringList lines;
  } cases[] = {{conSONONE, {"Ann: 3;", "Bea: 2;", "abe: 1;"}},
               {conSORESOURCE, {"abe: 1;", "Ann: 3;", "Bea: 2;"}},
               {conSOFREQUENCY, {"Ann: 3;", "Bea: 2;", "abe: 1;"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.order);
    TReport& r = Stats(c1);
    // With the first flag off, counts are bare numbers with no day unit.
    r.StatsFlags = "NNYNNN";
    r.SetStatsSortOrder(c.order);
    r.BuildReport();
    const QStringList lines = FromSummary(r);
    // The heading is followed by a blank line and then the rows, hence the offset of two.
    const qsizetype at = lines.indexOf("Detail by resource:") + 2;
    EXPECT_EQ(lines.mid(at, 3), c.lines);
  }
}

TEST_F(ReportStatisticsTest, FrequencyOrderOfIconsAndDates) {
  // c1 now has five uses and c2 two. By date, the first day has 3, the second 2 (one of each icon)
  // and the third 2.
  CellOf(3, 1, D(2024, 1, 3)).Symbol = c2;  // 3 January: three uses
  TReport& r = Stats(c2 + c1);
  // Only the icon and date details are asked for, and SetStatsSortOrder is not called, yet both
  // lists come out in frequency order.
  r.StatsFlags = "NNNYYF";
  r.BuildReport();
  const QStringList lines = FromSummary(r);
  const qsizetype icons = lines.indexOf("Detail by icon:") + 2;
  // c1 is listed first although c2 comes first in the selected icons.
  EXPECT_EQ(lines.mid(icons, 2), (QStringList{Desc(c1) + ": 5", Desc(c2) + ": 2"}));
  // Highest count first; equal counts the later date first.
  const qsizetype dates = lines.indexOf("Detail by date:") + 2;
  EXPECT_EQ(lines.mid(dates, 4), (QStringList{"Wednesday, 3 January 2024: 3", "Friday, 5 January 2024: 2",
                                              "Thursday, 4 January 2024: 2", ""}));
}

TEST_F(ReportStatisticsTest, SummaryByCategoryNamesTheEmptyValue) {
  // A sixth c1 use, so the total is six.
  CellOf(4, 0, D(2024, 1, 3)).Symbol = c1;  // Eve: Admin
  TReport& r = Stats(c1);
  r.SetCategoryToShow(planner->CategoryIndexByDesc("Department"));
  r.StatsFlags = "NYNNNN";
  r.BuildReport();
  // The empty category value is listed as "[None]" even at a count of zero, ahead of the named
  // values.
  EXPECT_EQ(FromSummary(r), (QStringList{"Summary:", "", "Total uses: 6", "", "Summary by Department", "", "[None]: 0",
                                         "Admin: 3", "Sales: 3", ""}));
}

// An icon track over c1 for Ann and Bea, as the icon tracking screen
// passes it: already run.
class TrackReportTest : public ReportStatisticsTest {
 protected:
  // Registers a track on c1 with an allowance of 2 applied by total, over the planner's active
  // dates. All resources are listed but only the first two are tracked. SetUpTracks and
  // CalculateTrackTotals at the report date's column run after every setting, so the totals are in
  // place before a report reads them.
  TTrack& Track(int applyTo) {
    TTrack& t = planner->AddTrackObject("Leave");
    t.SetIsStatistics(false);
    t.AddSymbol(c1);
    t.SetAllowance(2);
    t.SetApplyBy(conTRACKBYTOTAL);
    t.SetApplyTo(applyTo);
    t.SetStartDate(planner->ActiveStartDate());
    t.SetEndDate(planner->ActiveEndDate());
    t.SetReportDate(D(2024, 1, 31));
    t.ClearResources();
    for (int i = 0; i < planner->ResourceCount(); ++i) {
      t.AddResource(planner->Resource(i)->Name());
      t.SetResourceTracked(i, i < 2);
    }
    planner->SetUpTracks();
    planner->CalculateTrackTotals(t, planner->ColumnForDate(D(2024, 1, 31)));
    return t;
  }
  TReport& TrackReport(TTrack& t, const QString& flags) {
    // Reuses Stats with c1 but hands over the ready track, so the report reads that track's
    // totals.
    TReport& r = Stats(c1);
    r.StatsFlags = flags;
    r.SetTrackToUse(&t);
    r.BuildReport();
    return r;
  }
};

TEST_F(TrackReportTest, AllowanceSharedByAll) {
  TTrack& t = Track(conTRACKTOALL);
  TReport& r = TrackReport(t, "NNNNNN");
  EXPECT_EQ(r.TrackLines.at(0), "###Icon tracking: Wed, 3 Jan 2024 - Fri, 5 Jan 2024");
  // Entries 5 and 6 describe the allowance and the reporting date of the track given.
  EXPECT_EQ(r.TrackLines.at(5), "Symbol allowance: 2.00 days overall");
  EXPECT_EQ(r.TrackLines.at(6), "Data reported as at 31 Jan 2024");
  // Five uses by the two tracked resources against two days of one time
  // period each: four within, one over.
  EXPECT_EQ(FromSummary(r), (QStringList{"Summary:", "", "Total allowance at date: 4", "", "Total available at date: -1",
                                         "", "Total use: 5", "Total legal use: 4", "Total illegal use: 1", ""}));
  EXPECT_EQ(r.TrackToUse(), &t);  // a track given is not freed
}

TEST_F(TrackReportTest, AllowanceForEachListsEveryTrackedResource) {
  TTrack& t = Track(conTRACKTOEACH);
  // Two blanks clear both of resource 1's cells, leaving it no use. The totals are computed again
  // because Track ran them on the old cells.
  CellOf(1, 0, D(2024, 1, 5)).Symbol = "  ";
  CellOf(1, 1, D(2024, 1, 5)).Symbol = "  ";
  planner->SetUpTracks();
  planner->CalculateTrackTotals(t, planner->ColumnForDate(D(2024, 1, 31)));
  TReport& r = TrackReport(t, "NNYNNN");
  const QStringList lines = FromSummary(r);
  EXPECT_EQ(r.TrackLines.at(5), "Symbol allowance: for each resource 2.00 days overall");
  // An allowance per resource drops the overall allowance total.
  EXPECT_FALSE(lines.contains("Total allowance at date: 4"));
  const qsizetype at = lines.indexOf("Overall by resource (tracked resources only): ") + 2;
  // The first resource has 4 allowed and 3 legal uses, leaving 1 available. The second has no use,
  // so its row leaves out the legal uses part.
  EXPECT_EQ(lines.mid(at, 3),
            (QStringList{"Ann: allowance per year 4; allowance at date 4; legal uses 3; available at date 1",
                         "Bea: allowance per year 4; allowance at date 4; available at date 4", ""}));
}

TEST_F(TrackReportTest, ZeroShownListsUntrackedResourcesInTotalAndIllegalOnly) {
  TTrack& t = Track(conTRACKTOALL);
  TReport& r = TrackReport(t, "NYYNNN");
  const QStringList lines = FromSummary(r);
  // Collects the text before the first colon of each row under a heading, stopping at the first
  // blank row.
  const auto names = [&](const QString& heading) {
    QStringList out;
    for (qsizetype i = lines.indexOf(heading) + 2; i < lines.size() && !lines[i].isEmpty(); ++i)
      out << lines[i].section(u':', 0, 0);
    return out;
  };
  const QStringList everyone{"Ann", "Bea", "Cal", "Dan", "Eve"};
  // With these flags, total and illegal use list all five resources, zero counts included. Legal
  // use and the overall rows keep to the two tracked ones.
  EXPECT_EQ(names("Total use by resource: "), everyone);
  EXPECT_EQ(names("Legal use by resource: "), (QStringList{"Ann", "Bea"}));
  EXPECT_EQ(names("Illegal use by resource: "), everyone);
  EXPECT_EQ(names("Overall by resource (tracked resources only): "), (QStringList{"Ann", "Bea"}));
}

TEST_F(ReportStatisticsTest, OwnTrackIsFreedAndThePlannerKeepsItsStatuses) {
  // The planner's own track follows c2 only.
  TTrack& own = planner->AddTrackObject("Shifts");
  own.SetIsStatistics(false);
  own.AddSymbol(c2);
  own.SetAllowance(10);
  own.SetStartDate(planner->ActiveStartDate());
  own.SetEndDate(planner->ActiveEndDate());
  own.SetSelectionCriteria(BuildSelection("All", true));
  own.SetUpNames();
  planner->SetUpTracks();
  // Snapshot of every shift 0 cell status for all resources, taken after SetUpTracks.
  std::vector<std::uint8_t> before;
  for (int r = 0; r < planner->ResourceCount(); ++r)
    for (const TCell& cell : planner->Resource(r)->GetShift(0).Cells) before.push_back(cell.Status);
  // This cell holds c1, which the planner's track does not follow, so it starts with no status.
  ASSERT_EQ(CellOf(0, 0, D(2024, 1, 3)).Status, TTrack::conStatusNone);

  TReport& r = Stats(c1);
  r.BuildReport();
  // With no track given, the report builds its own and frees it, leaving TrackToUse null.
  EXPECT_EQ(r.TrackToUse(), nullptr);
  EXPECT_EQ(r.TrackLinesInReport(), 15);  // as in the report of both icons, without Cal
  // No line carries a leading asterisk.
  for (const QString& line : r.TrackLines) EXPECT_FALSE(line.startsWith(u'*'));
  std::vector<std::uint8_t> after;
  for (int i = 0; i < planner->ResourceCount(); ++i)
    for (const TCell& cell : planner->Resource(i)->GetShift(0).Cells) after.push_back(cell.Status);
  // Building and freeing the report's own track leaves the statuses set by the planner's track
  // unchanged.
  EXPECT_EQ(after, before);
}

// The frequency sort key is the pattern "0000000.00": an exact tie rounds
// away from zero like every number pattern.
TEST_F(ReportStatisticsTest, FrequencyKeysRoundTiesAwayFromZero) {
  // StatsSortKey needs no BuildReport: the key is the formatted count followed by the name.
  TReport& r = Stats(c1);
  r.SetStatsSortOrder(conSOFREQUENCY);
  const struct {
    float value;
    const char* key;
  } cases[] = {{0.125f, "0000000.13Ann"}, {2.5f, "0000002.50Ann"}, {0.375f, "0000000.38Ann"}, {12.0f, "0000012.00Ann"}};
  for (const auto& c : cases) EXPECT_EQ(r.StatsSortKey("Ann", c.value).trimmed(), c.key) << c.value;
}

}  // namespace
