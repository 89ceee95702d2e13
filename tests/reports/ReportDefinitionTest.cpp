// The report definition: defaults, clamps, the definition line and the
// selection line in both directions, every older form of the line, and lines
// that cannot be trusted.
#include <gtest/gtest.h>

#include "ModDates.h"
#include "ModPlanner.h"
#include "ModProg.h"
#include "ModReport.h"
#include "ReportFixture.h"

namespace {


// Joins fields with FieldDivider, as a stored definition line is written.
QString Line(const QStringList& fields) { return fields.join(FieldDivider); }

// The ten fields every definition line starts with.
QStringList Head(const QString& title, int type, int start = 0, int end = 0) {
  // Fields 2 to 9 are quick print "F", date range type 8 (read back as conDRFIXED), the view name,
  // the start and end dates (0 meaning follow the planner), dates to use 0 (a fixed date), default
  // font "F" and symbols key 2 (conSKPERCOPY).
  return {title, QString::number(type), "F", "8", "Full planner", QString::number(start), QString::number(end),
          "0", "F", "2"};
}

// Fields 11 to 20: font and page options.
QStringList Page() { return {"Courier New", "12.7", "T", "F", "2", "15", "6", "1", "F", "3"}; }

}  // namespace

TEST_F(ReportFixture, ConstructorTakesPlannerDatesSettingsAndColumns) {
  TReport report(planner.get());
  EXPECT_EQ(report.ViewName, "Current view");
  EXPECT_EQ(report.StartDate(), planner->ActiveStartDate());
  EXPECT_EQ(report.EndDate(), planner->ActiveEndDate());
  EXPECT_EQ(report.SymbolsKey, conSKNONE);
  EXPECT_TRUE(report.DrawGridLines);
  EXPECT_FALSE(report.IsMemorisedReport);
  EXPECT_EQ(report.ReportNumber(), -1);
  EXPECT_EQ(report.StatsFlags, "YNYNNN");
  EXPECT_EQ(report.ReportType, conRTPLANNER);
  EXPECT_EQ(report.SelectedNames.Divider, FieldDivider);
  // Print options from the settings' defaults.
  EXPECT_EQ(report.Font.family(), "Arial");
  EXPECT_EQ(report.Font.pointSize(), 10);
  EXPECT_EQ(report.Copies, 1);
  EXPECT_EQ(report.Orientation, conPOLANDSCAPE);
  // With no definition line the page options come from the settings: 8 lines and 4 weeks a page.
  EXPECT_EQ(report.PlannerLinesPerPage(), 8);
  EXPECT_EQ(report.PlannerWeeksPerPage(), 4);
  // The names area shows names: no initials, no category to show.
  EXPECT_FALSE(report.ShowInits());
  EXPECT_EQ(report.CategoryToShow(), -1);
}

TEST_F(ReportFixture, InitialsShownWithoutNamesGiveTheFirstCategoryColumn) {
  // Employee type is category 1; with initials shown and no Name column, the first category column
  // shown is the one the report shows.
  ShowColumns({"Initials/short name", "Employee type", "Department"});
  TReport report(planner.get());
  EXPECT_TRUE(report.ShowInits());
  EXPECT_EQ(report.CategoryToShow(), 1);
  ShowColumns({"Name", "Initials/short name", "Department"});
  TReport named(planner.get());
  EXPECT_FALSE(named.ShowInits());
  EXPECT_EQ(named.CategoryToShow(), -1);
}

