/*
 * Tests the planner's date grid. SetDates turns an active range, a week start day, a days-per-week
 * count and a style into displayed start and end dates, a week count and day columns, and
 * ColumnForDate, DateForCol and DateForWeek convert between dates and columns. Other tests cover
 * clamping setters, availability from a resource's start and finish dates, scroll limits and the
 * reset of dates under a fixed Clock. They also cover title text, cell shading, email permission
 * and the DataList round trip. Day numbers run from 1 for Monday to 7 for Sunday, as the cases use
 * them.
 */
#include <gtest/gtest.h>

#include "Clock.h"
#include "PlannerTestSupport.h"

namespace {

// One SetDates call, with the displayed start, end and week count it must give.
struct DateCase {
  const char* name;
  TDateTime first, last;
  int startDay, daysInWeek;
  EnumPlannerStyle style;
  TDateTime start, end;
  int weeks;
};

}  // namespace

TEST(PlannerDates, DisplayedDatesForEveryStyle) {
  // In a trace of "5-day standard", the grid starts Monday 25 December and runs six weeks, ending
  // 25 December + 7 × 5 + 5 − 1, which is Friday 2 February. For 2024 in Sunday weeks, week 54
  // starts 24 December 2023 + 7 × 53, which is 29 December 2024, so the grid ends Saturday 4
  // January 2025.
  const DateCase cases[] = {
      // Monday to Sunday, whole weeks.
      {"7-day standard", D(2024, 1, 1), D(2024, 1, 28), 1, 7, conPSSTANDARD, D(2024, 1, 1), D(2024, 1, 28), 4},
      {"7-day calendar", D(2024, 1, 1), D(2024, 1, 28), 1, 7, conPSCALENDAR, D(2023, 12, 25), D(2024, 2, 4), 6},
      {"7-day fixed", D(2024, 1, 1), D(2024, 1, 28), 1, 7, conPSFIXEDDATE, D(2023, 12, 25), D(2024, 2, 4), 6},
      // Five-day weeks from a Wednesday to a Friday: a whole extra week first.
      {"5-day standard", D(2024, 1, 3), D(2024, 2, 2), 1, 5, conPSSTANDARD, D(2023, 12, 25), D(2024, 2, 2), 6},
      {"5-day calendar", D(2024, 1, 3), D(2024, 2, 2), 1, 5, conPSCALENDAR, D(2023, 12, 25), D(2024, 2, 9), 7},
      {"5-day fixed", D(2024, 1, 3), D(2024, 2, 2), 1, 5, conPSFIXEDDATE, D(2023, 12, 25), D(2024, 2, 9), 7},
      // An active end in mid-week: the end is the last displayed date.
      {"5-day mid-week end", D(2024, 1, 1), D(2024, 1, 24), 1, 5, conPSSTANDARD, D(2024, 1, 1), D(2024, 2, 2), 5},
      // Weeks from Sunday, ending on a Monday: the grid reaches that Monday.
      {"Sunday weeks to a Monday", D(2024, 1, 7), D(2024, 1, 29), 7, 7, conPSSTANDARD, D(2024, 1, 7), D(2024, 2, 3), 4},
      // The whole of 2024 in Sunday weeks, for every style.
      {"2024 standard", D(2024, 1, 1), D(2024, 12, 31), 7, 7, conPSSTANDARD, D(2023, 12, 24), D(2025, 1, 4), 54},
      {"2024 calendar", D(2024, 1, 1), D(2024, 12, 31), 7, 7, conPSCALENDAR, D(2023, 12, 24), D(2025, 1, 4), 54},
      {"2024 fixed", D(2024, 1, 1), D(2024, 12, 31), 7, 7, conPSFIXEDDATE, D(2023, 12, 24), D(2025, 1, 4), 54},
  };
  for (const auto& c : cases) {
    TTestPlanner p;
    p.SetDates(c.first, c.last, c.startDay, c.daysInWeek, c.style);
    EXPECT_EQ(p.StartDate(), c.start) << c.name;
    EXPECT_EQ(p.EndDate(), c.end) << c.name;
    EXPECT_EQ(p.Weeks(), c.weeks) << c.name;
    // The last displayed date is the last day column's date.
    EXPECT_EQ(p.DateForCol(p.DayColumnCount() - 1), p.EndDate()) << c.name;
    // DateForWeek counts from 0, so week 1 begins seven days after StartDate.
    EXPECT_EQ(p.DateForWeek(1), p.StartDate() + 7) << c.name;
  }
}

