// Completing a report against its planner and the settings: print options,
// breaks, the default report, the period, the names and their order.
#include <gtest/gtest.h>

#include "Clock.h"
#include "ModDates.h"
#include "ModReport.h"
#include "ReportFixture.h"

namespace {


// Collects the resource names in the order SortNames left them, so a test compares order and
// membership in one step.
QStringList Names(const std::vector<TSortStructure>& sorted) {
  QStringList names;
  for (const auto& e : sorted) names << e.ResourceName;
  return names;
}


}  // namespace

TEST_F(ReportFixture, DefaultPrintOptionsComeFromTheSettings) {
  settings->SetPrintFontName("Verdana");
  settings->SetPrintFontSize(11.6);
  settings->SetPrintFontBold(true);
  settings->SetPrintFontItalic(true);
  settings->SetPrintCopies(3);
  settings->SetPrintOrientation(1);
  settings->SetPrintInColour(false);
  settings->SetPrintNumberOfLines(12);
  settings->SetPrintNumberOfWeeks(6);
  TReport report(planner.get());
  // The expectations show that settings are copied in the constructor. The fractional size 11.6 is
  // expected to come back as 11, so it is truncated rather than rounded, and orientation setting 1
  // is expected to map to conPOPORTRAIT.
  EXPECT_EQ(report.Font.family(), "Verdana");
  EXPECT_EQ(report.Font.pointSize(), 11);
  EXPECT_TRUE(report.Font.bold());
  EXPECT_TRUE(report.Font.italic());
  EXPECT_EQ(report.Copies, 3);
  EXPECT_EQ(report.Orientation, conPOPORTRAIT);
  EXPECT_FALSE(report.PrintInColour);
  EXPECT_EQ(report.PlannerLinesPerPage(), 12);
  EXPECT_EQ(report.PlannerWeeksPerPage(), 6);
  // Each style is set on its own.
  settings->SetPrintFontBold(false);
  // Settings are read again into a report that already exists. Only bold changed, so italic
  // staying true shows the two styles are read separately and not as one flag.
  report.SetDefaultPrintOptions();
  EXPECT_FALSE(report.Font.bold());
  EXPECT_TRUE(report.Font.italic());
}

TEST_F(ReportFixture, DefaultBreaksFollowThePrintStyle) {
  // Each row gives the print style, the expected first and second break, and the expected
  // BreakPreset. Style 5 is outside the listed ones and falls back to no breaks and preset 0, the
  // same as style 0.
  const struct {
    int style, b1, b2, preset;
  } cases[] = {{0, -1, -1, 0}, {1, 1, -1, 1}, {2, 0, -1, 2}, {3, 0, 1, 3}, {5, -1, -1, 0}};
  for (const auto& c : cases) {
    settings->SetPrintStyle(c.style);
    TReport report(planner.get());
    EXPECT_EQ(report.Break1(), c.b1) << c.style;
    EXPECT_EQ(report.Break2(), c.b2) << c.style;
    // None of the styles sets a third break.
    EXPECT_EQ(report.Break3(), -1) << c.style;
    EXPECT_EQ(report.BreakPreset, c.preset) << c.style;
  }
}