TEST(ReportWithoutPlanner, LogsAnInternalErrorAndKeepsNoDates) {
  RecordingEnvironment env;
  // Without a planner the constructor logs one message with code 0 and sets no dates.
  TReport report(nullptr);
  ASSERT_EQ(env.Messages.size(), 1u);
  EXPECT_EQ(env.Messages[0].Code, 0);
  EXPECT_EQ(env.Messages[0].Routine, "No planner exists in TReport.Create");
  EXPECT_EQ(report.StartDate(), 0);
  EXPECT_EQ(report.GetBreakPreset(), -1);
  report.SetSelectedName("All");
  // "All" expands to the planner's resources, so with no planner the selection is empty.
  EXPECT_TRUE(report.SelectedNames.isEmpty());
  // A line still reads; break names find no category.
  QStringList f = Head("Loose", 2, 45300, 45310) + Page() + QStringList{"", "YNYNNN-1", "T", "Department", "", ""};
  EXPECT_TRUE(report.SetReportData(0, Line(f)));
  // The break name "Department" has no planner to look it up in, so Break1 stays -1, while the
  // start date 45300 is still read as given.
  EXPECT_EQ(report.Break1(), -1);
  EXPECT_EQ(report.StartDate(), 45300);
  report.SetStartDate(0);
  EXPECT_EQ(report.StartDate(), 0);
}

TEST_F(ReportFixture, PageSettersClamp) {
  TReport report(planner.get());
  const struct {
    int written, lines, weeks;
  } cases[] = {{-5, 3, 1}, {0, 3, 1}, {1, 3, 1}, {2, 3, 2}, {3, 3, 3}, {8, 8, 8}, {9, 9, 8}, {20, 20, 8}, {30, 20, 8}};
  for (const auto& c : cases) {
    report.SetPlannerLinesPerPage(c.written);
    report.SetPlannerWeeksPerPage(c.written);
    EXPECT_EQ(report.PlannerLinesPerPage(), c.lines) << c.written;
    EXPECT_EQ(report.PlannerWeeksPerPage(), c.weeks) << c.written;
  }
}

TEST_F(ReportFixture, CategoryToShowAcceptsOnlyCategoriesOfItsPlanner) {
  TReport report(planner.get());
  report.SetCategoryToShow(1);
  EXPECT_EQ(report.CategoryToShow(), 1);
  // Only -1 or the index of an existing category is taken; any other value leaves the previous
  // choice, here 1.
  report.SetCategoryToShow(2);  // two categories: 0 and 1
  EXPECT_EQ(report.CategoryToShow(), 1);
  report.SetCategoryToShow(-2);
  EXPECT_EQ(report.CategoryToShow(), 1);
  report.SetCategoryToShow(-1);
  EXPECT_EQ(report.CategoryToShow(), -1);
}

TEST_F(ReportFixture, StatisticsFlagsAndIcons) {
  TReport report(planner.get());
  EXPECT_TRUE(report.StatsShowDays());
  EXPECT_FALSE(report.StatsShowZero());
  EXPECT_TRUE(report.StatsShowResource());
  report.SetStatsShowZero(true);
  report.SetStatsShowDate(true);
  report.SetStatsSortOrder(conSOFREQUENCY);
  // Letter 1 holds show-zero and letter 4 show-date, while letter 5 holds the sort order, "F" for
  // frequency. Starting from "YNYNNN" this gives "YYYNYF".
  EXPECT_EQ(report.StatsFlags, "YYYNYF");
  EXPECT_EQ(report.StatsSortOrder(), conSOFREQUENCY);
  report.StatsFlags = "YYYNYX";
  // An unknown sort letter reads back as conSONONE, and setting conSONONE writes "N".
  EXPECT_EQ(report.StatsSortOrder(), conSONONE);
  report.SetStatsSortOrder(conSONONE);
  EXPECT_EQ(report.StatsFlags, "YYYNYN");

  report.SetStatsIconsList("HOSKA");
  // The list is cut into two-character codes, so the odd trailing "A" is dropped; StatsIconCode
  // gives an empty string for any index outside 0 to count − 1.
  EXPECT_EQ(report.StatsIcons, QStringList({"HO", "SK"}));
  EXPECT_EQ(report.StatsIconsCount(), 2);
  EXPECT_EQ(report.StatsIconCode(1), "SK");
  EXPECT_EQ(report.StatsIconCode(2), "");
  EXPECT_EQ(report.StatsIconCode(-1), "");
}

TEST_F(ReportFixture, ReportNumberSetsMemorised) {
  TReport report(planner.get());
  // Any number other than -1 marks the report as memorised.
  report.SetReportNumber(3);
  EXPECT_TRUE(report.IsMemorisedReport);
  report.SetReportNumber(-1);
  EXPECT_FALSE(report.IsMemorisedReport);
}

