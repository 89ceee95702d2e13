// The report builders on the fixture planner: the exact lines of the
// symbols key, notes, individual schedules, summary schedule and planner
// printout.
#include "Clock.h"
#include "PrintFixture.h"

namespace {

// Sets the clock to Mon, 5 Feb 2024 09:00, because the width of the notes date column is sized
// from the text of today's date, and a fixed clock keeps that width the same on every run.
class ReportBuildTest : public PrintFixture {
 protected:
  void SetUp() override {
    PrintFixture::SetUp();
    clock = std::make_unique<Clock::Fixed>(QDateTime(QDate(2024, 2, 5), QTime(9, 0)));
  }
  void TearDown() override {
    // Clears the clock before the base tear-down, which is the reverse of the order used in SetUp.
    clock.reset();
    PrintFixture::TearDown();
  }
  // A report of the type set up on the recorder, for the names and dates.
  TReport& Report(std::uint8_t type, const QStringList& names, TDateTime from, TDateTime to) {
    // NewReport starts the report in portrait with every resource selected; the given names then
    // replace that selection, and an empty list joins to an empty string.
    TReport& r = NewReport(type);
    r.SetSelectedName(names.join(FieldDivider));
    r.SetStartDate(from);
    r.SetEndDate(to);
    // Lays the page out on the recorder's fixed metrics, so UsableWidth is 4600 and every tab stop
    // checked below can be worked out by hand.
    r.SetUpPage(recorder);
    return r;
  }
  // A line of ten cells from its first cells.
  static QString L10(QStringList cells) {
    while (cells.size() < 10) cells << QString();
    // Pads the list to ten cells before joining, so {"a", "b"} gives "a", "b" and eight empty
    // cells separated by nine dividers, which is the shape every body line of a built report has.
    return cells.join(FieldDivider);
  }
  // Reads the default icon set that the fixture SetUp installs on the toolbar, by index.
  QString Code(int i) const { return planner->Toolbar().GetIcon(i).Code; }
  QString Desc(int i) const { return planner->Toolbar().GetIcon(i).Description; }