TEST(PlannerDates, GridAlwaysReachesTheActiveEndDate) {
  // Sunday weeks over the whole of 2024: 31 December 2024 is a Tuesday in a
  // week the end-of-range formula alone would leave out.
  TTestPlanner p;
  p.SetDates(D(2024, 1, 1), D(2024, 12, 31), 7, 7, conPSSTANDARD);
  p.AddPlain("Ann");
  const int column = p.ColumnForDate(D(2024, 12, 31));
  ASSERT_LT(column, p.DayColumnCount());
  EXPECT_EQ(p.DateForCol(column), D(2024, 12, 31));
  // Ann's cells inside the active range read "  " and those outside it read "--", so the first and
  // last active days sit beside "--" cells.
  EXPECT_TRUE(p.ColumnSymbol(column).Symbol == "  ");
  EXPECT_TRUE(p.ColumnSymbol(column + 1).Symbol == "--");
  EXPECT_TRUE(p.ColumnSymbol(p.ColumnForDate(D(2024, 1, 1))).Symbol == "  ");
  EXPECT_TRUE(p.ColumnSymbol(p.ColumnForDate(D(2024, 1, 1)) - 1).Symbol == "--");

  // Every start day, week length, style and end weekday.
  for (int startDay = 1; startDay <= 7; ++startDay)
    for (int days = 4; days <= 7; ++days)
      for (int style = 0; style <= 2; ++style)
        for (int endOffset = 0; endOffset < 7; ++endOffset) {
          // For every combination the grid must start on or before the active start, its last week
          // must reach past the active end, and EndDate must fit the week arithmetic; endOffset
          // walks the active end through each weekday.
          TTestPlanner q;
          q.SetDates(D(2024, 3, 6), D(2024, 5, 1) + endOffset, startDay, days, static_cast<EnumPlannerStyle>(style));
          EXPECT_LE(q.DateForCol(0), q.ActiveStartDate());
          const TDateTime lastWeekStart = q.DateForWeek(q.Weeks() - 1);
          EXPECT_GT(lastWeekStart + 7, q.ActiveEndDate()) << startDay << " " << days << " " << style;
          EXPECT_EQ(q.EndDate(), q.StartDate() + 7 * (q.Weeks() - 1) + days - 1);
        }
}

TEST(PlannerDates, ColumnForDateStaysOnTheGrid) {
  TTestPlanner p;
  p.SetDates(D(2024, 1, 3), D(2024, 2, 2), 1, 5, conPSSTANDARD);  // Mondays to Fridays from 25 Dec 2023
  EXPECT_EQ(p.ColumnForDate(D(2024, 1, 1)), 0) << "no resources: always column 0";
  p.AddPlain("Ann");
  // A Saturday gives the first column of the following week.
  EXPECT_EQ(p.ColumnForDate(D(2023, 12, 30)), 5);
  EXPECT_EQ(p.DateForCol(5), D(2024, 1, 1));
  EXPECT_EQ(p.ColumnForDate(D(2023, 12, 31)), 5);
  // Dates before the grid clamp to column 0.
  EXPECT_EQ(p.ColumnForDate(D(2023, 12, 1)), 0);
  // A time of day on the last date still maps to the last column.
  EXPECT_EQ(p.ColumnForDate(D(2024, 2, 2) + 0.5), p.DayColumnCount() - 1);
  // The weekend after the last week, and far beyond, stay on the last column.
  EXPECT_EQ(p.ColumnForDate(D(2024, 2, 3)), p.DayColumnCount() - 1);
  EXPECT_EQ(p.ColumnForDate(D(2030, 1, 1)), p.DayColumnCount() - 1);

  // The sweep runs from three days before the grid to ten days after it: every date lands inside
  // the columns, and each shown weekday on the grid maps back to itself.
  for (TDateTime d = p.StartDate() - 3; d <= p.EndDate() + 10; d += 1) {
    const int c = p.ColumnForDate(d);
    ASSERT_GE(c, 0);
    ASSERT_LT(c, p.DayColumnCount());
    if (d >= p.StartDate() && d <= p.EndDate() && (DayOf(d) - DayOf(p.StartDate())) % 7 < 5) {
      EXPECT_EQ(p.DateForCol(c), d);
    }
  }
}