TEST_F(ReportFixture, SelectedNameAllGivesEveryResourceInMasterOrder) {
  TReport report(planner.get());
  report.SetSelectedName("All");
  EXPECT_EQ(QStringList(report.SelectedNames), MasterNames());
  // A name list is kept as given, names that match no resource included.
  report.SetSelectedNameList("Bea" + FieldDivider + "Nobody");
  EXPECT_EQ(QStringList(report.SelectedNames), QStringList({"Bea", "Nobody"}));
}

TEST_F(ReportFixture, BreakPresetsFollowTheBreaks) {
  // Department is category 0, Employee type category 1.
  TReport report(planner.get());
  const struct {
    int b1, b2, b3, preset;
  } cases[] = {{-1, -1, -1, 0}, {1, -1, -1, 1}, {0, -1, -1, 2}, {0, 1, -1, 3}, {1, 0, -1, 3},
               {1, -1, 0, 0},   {0, 1, 1, 0},   {-1, 0, -1, 0}};
  for (const auto& c : cases) {
    report.SetBreak1(c.b1);
    report.SetBreak2(c.b2);
    report.SetBreak3(c.b3);
    EXPECT_EQ(report.BreakPreset, c.preset) << c.b1 << c.b2 << c.b3;
    EXPECT_EQ(report.GetBreakPreset(), c.preset);
    EXPECT_EQ(report.BreaksInUse, c.b1 != -1 || c.b2 != -1 || c.b3 != -1);
  }
  const struct {
    int preset, b1, b2, b3;
  } presets[] = {{1, 1, -1, -1}, {2, 0, -1, -1}, {3, 0, 1, -1}, {0, -1, -1, -1}, {-1, -1, -1, -1}, {7, -1, -1, -1}};
  for (const auto& p : presets) {
    // Setting Break1 first means each preset must overwrite it; 0, -1 and the unknown 7 all clear
    // every break.
    report.SetBreak1(0);
    report.SetBreakPreset(p.preset);
    EXPECT_EQ(report.Break1(), p.b1) << p.preset;
    EXPECT_EQ(report.Break2(), p.b2) << p.preset;
    EXPECT_EQ(report.Break3(), p.b3) << p.preset;
  }
}

TEST_F(ReportFixture, BreakPresetIsNoneWithoutBothCategories) {
  planner->SetCategories({"Department"});
  TReport report(planner.get());
  report.SetBreak1(0);
  // With a single category no preset applies: BreakPreset holds 255, GetBreakPreset reports -1,
  // and SetBreakPreset changes nothing.
  EXPECT_EQ(report.BreakPreset, 255);
  EXPECT_EQ(report.GetBreakPreset(), -1);
  report.SetBreakPreset(2);  // ignored: breaks stay
  EXPECT_EQ(report.Break1(), 0);
  EXPECT_EQ(report.BreakPreset, 255);
}