  std::unique_ptr<Clock::Fixed> clock;
};

TEST_F(ReportBuildTest, SymbolsKeyListsEveryIconButTheEraser) {
  TReport& r = Report(conRTSYMBOLSKEY, {"Ann"}, D(2024, 1, 3), D(2024, 1, 3));
  ASSERT_EQ(planner->Toolbar().Count(), 37);
  // Moving tab stops 2 to 9 out to the right edge gives the description column the whole width, so
  // no description wraps and each icon stays on exactly one line.
  for (std::size_t i = 2; i <= 9; ++i) r.TabStops[i] = r.UsableWidth;  // no description wraps
  r.BuildReport();
  EXPECT_FALSE(r.DrawGridLines);
  // The symbol column is two characters and one icon wide: 2 × 40 + 180 = 260.
  EXPECT_EQ(r.TabStops[1], 2 * 40 + 180);
  // One heading line, then 36 icon rows for indices 0 to 35, then the two fixed rows for "--" and
  // "@@".
  ASSERT_EQ(r.Lines.size(), 1 + 38);
  EXPECT_EQ(r.Lines[0], "###Symbols Key");
  for (int i = 0; i < 36; ++i) EXPECT_EQ(r.Lines[i + 1], L10({"#" + Code(i) + "#", Desc(i)}));
  EXPECT_EQ(r.Lines[37], L10({"#--#", "Resource not available"}));
  EXPECT_EQ(r.Lines[38], L10({"#@@#", "Unknown symbol"}));
  EXPECT_EQ(r.SubHeading1, "Symbols Key");
  EXPECT_EQ(r.PageCount(), 1);
}

TEST_F(ReportBuildTest, NotesOfEveryResourceButNotBlankOnes) {
  CellOf(0, 0, D(2024, 1, 3)).Symbol = Code(1);
  CellOf(0, 0, D(2024, 1, 3)).Note = "Call Bob";
  CellOf(3, 1, D(2024, 1, 4)).Note = "   ";
  CellOf(4, 0, D(2024, 1, 3)).Note = " Visit";
  TReport& r = Report(conRTNOTES, {"Ann"}, D(2024, 1, 1), D(2024, 1, 31));
  r.BuildReport();
  // Each note takes two lines: a "+" row with date, period, name and symbol text, then a "-" row
  // with the note in the fourth cell. The note made only of spaces on Dan's cell gives no lines,
  // while " Visit" keeps its leading space and shows the empty symbol "#  #".
  EXPECT_EQ(r.Lines, (QStringList{L10({"+Wed, 3 Jan 2024", "AM", "Ann", "#" + Code(1) + "#" + Desc(1)}),
                                  L10({"-", "", "", "Call Bob"}), L10({"+Wed, 3 Jan 2024", "AM", "Eve", "#  #"}),
                                  L10({"-", "", "", " Visit"})}));
  EXPECT_EQ(r.SubHeading1, "Notes: Mon, 1 Jan 2024 - Wed, 31 Jan 2024");
  // The date column: today's date "Mon, 5 Feb 2024" and four characters.
  EXPECT_EQ(r.TabStops[1], 15 * 40 + 160);
  // The period column is "AM" or "PM", two characters at 40 each (80), plus a gap of 80.
  EXPECT_EQ(r.TabStops[2], r.TabStops[1] + 80 + 80);
  // The name column fits the three-character names, 3 × 40 = 120, plus the same gap of 80.
  EXPECT_EQ(r.TabStops[3], r.TabStops[2] + 120 + 80);
  EXPECT_EQ(r.TabStops[4], r.UsableWidth);
}

TEST_F(ReportBuildTest, SchedulesOfResourcesAndOfNamesNoResourceHas) {
  CellOf(0, 0, D(2024, 1, 3)).Symbol = "--";
  CellOf(0, 1, D(2024, 1, 3)).Symbol = Code(2);
  CellOf(0, 1, D(2024, 1, 3)).Note = "late";
  TReport& r = Report(conRTSCHEDULE, {"Ann", "Zed"}, D(2024, 1, 3), D(2024, 1, 4));
  r.BuildReport();
  const QString range = ": Wed, 3 Jan 2024 - Thu, 4 Jan 2024";
  // The "--" symbol is printed with "[Not available]" in a schedule. A day's first period row
  // carries "+" and the date, later period rows leave that cell empty, and a note follows its row
  // as a "-" line.
  EXPECT_EQ(r.Lines, (QStringList{"###Schedule for Ann" + range, L10({"+Wed, 3 Jan 2024", "AM", "#--#[Not available]"}),
                                  L10({"", "PM", "#" + Code(2) + "#" + Desc(2)}), L10({"-", "", "late"}),
                                  L10({"+Thu, 4 Jan 2024", "AM"}), L10({"", "PM"}), "###Schedule for Zed" + range}));
  // Zed's section has no rows, so no page of its own.
  EXPECT_EQ(r.PageCount(), 1);
}

TEST_F(ReportBuildTest, SummaryScheduleLineStarts) {
  CellOf(0, 0, D(2024, 1, 3)).Symbol = Code(3);
  CellOf(0, 0, D(2024, 1, 3)).Note = "n1";
  CellOf(1, 1, D(2024, 1, 3)).Symbol = "--";
  TReport& r = Report(conRTSUMMARY, {"Ann", "Bea", "Zed"}, D(2024, 1, 3), D(2024, 1, 3));
  r.BuildReport();
  // Trace: on 3 Jan in AM, Ann opens the date with her symbol and note, and Bea follows as a "-"
  // row with her name only. In PM, Ann starts the period without "+" because the date is
  // unchanged, and Bea's "--" is shown bare, without the "[Not available]" text a schedule adds.
  // Zed, whom no resource matches, gives no row.
  EXPECT_EQ(r.Lines, (QStringList{L10({"+Wed, 3 Jan 2024", "AM", "Ann", "#" + Code(3) + "#" + Desc(3)}),
                                  L10({"-", "", "", "n1"}), L10({"-", "", "Bea"}), L10({"", "PM", "Ann"}),
                                  L10({"-", "", "Bea", "#--#"})}));
  EXPECT_EQ(r.SubHeading1, "Summary schedule: Wed, 3 Jan 2024 - Wed, 3 Jan 2024");
  EXPECT_EQ(r.TabStops[3], r.TabStops[2] + 120 + 80);
}

TEST_F(ReportBuildTest, NothingSelectedBuildsNothing) {
  for (const std::uint8_t type : {conRTSCHEDULE, conRTSUMMARY, conRTPLANNER}) {
    TReport& r = Report(type, {}, D(2024, 1, 3), D(2024, 1, 4));
    // Empties both the name text and the name list, so each report type sees no names at all.
    r.SetSelectedName(QString());
    r.SelectedNames.clear();
    r.BuildReport();
    EXPECT_TRUE(r.Lines.isEmpty()) << int(type);
  }
}

TEST_F(ReportBuildTest, ADayTheGridDoesNotShowHasNoCell) {
  // Five-day weeks from Monday: Saturday and Sunday are no day columns.
  planner->SetDates(D(2024, 1, 1), D(2024, 1, 31), 1, 5, conPSSTANDARD);
  // The shifts are rebuilt with five day columns a week to match the new dates; otherwise CellOf
  // would index a seven-day layout.
  for (int i = 0; i < planner->ResourceCount(); ++i)
    planner->Resource(i)->CreateShifts(2, 5, static_cast<std::uint16_t>(planner->Weeks()));
  CellOf(0, 0, D(2024, 1, 5)).Note = "Friday";
  CellOf(0, 0, D(2024, 1, 8)).Note = "Monday";
  CellOf(0, 0, D(2024, 1, 8)).Symbol = Code(1);
  TReport& notes = Report(conRTNOTES, {"Ann"}, D(2024, 1, 5), D(2024, 1, 8));
  notes.BuildReport();
  EXPECT_EQ(notes.Lines, (QStringList{L10({"+Fri, 5 Jan 2024", "AM", "Ann", "#  #"}), L10({"-", "", "", "Friday"}),
                                      L10({"+Mon, 8 Jan 2024", "AM", "Ann", "#" + Code(1) + "#" + Desc(1)}),
                                      L10({"-", "", "", "Monday"})}));
  // Saturday and Sunday still get a date row and a period row each, but they carry no cell
  // content; mid(1) drops the schedule heading.
  TReport& schedule = Report(conRTSCHEDULE, {"Ann"}, D(2024, 1, 6), D(2024, 1, 7));
  schedule.BuildReport();
  EXPECT_EQ(schedule.Lines.mid(1), (QStringList{L10({"+Sat, 6 Jan 2024", "AM"}), L10({"", "PM"}),
                                                L10({"+Sun, 7 Jan 2024", "AM"}), L10({"", "PM"})}));
}

// The planner printout of a week a page, three resources of two time
// periods a page.
class PlannerPrintoutTest : public ReportBuildTest {
 protected:
  TReport& Printout(TDateTime from, TDateTime to) {
    TReport& r = Report(conRTPLANNER, {"All"}, from, to);
    r.SetPlannerWeeksPerPage(1);
    // Three lines a page means three resources a page, each resource shown as one row per time
    // period.
    r.SetPlannerLinesPerPage(3);
    return r;
  }
  static QString Row(const QString& name, const QStringList& codes) {
    // Codes follow one another with no divider, each wrapped in "#": Row("Ann", {"X", "  "}) gives
    // "Ann", a divider, then "#X##  #".
    QString row = name + FieldDivider;
    for (const QString& c : codes) row += "#" + c + "#";
    return row;
  }
  // Starts with a divider, so the name cell of a heading line stays empty.
  static QString Cells(const QStringList& cells) { return FieldDivider + cells.join(FieldDivider); }
};

TEST_F(PlannerPrintoutTest, TenDaysOfSevenDayWeeksMakeTwoBlocks) {
  settings->SetShowDayHeadings(1);
  CellOf(0, 0, D(2024, 1, 2)).Symbol = Code(4);
  CellOf(4, 1, D(2024, 1, 10)).Symbol = "--";
  TReport& r = Printout(D(2024, 1, 1), D(2024, 1, 10));
  r.BuildReport();
  // An empty cell prints as two spaces between its "#" marks.
  const QStringList blank7(7, "  "), blank3(3, "  ");
  QStringList ann = blank7;
  ann[1] = Code(4);
  QStringList evePm = blank3;
  evePm[2] = "--";
  const QString week1 = Cells({"1 Jan 2024"}), days1 = Cells({"1", "2", "3", "4", "5", "6", "7"});
  const QString week2 = Cells({"8 Jan 2024"}), days2 = Cells({"8", "9", "10"});
  // Every page opens with "###", an empty group heading, the week's start date and the day
  // numbers, then the rows of at most three resources.
  const QStringList expected{
      "###", "", week1, days1, Row("Ann", ann), Row("", blank7), Row("Bea", blank7), Row("", blank7), Row("Cal", blank7),
      Row("", blank7),
      // The seventh row starts a page that repeats the headings.
      "###", "", week1, days1, Row("Dan", blank7), Row("", blank7), Row("Eve", blank7), Row("", blank7),
      // The second block shows three days.
      "###", "", week2, days2, Row("Ann", blank3), Row("", blank3), Row("Bea", blank3), Row("", blank3),
      Row("Cal", blank3), Row("", blank3),
      "###", "", week2, days2, Row("Dan", blank3), Row("", blank3), Row("Eve", blank3), Row("", evePm)};
  EXPECT_EQ(r.Lines, expected);
  // Two blocks of five resources, at three a page, make 2 × 2 = 4 pages.
  EXPECT_EQ(r.PageCount(), 4);
  EXPECT_EQ(r.SubHeading1, "Planner printout: Mon, 1 Jan 2024 - Wed, 10 Jan 2024");
}

TEST_F(PlannerPrintoutTest, DayLettersAndAFullLastPageAddNoEmptyPage) {
  settings->SetShowDayHeadings(2);
  planner->DeleteResource(4, false);  // four resources: two full pages
  TReport& r = Printout(D(2024, 1, 1), D(2024, 1, 7));
  r.SetPlannerLinesPerPage(2);
  r.BuildReport();
  EXPECT_EQ(r.PageCount(), 2);
  // Each of the two pages holds 4 heading lines plus 2 resources × 2 periods = 8 lines.
  ASSERT_EQ(r.Lines.size(), 2 * (4 + 4));
  EXPECT_EQ(r.Lines[3], Cells({"M", "T", "W", "T", "F", "S", "S"}));
  EXPECT_EQ(r.Lines.last(), Row("", QStringList(7, "  ")));
}

TEST_F(PlannerPrintoutTest, ABreakCategoryStartsAPagePerGroup) {
  TReport& r = Printout(D(2024, 1, 1), D(2024, 1, 14));
  r.SetBreak1(planner->CategoryIndexByDesc("Department"));
  r.BuildReport();
  // By department as text: Admin (Bea, Eve), Sales (Ann, Cal), then none
  // (Dan: the empty value sorts after the divider); each group on a page of
  // its own, and the second week starts again with the first group.
  QStringList headings, names;
  // Collects the line after each "###" as a group heading. A name is taken from the first cell of
  // any other line that neither starts with a divider nor follows "###", which skips headings,
  // date lines and second-period rows.
  for (qsizetype i = 0; i < r.Lines.size(); ++i) {
    if (r.Lines[i] == "###") headings << r.Lines[i + 1];
    else if (!r.Lines[i].startsWith(FieldDivider) && i > 0 && r.Lines[i - 1] != "###") names << r.Lines[i].section(FieldDivider, 0, 0);
  }
  const QStringList groups{"Department=Admin", "Department=Sales", "Department="};
  EXPECT_EQ(headings, groups + groups);
  // Three groups in each of two weeks make six pages, since no group holds more than the three
  // resources a page takes.
  EXPECT_EQ(r.PageCount(), 6);
  const QStringList order{"Bea", "Eve", "Ann", "Cal", "Dan"};
  EXPECT_EQ(names, order + order);
}

}  // namespace