TEST(PlannerDates, FirstDayOfWeekAndWorkingDays) {
  TTestPlanner p;
  p.SetDates(D(2024, 1, 7), D(2024, 2, 3), 7, 7, conPSSTANDARD);  // Sunday weeks
  // FirstDayOfWeek drops the time of day and steps back to the week's start day, so Wednesday 10
  // January gives Sunday 7 January and a Sunday gives itself.
  EXPECT_EQ(p.FirstDayOfWeek(D(2024, 1, 10) + 0.3), D(2024, 1, 7));
  EXPECT_EQ(p.FirstDayOfWeek(D(2024, 1, 14)), D(2024, 1, 14));
  // DateIsOnPlanner includes all of the last day, fractions included, and excludes the days just
  // outside StartDate and EndDate.
  EXPECT_TRUE(p.DateIsOnPlanner(D(2024, 2, 3) + 0.9));
  EXPECT_FALSE(p.DateIsOnPlanner(D(2024, 2, 4)));
  EXPECT_FALSE(p.DateIsOnPlanner(D(2024, 1, 6)));
  // IsWorkingDay takes a day number: here 1 is working and 6 is not, and numbers outside 1 to 7
  // give false.
  EXPECT_TRUE(p.IsWorkingDay(1));
  EXPECT_FALSE(p.IsWorkingDay(6));
  EXPECT_FALSE(p.IsWorkingDay(0));
  EXPECT_FALSE(p.IsWorkingDay(8));
  // Shading is on because the seven-day grid shows non-working days, and it turns off once only
  // Monday to Friday are shown.
  EXPECT_TRUE(p.ShadeNonWorkingDays());
  p.SetDates(D(2024, 1, 1), D(2024, 1, 28), 1, 5, conPSSTANDARD);  // Monday to Friday all working
  EXPECT_FALSE(p.ShadeNonWorkingDays());
}

TEST(PlannerDates, SettersClamp) {
  TPlanner p;
  // Each input goes to all four setters. Weeks clamp to 4 to 150 and days in the week to 4 to 7. A
  // start day outside 1 to 7 becomes 1. A style number that names no style becomes conPSSTANDARD,
  // while 1 and 2 give calendar and fixed.
  const struct {
    int in, weeks, days, startDay, style;
  } cases[] = {
      {200, 150, 7, 1, conPSSTANDARD}, {2, 4, 4, 2, conPSFIXEDDATE}, {3, 4, 4, 3, conPSSTANDARD},
      {0, 4, 4, 1, conPSSTANDARD},     {5, 5, 5, 5, conPSSTANDARD}, {-1, 4, 4, 1, conPSSTANDARD},
      {7, 7, 7, 7, conPSSTANDARD},     {8, 8, 7, 1, conPSSTANDARD}, {1, 4, 4, 1, conPSCALENDAR},
  };
  for (const auto& c : cases) {
    p.SetWeeks(c.in);
    p.SetDaysInWeek(c.in);
    p.SetStartDay(c.in);
    p.SetStyle(c.in);
    EXPECT_EQ(p.Weeks(), c.weeks) << c.in;
    EXPECT_EQ(p.DaysInWeek(), c.days) << c.in;
    EXPECT_EQ(p.StartDay(), c.startDay) << c.in;
    EXPECT_EQ(p.Style(), c.style) << c.in;
  }
}