TEST_F(ReportFixture, DefinitionLineIsWrittenFieldByField) {
  TReport report(planner.get());
  report.Title = "Weekly";
  report.SetReportType(conRTSUMMARY);
  report.IsQuickPrint = true;
  report.DateRangeType = conDRMONTH;
  report.ViewName = "Full planner";
  report.SetStartDate(45300.75);
  report.SetEndDate(45310);
  report.DatesToUse = conDUFIXEDDATE;
  report.UseDefaultFont = false;
  report.SymbolsKey = conSKPERCOPY;
  report.Font.setFamily("Times");
  report.Font.setPointSize(11);
  report.Font.setBold(true);
  report.SetPlannerLinesPerPage(12);
  report.SetPlannerWeeksPerPage(5);
  report.Orientation = conPOPORTRAIT;
  report.PrintInColour = false;
  report.Copies = 2;
  report.SetStatsIconsList("HOSK");
  report.SetCategoryToShow(1);
  report.DrawGridLines = false;
  report.SetBreak1(0);
  report.SetBreak2(1);
  // Trace: summary is type 8, start 45300.75 is written as the whole day 45300, preset 3 comes
  // from breaks 0 and 1, the flags carry CategoryToShow as a trailing "1", and the breaks are
  // written as category descriptions, empty when unused.
  EXPECT_EQ(report.GetReportData(0),
            Line({"Weekly", "8", "T", "3", "Full planner", "45300", "45310", "0", "F", "2", "Times", "11", "T", "F",
                  "3", "12", "5", "1", "F", "2", "HOSK", "YNYNNN1", "F", "Department", "Employee type", ""}));
  report.SetSelectionCriteria("N" + FieldDivider + "X" + FieldDivider + "Bea");
  EXPECT_EQ(report.GetReportData(1), "N" + FieldDivider + "X" + FieldDivider + "Bea");
  // Dates that follow the planner are written as 0.
  report.IsPlannerStartDate = true;
  report.IsPlannerEndDate = true;
  // Dates that follow the planner are written as 0 however they were last set.
  const QStringList f = report.GetReportData(0).split(FieldDivider);
  EXPECT_EQ(f[5], "0");
  EXPECT_EQ(f[6], "0");
}

TEST_F(ReportFixture, FreeTextsNeverBreakTheLine) {
  TReport report(planner.get());
  report.Title = "Split" + FieldDivider + "title\r\n";
  // The divider and the CR/LF are stripped from the title, so the line still splits into exactly
  // 26 fields.
  const QStringList f = report.GetReportData(0).split(FieldDivider);
  EXPECT_EQ(f.size(), 26);
  EXPECT_EQ(f[0], "Splittitle");
}

// Every report type survives the round trip; a symbols key is kept as a
// planner printout.
TEST_F(ReportFixture, DefinitionAndSelectionLinesRoundTripForEveryType) {
  const struct {
    std::uint8_t type, readBack;
  } types[] = {{0, 0}, {1, 0}, {2, 2}, {3, 3}, {7, 7}, {8, 8}};
  for (const auto& t : types) {
    TReport report(planner.get());
    report.Title = "Report " + QString::number(t.type);
    report.SetReportType(t.type);
    report.DateRangeType = conDRFIXED;
    report.DatesToUse = conDUFIXEDDATE;
    report.ViewName = "Full planner";
    report.SetStartDate(planner->ActiveStartDate() + 3);
    report.SetEndDate(planner->ActiveStartDate() + 10);
    report.Font.setFamily("Courier");
    report.Font.setPointSize(9);
    report.Font.setItalic(true);
    report.SymbolsKey = conSKONE;
    report.SetPlannerLinesPerPage(15);
    report.SetPlannerWeeksPerPage(2);
    report.Copies = 4;
    report.Orientation = conPOPORTRAIT;
    // The statistics icons and the category to show are read back for a
    // statistics report only.
    const bool stats = t.type == conRTSTATISTICS;
    if (stats) report.SetStatsIconsList("HOSK");
    report.SetStatsShowZero(true);
    report.SetStatsSortOrder(conSORESOURCE);
    report.SetCategoryToShow(stats ? 0 : -1);
    report.DrawGridLines = false;
    report.SetBreak1(1);
    report.SetSelectionCriteria("C" + FieldDivider + "X" + FieldDivider + "Department" + FieldDivider + "Sales");

    TReport copy(planner.get());
    ASSERT_TRUE(copy.SetReportData(0, report.GetReportData(0)));
    ASSERT_TRUE(copy.SetReportData(1, report.GetReportData(1)));
    EXPECT_EQ(copy.ReportType, t.readBack);
    EXPECT_EQ(copy.Title, report.Title);
    EXPECT_EQ(copy.DateRangeType, conDRFIXED);
    EXPECT_EQ(copy.StartDate(), report.StartDate());
    EXPECT_EQ(copy.EndDate(), report.EndDate());
    EXPECT_FALSE(copy.IsPlannerStartDate);
    EXPECT_EQ(copy.Font.family(), "Courier");
    EXPECT_EQ(copy.Font.pointSize(), 9);
    EXPECT_TRUE(copy.Font.italic());
    EXPECT_FALSE(copy.Font.bold());
    EXPECT_EQ(copy.SymbolsKey, conSKONE);
    EXPECT_EQ(copy.PlannerLinesPerPage(), 15);
    EXPECT_EQ(copy.PlannerWeeksPerPage(), 2);
    EXPECT_EQ(copy.Copies, 4);
    EXPECT_EQ(copy.Orientation, conPOPORTRAIT);
    EXPECT_FALSE(copy.DrawGridLines);
    EXPECT_EQ(copy.Break1(), 1);
    EXPECT_EQ(copy.BreakPreset, 1);
    // Only the first six letters are compared, because a non-statistics report keeps any stored
    // category suffix on its flags.
    EXPECT_EQ(copy.StatsFlags.left(6), "YYYNNR");
    EXPECT_EQ(copy.CategoryToShow(), stats ? 0 : -1);
    EXPECT_EQ(copy.StatsIcons, stats ? QStringList({"HO", "SK"}) : QStringList());
    EXPECT_EQ(copy.SelectionCriteria(), report.SelectionCriteria());
    // Written again, the line is the same (a symbols key as type 0).
    EXPECT_EQ(copy.GetReportData(0), report.GetReportData(0)) << int(t.type);
  }
}