TEST_F(ReportFixture, DefaultReportAndOverwriting) {
  TReport report(planner.get());
  // Weeks per page must be set before SetAsDefaultReport, because the default period is derived
  // from it: 3 weeks × 7 days − 1 gives the end at ActiveStartDate + 20.
  report.SetPlannerWeeksPerPage(3);
  report.SetAsDefaultReport(true);
  EXPECT_TRUE(report.IsDefaultReport());
  EXPECT_TRUE(report.IsQuickPrint);
  EXPECT_TRUE(report.IsMemorisedReport);
  EXPECT_TRUE(report.UseDefaultFont);
  EXPECT_EQ(report.Title, "Instant planner print");
  EXPECT_EQ(report.SelectionCriteria(), Sel({"N", "X", "All"}));
  EXPECT_EQ(report.StartDate(), planner->ActiveStartDate());
  EXPECT_EQ(report.EndDate(), planner->ActiveStartDate() + 20);

  // With number 0, overwriting is allowed only while the report still meets every default
  // condition. Renaming the title ends that, and a nonzero number allows overwriting again.
  report.SetReportNumber(0);
  EXPECT_TRUE(report.OKToOverwrite());
  report.Title = "Renamed";
  EXPECT_FALSE(report.IsDefaultReport());
  EXPECT_FALSE(report.OKToOverwrite());
  report.SetReportNumber(2);
  EXPECT_TRUE(report.OKToOverwrite());

  // Each condition of the default report counts.
  TReport other(planner.get());
  // Each SetAsDefaultReport(false) restores the default state before exactly one field is changed,
  // so each check isolates one condition: view name, date anchor, report type and report number.
  other.SetAsDefaultReport(false);
  other.ViewName = "Full planner";
  EXPECT_FALSE(other.IsDefaultReport());
  other.SetAsDefaultReport(false);
  other.DatesToUse = conDUCURRENTDATE;
  EXPECT_FALSE(other.IsDefaultReport());
  other.SetAsDefaultReport(false);
  other.SetReportType(conRTNOTES);
  EXPECT_FALSE(other.IsDefaultReport());
  other.SetAsDefaultReport(false);
  other.SetReportNumber(-1);
  EXPECT_FALSE(other.IsDefaultReport());
}

// The planner below shows Monday 27 November 2023 to Sunday 31 March 2024;
// its own dates start on Wednesday 6 December 2023.
class ReportDatesTest : public ReportFixture {
 protected:
  void SetUp() override {
    ReportFixture::SetUp();
    // The report tests rely on the shown start snapping back to a Monday before the planner's own
    // start, as the assertions below confirm.
    planner->SetDates(D(2023, 12, 6), D(2024, 3, 31), 1, 7, conPSSTANDARD);
    // Each resource gets shifts for the planner's number of weeks.
    for (int i = 0; i < planner->ResourceCount(); ++i)
      planner->Resource(i)->CreateShifts(1, 7, static_cast<std::uint16_t>(planner->Weeks()));
  }
  void TearDown() override {
    // GridLeftColumn is static and outlives the test, so it is cleared here. Otherwise a lambda
    // from one test would steer the grid anchor in later tests.
    TReport::GridLeftColumn = nullptr;
    ReportFixture::TearDown();
  }
};