TEST(PlannerDates, NotAvailableFromStartAndFinish) {
  const TDateTime m1 = D(2024, 3, 1), m10 = D(2024, 3, 10);
  // A start or finish of 0 means unset. With start before finish, a date is available from the
  // start day through the whole finish day, as m10 + 0.5 shows. With start on or after finish,
  // only the days after the finish day and before the start day are unavailable, so with both at
  // m10 even 2020 is available.
  const struct {
    TDateTime start, finish, date;
    bool available;
  } cases[] = {
      {0, 0, m1, true},         {0, m10, m10, true},          {0, m10, m10 + 1, false},
      {m10, 0, m10 - 1, false}, {m10, 0, m10, true},          {m1, m10, m1 - 1, false},
      {m1, m10, m1, true},      {m1, m10, m10 + 0.5, true},   {m1, m10, m10 + 1, false},
      {m10, m1, m1, true},      {m10, m1, m1 + 1, false},     {m10, m1, m10 - 1, false},
      {m10, m1, m10, true},     {m10, m1, D(2024, 4, 1), true}, {m10, m10, D(2020, 1, 1), true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TPlanner::IsAvailable(c.start, c.finish, c.date), c.available)
        << c.start << " " << c.finish << " " << c.date;

  TTestPlanner p;
  p.SetShiftCount(2);
  p.SetDates(D(2024, 2, 26), D(2024, 3, 24), 1, 7, conPSSTANDARD);
  // Ann starts on 10 March and finishes on 1 March, so only the days between them are unavailable.
  TResource& r = p.AddPlain("Ann", m10, m1);
  // Seeded cells: an HO inside the gap and a stray "--" on the finish day.
  r.GetShift(1).Cells[p.ColumnForDate(D(2024, 3, 5))].Symbol = "HO";
  r.GetShift(0).Cells[p.ColumnForDate(m1)].Symbol = "--";
  // The update rewrites the cells in every shift: days in the gap become "--", overwriting HO, and
  // the "--" outside the gap is cleared.
  p.UpdateNotAvailable(0);
  for (int c = 0; c < p.DayColumnCount(); ++c) {
    const TDateTime date = p.DateForCol(c);
    const bool gone = date > m1 && date < m10;
    EXPECT_EQ(r.GetShift(0).Cells[c].Symbol == "--", gone) << c;
    EXPECT_EQ(r.GetShift(1).Cells[c].Symbol == "--", gone) << c;
  }
  EXPECT_EQ(p.EntireColumnSymbol(p.ColumnForDate(D(2024, 3, 5)), 1), "--");
  EXPECT_EQ(p.EntireColumnSymbol(p.ColumnForDate(m10), 1), "  ");
  // A column off the grid gives "--".
  EXPECT_EQ(p.EntireColumnSymbol(-1, 0), "--");
}

TEST(PlannerDates, ScrollLimitsAndHomeColumn) {
  // Clock::Fixed pins the current time to Wednesday 17 January 2024 for this scope, which makes
  // HomeCol predictable.
  Clock::Fixed at(QDateTime(QDate(2024, 1, 17), QTime(9, 0)));
  TTestPlanner p;
  p.SetShiftCount(2);
  p.SetDates(D(2024, 1, 1), D(2024, 3, 31), 1, 7, conPSSTANDARD);  // 13 weeks, 91 columns
  for (int i = 0; i < 5; ++i) p.AddPlain(QString("R%1").arg(i));
  p.SetUpMaxColAndRow();
  EXPECT_EQ(p.MaxCol(), 0) << "nothing computed without a grid";
  p.SetGridVisibleSize(20, 3);
  EXPECT_EQ(p.MaxCol(), 70);  // 91 - 20 - 1 = 70, a week start
  EXPECT_EQ(p.MaxRow(), 6);   // 10 - 3 = 7, down to a resource start
  // Today is column 16, counted from 1 January, and HomeCol backs up to the start of its week,
  // column 14.
  EXPECT_EQ(p.HomeCol(), 14);
  // When the visible area holds all 91 columns and 10 rows, both limits and the home column are 0.
  p.SetGridVisibleSize(200, 30);
  EXPECT_EQ(p.MaxCol(), 0);
  EXPECT_EQ(p.MaxRow(), 0);
  EXPECT_EQ(p.HomeCol(), 0);
}

TEST(PlannerDates, ResetDatesMovesWholeWeeksUntilTodayIsInTheFirst) {
  // Today is Wednesday 14 February, so the active range moves by six whole weeks (42 days) until
  // its first week, from Monday 12 February, contains today, and its four-week length is kept.
  Clock::Fixed at(QDateTime(QDate(2024, 2, 14), QTime(12, 0)));
  TTestPlanner p;
  p.SetDates(D(2024, 1, 1), D(2024, 1, 28), 1, 7, conPSSTANDARD);
  TResource& r = p.AddPlain("Ann", D(2024, 1, 5), 0);
  r.GetShift(0).Cells[10].Symbol = "HO";
  p.ResetDates();
  EXPECT_EQ(p.ActiveStartDate(), D(2024, 2, 12));
  EXPECT_EQ(p.ActiveEndDate(), D(2024, 3, 10));
  EXPECT_EQ(p.StartDate(), D(2024, 2, 12));
  EXPECT_EQ(p.Weeks(), 4);
  // Ann's start moves by the same 42 days, from 5 January to 16 February, while an unset finish of
  // 0 stays 0; cells keep their column positions, so HO stays in column 10.
  EXPECT_EQ(r.Start(), D(2024, 2, 16));
  EXPECT_EQ(r.Finish(), 0);
  EXPECT_EQ(QString(r.GetShift(0).Cells[10].Symbol), "HO");
  EXPECT_EQ(QString(r.GetShift(0).Cells[3].Symbol), "--");  // before the moved start
  EXPECT_EQ(QString(r.GetShift(0).Cells[4].Symbol), "  ");
}

TEST(PlannerTitles, TitleToDisplay) {
  TRecordingEnvironment env;
  // Temp names the program's temporary file, and a planner whose path equals it counts as unsaved.
  env.Temp = "/tmp/kv4abc.tmp";
  TTestPlanner p;
  p.SetDates(D(2024, 12, 2), D(2025, 1, 26), 1, 7, conPSSTANDARD);
  p.SetTitle2("Second");
  const struct {
    EnumTitleBar bar;
    QString title1, path;
    int week;
    QString shown;
  } cases[] = {
      {conTBNAME1, "", "", 0, "Second"},
      {conTBNAME1, "First", "", 0, "First"},
      {conTBNAME2, "First", "", 0, "Second"},
      {conTBFILE, "", "", 0, "[Unsaved]"},
      {conTBFILE, "", "/tmp/kv4abc.tmp", 0, "[Unsaved]"},
      {conTBFILE, "", "/home/Ann/Plan.kvf", 0, "/home/Ann/Plan.kvf"},
      {conTBYEAR, "", "", 0, "2024"},
      {conTBYEAR, "", "", 5, "2025"},
      {conTBNONE, "First", "/x.kvf", 0, ""},
  };
  // conTBNAME1 falls back to Title2 when Title1 is empty, and conTBFILE shows "[Unsaved]" for no
  // path or for the temporary file. conTBYEAR follows the current date column: 0 gives 2024 and 5
  // gives 2025 from a 2 December 2024 start. conTBNONE shows nothing.
  for (const auto& c : cases) {
    p.SetTitleBar(c.bar);
    EXPECT_EQ(p.TitleBar(), c.bar);
    p.SetTitle1(c.title1);
    p.SetFilePath(c.path);
    p.SetCurrentDateCol(c.week);
    EXPECT_EQ(p.TitleToDisplay(), c.shown) << c.bar;
  }
  p.SetTitle1("");
  p.SetTitle2("");
  p.SetTitleBar(conTBNAME2);
  EXPECT_EQ(p.TitleToDisplay(), "");
}

TEST(PlannerColours, CellColourShadesDaysAndResources) {
  TRecordingEnvironment env;
  const QColor red(255, 0, 0), blue(0, 0, 255), white(255, 255, 255);
  // Vertical colours the non-working day columns and Horizontal the rows of every second resource,
  // and white is the plain colour.
  env.Vertical = red;
  env.Horizontal = blue;
  TTestPlanner p;
  p.SetShiftCount(2);
  // Monday weeks, Monday to Friday working: weekends shaded.
  p.SetDates(D(2024, 1, 1), D(2024, 1, 28), 1, 7, conPSSTANDARD);
  EXPECT_EQ(p.CellColour(0, 0), white);
  EXPECT_EQ(p.CellColour(5, 0), red);
  EXPECT_EQ(p.CellColour(13, 1), red);
  EXPECT_EQ(p.CellColour(7, 1), white);
  EXPECT_EQ(p.CellColour(0, 2), blue);  // rows 2 and 3 are the second resource
  // Where both apply the resource band wins, so a weekend cell of the second resource is blue,
  // while row 4, the third resource, shows red.
  EXPECT_EQ(p.CellColour(5, 3), blue);
  EXPECT_EQ(p.CellColour(5, 4), red);

  // Tuesday to Saturday weeks: the fifth column is a Saturday.
  p.SetDates(D(2024, 1, 2), D(2024, 1, 27), 2, 5, conPSSTANDARD);
  EXPECT_EQ(p.CellColour(3, 0), white);
  // Column 4 is Saturday 6 January and column 9 the next Saturday, while column 5 starts the next
  // week on a Tuesday.
  EXPECT_EQ(p.CellColour(4, 0), red);
  EXPECT_EQ(p.CellColour(9, 0), red);
  EXPECT_EQ(p.CellColour(5, 0), white);

  // Every shown day working: every other week shaded instead.
  p.SetDates(D(2024, 1, 1), D(2024, 1, 26), 1, 5, conPSSTANDARD);
  ASSERT_FALSE(p.ShadeNonWorkingDays());
  // Weeks 0 and 2 (columns 0 to 4 and 10 to 14) are shaded, and week 1 is not.
  EXPECT_EQ(p.CellColour(4, 0), red);
  EXPECT_EQ(p.CellColour(5, 0), white);
  EXPECT_EQ(p.CellColour(10, 0), red);

  env.Vertical = white;
  env.Horizontal = white;
  // With both shading colours set to white, every cell is white.
  EXPECT_EQ(p.CellColour(4, 2), white);
}

TEST(PlannerOptions, EmailPermission) {
  TRecordingEnvironment env;
  // A file path that begins with NetworkPrefix makes the planner count as on the network.
  env.NetworkPrefix = "//server/";
  TTestPlanner p;
  p.SetDates(D(2024, 1, 1), D(2024, 1, 28), 1, 7, conPSSTANDARD);
  p.SetAllowEmail(true);
  p.AddPlain("Ann");
  EXPECT_FALSE(p.CanSendEmailsNow()) << "no resource has an address";
  p.Resource(0)->SetEmail("ann@example.org");
  EXPECT_TRUE(p.CanSendEmailsNow());
  p.SetAllowEmail(false);
  EXPECT_FALSE(p.CanSendEmailsNow());
  p.SetFilePath("//server/plans/a.kvf");
  EXPECT_TRUE(p.IsOnNetwork());
  // On a network file, allowing email only while editing lets an updateable planner send even with
  // the general permission off, and refuses once it is not updateable.
  p.SetAllowEmailOnlyWhenEditing(true);
  p.SetUpdateable(true);
  EXPECT_TRUE(p.CanSendEmailsNow());
  p.SetUpdateable(false);
  EXPECT_FALSE(p.CanSendEmailsNow());
}

TEST(PlannerState, DataListCarriesTheRunTimeState) {
  TPlanner a;
  // A new planner is updateable and unchanged.
  EXPECT_TRUE(a.Updateable());
  EXPECT_FALSE(a.HasChanged());
  EXPECT_FALSE(a.IsUndo());
  // IsVersion4 follows the version header that was read: entry 4 of VersionHeaders gives true and
  // entry 3 gives false.
  a.SetVersionInput(VersionHeaders[3]);
  EXPECT_FALSE(a.IsVersion4());
  a.SetVersionInput(VersionHeaders[4]);
  EXPECT_TRUE(a.IsVersion4());
  a.SetHasChanged(true);
  a.SetUpdateable(false);
  a.SetUserKey(7);
  a.SetErrorFileRead(5);
  a.SetUndoType(conUTTOOLBAR);
  a.SetCurrentViewIndex(3);
  a.SetTimeLastRead(45000.5);
  TPlanner b;
  // DataList carries the run-time state as a whole, so b receives every value set on a, the
  // version header included.
  b.SetDataList(a.DataList());
  EXPECT_TRUE(b.HasChanged());
  EXPECT_FALSE(b.Updateable());
  EXPECT_EQ(b.UserKey(), 7);
  EXPECT_EQ(b.ErrorFileRead(), 5);
  EXPECT_EQ(b.UndoType(), conUTTOOLBAR);
  EXPECT_EQ(b.CurrentViewIndex(), 3);
  EXPECT_EQ(b.TimeLastRead(), 45000.5);
  EXPECT_EQ(b.VersionInput(), VersionHeaders[4]);
}

TEST(PlannerDates, UnsetWeekSettingsTakeTheSettersValues) {
  TPlanner p;
  // Only the active dates are set, so SetUpPlannerDates uses four days a week starting on day 1,
  // the values the setters give an out-of-range input.
  p.SetActiveStartDate(D(2024, 1, 1));
  p.SetActiveEndDate(D(2024, 1, 28));
  p.SetUpPlannerDates();
  EXPECT_EQ(p.DaysInWeek(), 4);
  EXPECT_EQ(p.StartDay(), 1);
  EXPECT_EQ(p.DayColumnCount(), p.Weeks() * 4);
  EXPECT_EQ(p.DateForCol(p.DayColumnCount() - 1), p.EndDate());
}