// The older forms of the line: each stage reads what it holds and leaves the
// rest as the constructor set it.
TEST_F(ReportFixture, OlderLineFormsReadIntoTheSameDefinition) {
  // Dates are written as whole day numbers, here two and nine days after the active start.
  const QString s = QString::number(DayOf(planner->ActiveStartDate()) + 2);
  const QString e = QString::number(DayOf(planner->ActiveStartDate()) + 9);
  const QStringList head{"Old", "3", "F", "8", "Full planner", s, e, "0", "F", "2"};
  const QStringList page{"Courier New", "12.7", "T", "F", "0", "15", "6", "1", "F", "3"};
  const struct {
    const char* name;
    QStringList line;
    bool page, grid;
    int break1, break2;
  } stages[] = {
      {"10 fields", head, false, true, -1, -1},
      {"10 + grid", head + QStringList{"F"}, false, false, -1, -1},
      {"10 + grid + breaks", head + QStringList{"F", "employee TYPE", "Department"}, false, false, 1, 0},
      {"20 fields", head + page, true, true, -1, -1},
      // Only a grid flag fits after the page options: 22 fields are read as
      // the statistics stage.
      {"20 + grid", head + page + QStringList{"F"}, true, false, -1, -1},
      {"22 + grid + break", head + page + QStringList{"HO", "YNY", "F", "Department"}, true, false, 0, -1},
      {"22 fields", head + page + QStringList{"HO", "YNY"}, true, true, -1, -1},
      {"26 fields", head + page + QStringList{"HO", "YNYNNN-1", "F", "Department", "Employee type", ""}, true, false,
       0, 1},
  };
  for (const auto& st : stages) {
    SCOPED_TRACE(st.name);
    TReport report(planner.get());
    ASSERT_TRUE(report.SetReportData(0, Line(st.line)));
    EXPECT_EQ(report.Title, "Old");
    EXPECT_EQ(report.ReportType, 3);
    EXPECT_EQ(report.DateRangeType, conDRFIXED);
    EXPECT_EQ(report.SymbolsKey, conSKPERCOPY);
    // DayOf compares whole days, since the stored dates are day numbers.
    EXPECT_EQ(DayOf(report.StartDate()), s.toInt());
    EXPECT_EQ(DayOf(report.EndDate()), e.toInt());
    EXPECT_EQ(report.Font.family(), st.page ? "Courier New" : "Arial");
    EXPECT_EQ(report.Font.pointSize(), st.page ? 12 : 10);
    EXPECT_EQ(report.Font.bold(), st.page);
    EXPECT_EQ(report.PlannerLinesPerPage(), st.page ? 15 : 8);
    EXPECT_EQ(report.PlannerWeeksPerPage(), st.page ? 6 : 4);
    EXPECT_EQ(report.Orientation, st.page ? conPOPORTRAIT : conPOLANDSCAPE);
    EXPECT_EQ(report.Copies, st.page ? 3 : 1);
    EXPECT_EQ(report.DrawGridLines, st.grid);
    EXPECT_EQ(report.Break1(), st.break1);
    EXPECT_EQ(report.Break2(), st.break2);
    EXPECT_EQ(report.Break3(), -1);
  }
}