TEST_F(ReportDatesTest, EachRangeWithEachAnchor) {
  ASSERT_EQ(planner->StartDate(), D(2023, 11, 27));
  ASSERT_EQ(planner->EndDate(), D(2024, 3, 31));
  const QDate none;
  // Columns: range, anchor, count, report type, the pinned today, the given start and end, the
  // grid's left column, then the expected start, end and number of intervals. An invalid QDate
  // means not given.
  const struct {
    const char* name;
    EnumPrintDateRangeType range;
    EnumPrintDatesToUse anchor;
    int count;
    std::uint8_t type;
    QDate today, start, end;
    int leftColumn;
    QDate s, e;
    int intervals;
  } cases[] = {
      // Weeks.
      {"weeks from today", conDRBYWEEKS, conDUCURRENTDATE, 2, 0, {2023, 12, 20}, none, none, 0, {2023, 12, 18}, {2023, 12, 31}, 2},
      {"weeks over the year end", conDRWEEK, conDUCURRENTDATE, 3, 0, {2023, 12, 29}, none, none, 0, {2023, 12, 25}, {2024, 1, 14}, 1},
      {"weeks after the planner", conDRBYWEEKS, conDUCURRENTDATE, 4, 0, {2024, 4, 15}, none, none, 0, {2024, 2, 26}, {2024, 3, 24}, 4},
      {"printout before the planner", conDRBYWEEKS, conDUCURRENTDATE, 2, 0, {2023, 11, 1}, none, none, 0, {2023, 11, 27}, {2023, 12, 10}, 2},
      {"printout in the first week", conDRBYWEEKS, conDUCURRENTDATE, 1, 0, {2023, 11, 29}, none, none, 0, {2023, 12, 4}, {2023, 12, 10}, 1},
      {"notes before the planner", conDRBYWEEKS, conDUCURRENTDATE, 2, 2, {2023, 11, 1}, none, none, 0, {2023, 12, 4}, {2023, 12, 17}, 2},
      {"weeks from a fixed date", conDRBYWEEKS, conDUFIXEDDATE, 1, 0, none, {2023, 12, 28}, {2024, 1, 30}, 0, {2023, 12, 25}, {2023, 12, 31}, 1},
      {"weeks from the grid", conDRBYWEEKS, conDUPLANNERPOSITION, 3, 0, none, none, none, 14, {2023, 12, 11}, {2023, 12, 31}, 3},
      {"weeks past the last week", conDRBYWEEKS, conDUPLANNERPOSITION, 2, 0, none, none, none, 119, {2024, 3, 25}, {2024, 3, 31}, 1},
      // Months and quarters.
      {"leap February", conDRMONTH, conDUFIXEDDATE, 1, 0, none, {2024, 2, 15}, {2024, 2, 20}, 0, {2024, 2, 1}, {2024, 2, 29}, 1},
      {"March to its end", conDRMONTH, conDUFIXEDDATE, 1, 0, none, {2024, 3, 15}, {2024, 3, 20}, 0, {2024, 3, 1}, {2024, 3, 31}, 1},
      {"a quarter", conDRMONTH, conDUFIXEDDATE, 3, 0, none, {2024, 1, 20}, {2024, 1, 21}, 0, {2024, 1, 1}, {2024, 3, 31}, 3},
      {"months past the planner", conDRMONTH, conDUFIXEDDATE, 2, 0, none, {2024, 3, 15}, {2024, 3, 20}, 0, {2024, 3, 1}, {2024, 3, 31}, 1},
      {"months from today", conDRMONTH, conDUCURRENTDATE, 2, 0, {2023, 12, 10}, none, none, 0, {2023, 12, 1}, {2024, 1, 31}, 2},
      {"month after the planner", conDRMONTH, conDUCURRENTDATE, 1, 0, {2024, 4, 15}, none, none, 0, {2024, 2, 1}, {2024, 2, 29}, 1},
      {"month in the first week", conDRMONTH, conDUFIXEDDATE, 1, 0, none, {2023, 11, 30}, {2023, 11, 30}, 0, {2023, 11, 27}, {2023, 11, 30}, 1},
      {"month from the grid", conDRMONTH, conDUPLANNERPOSITION, 1, 0, none, none, none, 35, {2024, 1, 1}, {2024, 1, 31}, 1},
      // Years.
      {"year before the year end", conDRYEAR, conDUFIXEDDATE, 1, 0, none, {2023, 12, 15}, {2023, 12, 16}, 0, {2023, 11, 27}, {2023, 12, 31}, 1},
      {"two years", conDRYEAR, conDUFIXEDDATE, 2, 0, none, {2023, 12, 15}, {2023, 12, 16}, 0, {2023, 11, 27}, {2024, 3, 31}, 2},
      {"year after the planner", conDRYEAR, conDUCURRENTDATE, 1, 0, {2024, 4, 15}, none, none, 0, {2023, 11, 27}, {2023, 12, 31}, 1},
      {"year from the grid", conDRYEAR, conDUPLANNERPOSITION, 1, 0, none, none, none, 35, {2024, 1, 1}, {2024, 3, 31}, 1},
      // Single days and open ranges.
      {"today", conDRTODAY, conDUCURRENTDATE, 1, 0, {2024, 2, 29}, none, none, 0, {2024, 2, 29}, {2024, 2, 29}, 1},
      {"days over the end", conDRDAY, conDUFIXEDDATE, 3, 0, none, {2024, 3, 30}, {2024, 3, 30}, 0, {2024, 3, 30}, {2024, 3, 31}, 2},
      {"days after the planner", conDRDAY, conDUCURRENTDATE, 5, 0, {2024, 4, 15}, none, none, 0, {2024, 3, 27}, {2024, 3, 31}, 5},
      {"a day of statistics before the start", conDRDAY, conDUCURRENTDATE, 1, 7, {2023, 12, 1}, none, none, 0, {2023, 12, 6}, {2023, 12, 6}, 1},
      {"all past to a fixed end", conDRALLPAST, conDUFIXEDDATE, 1, 0, none, {2024, 1, 10}, {2024, 1, 15}, 0, {2023, 11, 27}, {2024, 1, 15}, 1},
      {"all past to today", conDRALLPAST, conDUCURRENTDATE, 1, 0, {2023, 12, 20}, none, none, 0, {2023, 11, 27}, {2023, 12, 20}, 1},
      {"all past to the grid", conDRALLPAST, conDUPLANNERPOSITION, 1, 0, none, none, none, 35, {2023, 11, 27}, {2024, 1, 1}, 1},
      {"all future", conDRALLFUTURE, conDUCURRENTDATE, 1, 0, {2023, 12, 20}, none, none, 0, {2023, 12, 20}, {2024, 3, 31}, 1},
      {"all", conDRALL, conDUFIXEDDATE, 1, 0, none, {2024, 1, 10}, {2024, 1, 15}, 0, {2023, 11, 27}, {2024, 3, 31}, 1},
      {"fixed", conDRFIXED, conDUFIXEDDATE, 1, 0, none, {2024, 1, 10}, {2024, 1, 20}, 0, {2024, 1, 10}, {2024, 1, 20}, 1},
      {"fixed, end before start", conDRFIXED, conDUFIXEDDATE, 1, 0, none, {2024, 1, 20}, {2024, 1, 10}, 0, {2024, 1, 20}, {2024, 1, 20}, 1},
      {"fixed, outside the planner", conDRFIXED, conDUFIXEDDATE, 1, 0, none, {2023, 1, 1}, {2025, 1, 1}, 0, {2023, 11, 27}, {2024, 3, 31}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without a given today, 9 Jan is used. Clock::Fixed pins the clock only for this iteration's
    // scope.
    const QDate today = c.today.isValid() ? c.today : QDate(2024, 1, 9);
    Clock::Fixed clock(QDateTime(today, QTime(9, 30)));
    const int left = c.leftColumn;
    // The column is captured by value, so each case installs its own grid position.
    TReport::GridLeftColumn = [left] { return left; };
    TReport report(planner.get());
    report.SetReportType(c.type);
    // Start and end are set only when the case gives them, so the other cases see the
    // constructor's defaults.
    if (c.start.isValid()) report.SetStartDate(DateToDateTime(c.start));
    if (c.end.isValid()) report.SetEndDate(DateToDateTime(c.end));
    report.SetUpDates(c.range, c.anchor, c.count);
    EXPECT_EQ(DateTimeToDate(report.StartDate()), c.s);
    EXPECT_EQ(DateTimeToDate(report.EndDate()), c.e);
    EXPECT_EQ(report.Intervals(), c.intervals);
    EXPECT_EQ(report.DateRangeType, c.range);
    EXPECT_EQ(report.DatesToUse, c.anchor);
  }
}

TEST_F(ReportDatesTest, CountZeroRepeatsThePresentNumberOfPeriods) {
  TReport report(planner.get());
  report.SetStartDate(D(2024, 1, 10));
  report.SetEndDate(D(2024, 3, 5));
  // A count of 0 keeps the number of periods the present dates already cover. 10 Jan to 5 Mar
  // touches January, February and March, so 3 whole months result.
  report.SetUpDates(conDRMONTH, conDUFIXEDDATE, 0);
  EXPECT_EQ(report.StartDate(), D(2024, 1, 1));
  EXPECT_EQ(report.EndDate(), D(2024, 3, 31));
  EXPECT_EQ(report.Intervals(), 3);
  report.SetStartDate(D(2024, 1, 1));
  report.SetEndDate(D(2024, 1, 10));
  // A negative count behaves the same way. 1 to 10 Jan touches the weeks of 1 to 7 and 8 to 14
  // Jan, so the end moves to 14 Jan with 2 intervals.
  report.SetUpDates(conDRBYWEEKS, conDUFIXEDDATE, -1);
  EXPECT_EQ(report.EndDate(), D(2024, 1, 14));
  EXPECT_EQ(report.Intervals(), 2);
}

TEST_F(ReportDatesTest, WithoutTheGridTheCurrentWeekIsTheAnchor) {
  // No grid callback is installed here, so the current date column is used. It counts weeks: 27
  // Nov + 5 × 7 days = 1 Jan.
  planner->SetCurrentDateCol(5);
  TReport report(planner.get());
  report.SetUpDates(conDRBYWEEKS, conDUPLANNERPOSITION, 1);
  EXPECT_EQ(report.StartDate(), D(2024, 1, 1));
  // A grid column outside the planner is held to it.
  TReport::GridLeftColumn = [] { return 100000; };
  report.SetUpDates(conDRTODAY, conDUPLANNERPOSITION, 1);
  EXPECT_EQ(report.StartDate(), D(2024, 3, 31));
}

TEST_F(ReportDatesTest, NothingChangesWhileThePlannerIsNotLoaded) {
  TReport report(planner.get());
  report.SetStartDate(D(2024, 1, 10));
  report.SetEndDate(D(2024, 1, 12));
  // With the planner not loaded, SetUpDates is expected to leave the dates and the range type
  // untouched. conDRBYWEEKS is what a new report holds.
  planner->SetIsLoaded(false);
  report.SetUpDates(conDRALL, conDUCURRENTDATE, 1);
  EXPECT_EQ(report.StartDate(), D(2024, 1, 10));
  EXPECT_EQ(report.EndDate(), D(2024, 1, 12));
  EXPECT_EQ(report.DateRangeType, conDRBYWEEKS);
}

TEST_F(ReportFixture, SetUpNamesFromSelectionAndView) {
  const QString partTimers = Sel({"C", "Part timers", "Employee type", "Part time"});
  planner->AddView(Sel({"C", "Sales people", "Department", "Sales"}));
  planner->AddView(partTimers);
  // Each row gives a selection, a view title and the names expected in SelectedNames. A name with
  // no resource is kept unless a view filters it out, and the selection's order is kept over the
  // planner's order.
  const struct {
    const char* name;
    QString selection, view;
    QStringList names;
  } cases[] = {
      {"all by name", Sel({"N", "X", "All"}), "Full planner", {"Ann", "Bea", "Cal", "Dan", "Eve"}},
      {"names keep their order", Sel({"N", "X", "Cal", "Ann", "Nobody"}), "Full planner", {"Cal", "Ann", "Nobody"}},
      {"by category", Sel({"C", "X", "Department", "Sales"}), "Full planner", {"Ann", "Cal"}},
      {"current view of everyone", Sel({"N", "X", "Cal", "Nobody"}), "Current view", {"Cal", "Nobody"}},
      {"personal view narrows", Sel({"N", "X", "All"}), "Part timers", {"Bea", "Cal"}},
      {"names outside the view dropped", Sel({"N", "X", "Cal", "Ann", "Bea"}), "Part timers", {"Cal", "Bea"}},
      {"missing view narrows nothing", Sel({"N", "X", "Ann"}), "Gone", {"Ann"}},
      {"empty selection is everyone", "", "Full planner", {"Ann", "Bea", "Cal", "Dan", "Eve"}},
      {"selection without body is everyone", "N", "Full planner", {"Ann", "Bea", "Cal", "Dan", "Eve"}},
  };
  // A new report is built for each row, so no names carry over between cases.
  for (const auto& c : cases) {
    TReport report(planner.get());
    report.SetSelectionCriteria(c.selection);
    report.ViewName = c.view;
    report.SetUpNames();
    EXPECT_EQ(QStringList(report.SelectedNames), c.names) << c.name;
  }

  // Two views with one title: the last counts.
  planner->AddView(Sel({"C", "Part timers", "Department", "Admin"}));
  TReport report(planner.get());
  report.SetSelectionCriteria(Sel({"N", "X", "All"}));
  report.ViewName = "Part timers";
  report.SetUpNames();
  EXPECT_EQ(QStringList(report.SelectedNames), QStringList({"Bea", "Eve"}));

  // The current view when it does not show everyone.
  planner->LimitView(Sel({"C", "X", "Department", "Admin"}));
  ASSERT_FALSE(planner->IsFullPlanner());
  report.ViewName = "Current view";
  report.SetUpNames();
  EXPECT_EQ(QStringList(report.SelectedNames), QStringList({"Bea", "Eve"}));
}

TEST_F(ReportFixture, SortNamesWithoutBreaksKeepsTheSelection) {
  TReport report(planner.get());
  report.SetSelectedNameList(Sel({"Eve", "Ann", "Nobody"}));
  report.SortNames();
  // Without breaks, SortNames keeps the selection order. A name with no resource gets MasterIndex
  // −1 and keeps its own text as DisplayName. GroupKey stays empty because there are no break
  // values.
  EXPECT_EQ(Names(report.SortedNames), QStringList({"Eve", "Ann", "Nobody"}));
  EXPECT_EQ(report.SortedNames[0].MasterIndex, 4);
  EXPECT_EQ(report.SortedNames[2].MasterIndex, -1);
  EXPECT_EQ(report.SortedNames[0].DisplayName, "Eve");
  EXPECT_EQ(report.SortedNames[0].GroupKey, "");

  // Initials, with the value of the category to show before them.
  report.SetShowInits(true);
  // With initials on, the value of category 0 is put in front with " - ". A resource without a
  // value still gets the separator, as " - DA" shows. A name with no resource has no initials and
  // shows its full name.
  report.SetCategoryToShow(0);
  report.SetSelectedNameList(Sel({"Ann", "Dan", "Nobody"}));
  report.SortNames();
  EXPECT_EQ(report.SortedNames[0].DisplayName, "Sales - AN");
  EXPECT_EQ(report.SortedNames[1].DisplayName, " - DA");
  EXPECT_EQ(report.SortedNames[2].DisplayName, "Nobody");
  // Category −1 drops the prefix, leaving only the initials.
  report.SetCategoryToShow(-1);
  report.SortNames();
  EXPECT_EQ(report.SortedNames[0].DisplayName, "AN");
}

TEST_F(ReportFixture, SortNamesWithOneTwoAndThreeBreaks) {
  planner->SetCategories({"Department", "Employee type", "Site"});
  const QStringList values[] = {{"Sales", "Full time", "North"},
                                {"Admin", "Part time", "South"},
                                {"Sales", "Part time", "South"},
                                {"", "Full time", "North"},
                                {"Admin", "Full time", "North"}};
  // Empty values are skipped, so resource 3 keeps no Department value. This case tests empty-value
  // sorting.
  for (int i = 0; i < 5; ++i)
    for (int k = 0; k < 3; ++k)
      if (!values[i][k].isEmpty()) planner->Resource(i)->SetCategoryValue(k, planner->ValueIndex(k, values[i][k]));

  // The group key joins the values of breaks 1, 2 and 3 with FieldDivider. An unset break
  // contributes an empty slot, so a key always has two dividers. The text lists only the breaks
  // that are set, as "Category=value" joined by "; ".
  const struct {
    int b1, b2, b3;
    QStringList order;
    QString firstGroup;
    QString firstText;
  } cases[] = {
      // Values sort before the empty value: the divider follows a blank
      // value in the key and sorts after every letter.
      {0, -1, -1, {"Bea", "Eve", "Ann", "Cal", "Dan"}, "Admin" + FieldDivider + FieldDivider, "Department=Admin"},
      {0, 1, -1, {"Eve", "Bea", "Ann", "Cal", "Dan"}, "Admin" + FieldDivider + "Full time" + FieldDivider,
       "Department=Admin; Employee type=Full time"},
      {1, 2, 0, {"Eve", "Ann", "Dan", "Bea", "Cal"}, "Full time" + FieldDivider + "North" + FieldDivider + "Admin",
       "Employee type=Full time; Site=North; Department=Admin"},
      {-1, 2, -1, {"Ann", "Dan", "Eve", "Bea", "Cal"}, FieldDivider + "North" + FieldDivider, "Site=North"},
  };
  for (const auto& c : cases) {
    TReport report(planner.get());
    report.SetBreak1(c.b1);
    report.SetBreak2(c.b2);
    report.SetBreak3(c.b3);
    report.SetSelectedName("All");
    report.SortNames();
    EXPECT_EQ(Names(report.SortedNames), c.order) << c.b1 << c.b2 << c.b3;
    // The assertion stops the loop before SortedNames[0] is read if a name went missing.
    ASSERT_EQ(report.SortedNames.size(), 5u);
    EXPECT_EQ(report.SortedNames[0].GroupKey, c.firstGroup);
    EXPECT_EQ(report.CategoryValuesText(report.SortedNames[0].GroupKey), c.firstText);
    EXPECT_EQ(report.SortedNames[0].DisplayName, report.SortedNames[0].ResourceName);
    EXPECT_EQ(report.SortedNames[0].MasterIndex, planner->MasterIndexByName(c.order[0]));
  }
  TReport none(planner.get());
  // With no breaks set, no text is produced even for a key that holds values. With a break set, an
  // empty key still gives empty text.
  EXPECT_EQ(none.CategoryValuesText("Admin" + FieldDivider + FieldDivider), "");
  none.SetBreak1(0);
  EXPECT_EQ(none.CategoryValuesText(""), "");
}

TEST_F(ReportFixture, NextReportNameCountsOnFromTheHighestNumber) {
  // With no reports stored, numbering starts at 1.
  EXPECT_EQ(NextReportName(TReport(planner.get())), "Planner report 1");
  for (const char* title : {"Notes report 2", "Notes report 7", "Notes report", "Notes report x", "Old Notes report 9",
                            "Planner report 12"})
    planner->AddReportObject().Title = title;
  TReport notes(planner.get());
  notes.SetReportType(conRTNOTES);
  // Only titles that begin with the type's prefix and end in a number count. The prefix alone, "x"
  // and the title with a leading word are all ignored, so the highest of 2 and 7 gives 8.
  EXPECT_EQ(NextReportName(notes), "Notes report 8");
  planner->AddReportObject().Title = "Notes report   11";
  // Extra spaces before the number are still read, so 11 gives 12. Planner reports count
  // separately and go from 12 to 13.
  EXPECT_EQ(NextReportName(notes), "Notes report 12");
  EXPECT_EQ(NextReportName(TReport(planner.get())), "Planner report 13");
  TReport summary(planner.get());
  summary.SetReportType(conRTSUMMARY);
  EXPECT_EQ(NextReportName(summary), "Summary schedule 1");
}

// A selection by names may keep a name that no resource has; with breaks it
// sorts with empty break values instead of reading a resource that is not
// there.
TEST_F(ReportFixture, SortNamesWithBreaksKeepsNamesWithoutAResource) {
  TReport report(planner.get());
  report.SetBreak1(0);
  report.SetShowInits(true);
  report.SetSelectedNameList(Sel({"Nobody", "Eve", "Ann"}));
  report.SortNames();
  // The name without a resource gets a key of two dividers with empty values. Because a divider
  // sorts after every letter, it lands after the matched names. It keeps its full name while the
  // others show initials.
  EXPECT_EQ(Names(report.SortedNames), QStringList({"Eve", "Ann", "Nobody"}));
  EXPECT_EQ(report.SortedNames[2].MasterIndex, -1);
  EXPECT_EQ(report.SortedNames[2].GroupKey, FieldDivider + FieldDivider);
  EXPECT_EQ(report.SortedNames[2].DisplayName, "Nobody");
  EXPECT_EQ(report.SortedNames[0].DisplayName, "EV");
}