TEST_F(ReportFixture, PresetNoneKeepsNoBreaksUntilABreakIsNamed) {
  QStringList f = Head("P", 0) + Page();
  // Field 14 is the break preset; 255 stands for none.
  f[14] = "255";
  TReport report(planner.get());
  report.SetBreak1(0);
  // Reading the line clears the Break1 that was set before, because the preset says none.
  ASSERT_TRUE(report.SetReportData(0, Line(f)));
  EXPECT_EQ(report.Break1(), -1);
  EXPECT_FALSE(report.BreaksInUse);
  // A named break read after the preset wins: Department gives Break1 0 and preset 2.
  ASSERT_TRUE(report.SetReportData(0, Line(f + QStringList{"", "YNYNNN-1", "T", "Department"})));
  EXPECT_EQ(report.Break1(), 0);
  EXPECT_EQ(report.BreakPreset, 2);
}

TEST_F(ReportFixture, ZeroDatesFollowThePlanner) {
  TReport stats(planner.get());
  // For a statistics report (type 7), zero dates follow the planner's active dates.
  ASSERT_TRUE(stats.SetReportData(0, Line(Head("S", 7, 0, 0))));
  EXPECT_TRUE(stats.IsPlannerStartDate);
  EXPECT_TRUE(stats.IsPlannerEndDate);
  EXPECT_EQ(stats.StartDate(), planner->ActiveStartDate());
  EXPECT_EQ(stats.EndDate(), planner->ActiveEndDate());
  TReport printout(planner.get());
  // For a planner printout (type 0), zero dates follow the planner's full dates instead.
  ASSERT_TRUE(printout.SetReportData(0, Line(Head("P", 0, 0, 0))));
  EXPECT_TRUE(printout.IsPlannerStartDate);
  EXPECT_EQ(printout.StartDate(), planner->StartDate());
  EXPECT_EQ(printout.EndDate(), planner->EndDate());
}

TEST_F(ReportFixture, StatisticsFlagsOfOlderLinesAreUpgraded) {
  const struct {
    const char* stored;
    const char* flags;
    int category;
  } cases[] = {{"YNYYN", "NNNNNN", -1},    {"YNYNNN", "YNYNNN", -1},  {"YNYYNN", "YNYNNN", 0},
               {"NYNNYR", "NYNNNN", 1},    {"YYYNNF1", "YYYNNF", 1}, {"YYYNNF-1", "YYYNNF", -1},
               {"YYYNNF9", "YYYNNF", -1},  {"YYYNNFx", "YYYNNF", -1}, {"", "NNNNNN", -1}};
  for (const auto& c : cases) {
    TReport report(planner.get());
    ASSERT_TRUE(report.SetReportData(0, Line(Head("S", 7) + Page() + QStringList{"HOS", c.stored})));
    EXPECT_EQ(report.StatsFlags, c.flags) << c.stored;
    EXPECT_EQ(report.CategoryToShow(), c.category) << c.stored;
    EXPECT_EQ(report.StatsIcons, QStringList{"HO"});
  }
  // Other report types keep the flags as stored.
  TReport notes(planner.get());
  // For a notes report the stored flags are kept unchanged and the icons are not read.
  ASSERT_TRUE(notes.SetReportData(0, Line(Head("N", 2) + Page() + QStringList{"HOS", "YNY"})));
  EXPECT_EQ(notes.StatsFlags, "YNY");
  EXPECT_TRUE(notes.StatsIcons.isEmpty());
}

// Lines that cannot be read are refused and leave the report as it was;
// numbers out of range leave their default; nothing crashes.
TEST_F(ReportFixture, DamagedLinesAreRefusedOrGiveNeutralValues) {
  // Refused in turn: an empty line, nine fields, a non-number in a number field, a fractional
  // date, a bad font size, empty copies, and a type too large for its field.
  const QStringList refused[] = {
      {},
      {"only", "nine", "F", "8", "Full planner", "0", "0", "0", "F"},
      Head("Bad", 0).replaceInStrings("8", "eight"),
      [] { QStringList f = Head("Bad", 0); f[5] = "1.5"; return f; }(),
      [] { QStringList f = Head("Bad", 0) + Page(); f[11] = "big"; return f; }(),
      [] { QStringList f = Head("Bad", 0) + Page(); f[19] = ""; return f; }(),
      [] { QStringList f = Head("Bad", 0); f[1] = "99999999999999999999999"; return f; }(),
  };
  for (const QStringList& f : refused) {
    TReport report(planner.get());
    report.Title = "Kept";
    const QString before = report.GetReportData(0);
    EXPECT_FALSE(report.SetReportData(0, Line(f))) << Line(f).toStdString();
    // A refused line leaves every field as it was, so the written line is unchanged.
    EXPECT_EQ(report.GetReportData(0), before);
  }
  EXPECT_FALSE(TReport(planner.get()).SetReportData(0, ""));
  // Index 2 is not a line SetReportData reads.
  EXPECT_FALSE(TReport(planner.get()).SetReportData(2, Line(Head("x", 0))));

  // Out-of-range numbers: the defaults stay.
  QStringList f = {"Odd", "5", "X", "-3", "", "-45000", "99999999", "17", "F", "9", "Arial", "0", "F", "F",
                   "-9", "-2147483649", "2147483648", "7", "T", "0", "HO", "YNY", "F", "Nowhere", "", ""};
  TReport report(planner.get());
  ASSERT_TRUE(report.SetReportData(0, Line(f)));
  EXPECT_EQ(report.ReportType, 0);
  EXPECT_FALSE(report.IsQuickPrint);
  EXPECT_EQ(report.DateRangeType, conDRBYWEEKS);
  EXPECT_EQ(report.ViewName, "Current view");
  EXPECT_TRUE(report.IsPlannerStartDate);
  EXPECT_TRUE(report.IsPlannerEndDate);
  EXPECT_EQ(report.DatesToUse, conDUFIXEDDATE);
  EXPECT_EQ(report.SymbolsKey, conSKNONE);
  EXPECT_EQ(report.Font.pointSize(), 10);
  // The lines value below the int range still clamps to 3, and the weeks value above it to 8.
  EXPECT_EQ(report.PlannerLinesPerPage(), 3);
  EXPECT_EQ(report.PlannerWeeksPerPage(), 8);
  EXPECT_EQ(report.Orientation, conPOLANDSCAPE);
  EXPECT_EQ(report.Copies, 1);
  EXPECT_EQ(report.Break1(), -1);
  // Out-of-range dates fall back to following the planner, so they stay within its dates.
  EXPECT_GE(report.StartDate(), planner->StartDate());
  EXPECT_LE(report.EndDate(), planner->EndDate());
}

TEST_F(ReportFixture, OldFormatLines) {
  TReport report(planner.get());
  report.Title = "Old style";
  report.SetReportType(conRTNOTES);
  report.DateRangeType = conDRALL;
  report.DatesToUse = conDUCURRENTDATE;
  report.ViewName = "Full planner";
  report.SetStartDate(planner->ActiveStartDate());
  report.SetEndDate(planner->ActiveEndDate());
  // Fields 7 and 8 become "1" and "T": dates to use is the current date and the default font is
  // used.
  report.UseDefaultFont = true;
  // Dates that cover the planner are written as 0; the font is left out.
  EXPECT_EQ(report.GetReportDataOldFormat(0),
            Line({"Old style", "2", "F", "6", "Full planner", "0", "0", "1", "T", "0"}));
  // Fixed dates are always written, and without the default font the page
  // options follow, with the statistics fields cut to their old widths.
  report.DatesToUse = conDUFIXEDDATE;
  report.UseDefaultFont = false;
  report.Font.setFamily("Arial");
  report.Font.setPointSize(10);
  report.SetStatsIconsList("HOSK");
  report.StatsFlags = "YNYNNN";
  const QString s = QString::number(DayOf(planner->ActiveStartDate()));
  const QString e = QString::number(DayOf(planner->ActiveEndDate()));
  // Field 14 is the current break preset; lines and weeks are the defaults 8 and 4.
  EXPECT_EQ(report.GetReportDataOldFormat(0),
            Line({"Old style", "2", "F", "6", "Full planner", s, e, "0", "F", "0", "Arial", "10", "F", "F",
                  QString::number(report.BreakPreset), "8", "4", "2", "T", "1", "HO", "YNYNN"}));

  report.SetSelectionCriteria("N" + FieldDivider + "X" + FieldDivider + "Bea" + FieldDivider + "Cal");
  report.SetSelectedNameList("Bea" + FieldDivider + "Cal");
  // Index 1 gives the names of a name selection, while index 2 stays empty.
  EXPECT_EQ(report.GetReportDataOldFormat(1), "Bea" + FieldDivider + "Cal");
  EXPECT_EQ(report.GetReportDataOldFormat(2), "");
  report.SetSelectionCriteria("C" + FieldDivider + "X" + FieldDivider + "Department" + FieldDivider + "Sales" + FieldDivider + "Admin" + FieldDivider + "AND" + FieldDivider +
                              "Employee type" + FieldDivider + "All");
  EXPECT_EQ(report.GetReportDataOldFormat(1), "");
  // For a category selection, index 2 gives the Department values; indices 3 and 4 stay empty
  // because the employee type is "All".
  EXPECT_EQ(report.GetReportDataOldFormat(2), "Sales" + FieldDivider + "Admin");
  EXPECT_EQ(report.GetReportDataOldFormat(3), "");
  EXPECT_EQ(report.GetReportDataOldFormat(4), "");
}

TEST_F(ReportFixture, SplitSelectionCriteriaNeedsBothLists) {
  TReport report(planner.get());
  QString dept, emp;
  const struct {
    QString criteria, dept, emp;
  } cases[] = {
      {"C" + FieldDivider + "X" + FieldDivider + "Department" + FieldDivider + "Sales" + FieldDivider + "AND" + FieldDivider + "Employee type" + FieldDivider + "Full time", "Sales",
       "Full time"},
      {"C" + FieldDivider + "X" + FieldDivider + "Department" + FieldDivider + "All" + FieldDivider + "AND" + FieldDivider + "Employee type" + FieldDivider + "Part time" + FieldDivider + "Temp",
       "", "Part time" + FieldDivider + "Temp"},
      {"C" + FieldDivider + "X" + FieldDivider + "Department" + FieldDivider + "Sales", "", ""},
      {"C" + FieldDivider + "X" + FieldDivider + "Employee type" + FieldDivider + "Temp" + FieldDivider + "AND" + FieldDivider + "Department" + FieldDivider + "Sales", "", ""},
      {"N" + FieldDivider + "X" + FieldDivider + "Department" + FieldDivider + "AND" + FieldDivider + "x", "", ""},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    report.SetSelectionCriteria(c.criteria);
    report.SplitSelectionCriteria(dept, emp);
    EXPECT_EQ(dept, c.dept) << c.criteria.toStdString();
    EXPECT_EQ(emp, c.emp) << c.criteria.toStdString();
  }
}

TEST_F(ReportFixture, DateRangeTextUsesTheMediumDateForm) {
  TProg prog(*settings);
  // The date text is formatted through Prog, so it is pointed at a local program object and
  // cleared before that object goes out of scope.
  Prog = &prog;
  TReport report(planner.get());
  report.SetStartDate(D(2024, 1, 3));
  report.SetEndDate(D(2024, 3, 27));
  EXPECT_EQ(report.DateRangeText("Planner report"), "Planner report: Wed, 3 Jan 2024 - Wed, 27 Mar 2024");
  Prog = nullptr;
}
