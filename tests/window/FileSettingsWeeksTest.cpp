// File settings over planners whose active start is not on the first day of
// their week, driven by clicks on the tabs, the spinners' arrows and OK: the
// weeks spinner, the weeks label and the range boxes agree and show the range
// that OK builds; OK asks before a cell holding an icon or a note is left
// outside the new planner, also on a day shown only because its week is.
#include <QTabBar>

#include "../common/QStringPrinter.h"
#include "FileDetailsFixture.h"
#include "ModMessages.h"
#include "ModPlanner.h"
#include "ModProg.h"
#include "ModToolbar.h"
#include "SpinArrow.h"

namespace {

// Ann and Bob, periods AM and PM, in weeks of days days from startDay (1
// Monday), active from first to last.
std::unique_ptr<TPlanner> WeekPlanner(int startDay, int days, QDate first, QDate last, const QString& path) {
  auto p = std::make_unique<TPlanner>();
  p->SetTitle1("Rota");
  SetWeekDates(*p, DateToDateTime(first), DateToDateTime(last), startDay, days);
  p->CreateDailyTimePeriods({"AM", "PM"});
  p->Toolbar().SetUpDefaultIcons();
  for (const char* name : {"Ann", "Bob"}) {
    TResource r;
    r.SetName(name);
    p->AddResource(r, p->ResourceCount());
  }
  TColumnSlot names;
  names.Visible = true;
  names.FieldIndex = 0;
  names.Width = 120;
  p->SetColumnSlot(0, names);
  p->CreateViewFullPlanner();
  p->SetFilePath(path);
  p->SetIsLoaded(true);
  return p;
}

// The cell of row on date; null when p does not show the date.
TCell* CellOn(TPlanner& p, int row, QDate date) {
  for (int c = 0; c < p.DayColumnCount(); ++c)
    if (DateTimeToDate(DayOf(p.DateForCol(c))) == date) return p.Cell(row, c);
  return nullptr;
}

QDate Day(TDateTime d) { return DateTimeToDate(DayOf(d)); }

class FileSettingsWeeks : public FileDetailsFixture {
 protected:
  // A click on the tab of page.
  void ClickTab(int page) {
    QTabBar* tabs = C<QTabWidget>("pgcPages")->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
    ASSERT_EQ(form->CurrentPage(), page);
  }
  int Shown(int code) const {
    int n = 0;
    for (const auto& box : recorder->Shown) n += box.Code == code;
    return n;
  }
};

struct TRangeCase {
  const char* what;
  int startDay, days;
  QDate first, last;
  // The spinner whose arrow is clicked on page (none: OK alone).
  const char* spinner;
  int page;
  bool up;
  // The weeks spinner after the click, and the range shown and built.
  int weeks;
  QDate from, to;
};

const TRangeCase kRangeCases[] = {
    {"Wednesday weeks, Mon 4 Jan - Fri 2 Apr 2027, OK alone", 3, 7, {2027, 1, 4}, {2027, 4, 2}, nullptr, 1, true,
     14, {2027, 1, 4}, {2027, 4, 2}},
    {"Wednesday weeks, Mon 4 Jan - Fri 2 Apr 2027, Weeks up", 3, 7, {2027, 1, 4}, {2027, 4, 2}, "spnWeeks", 1, true,
     15, {2026, 12, 30}, {2027, 4, 13}},
    {"Wednesday weeks, Mon 4 Jan - Fri 2 Apr 2027, Weeks down", 3, 7, {2027, 1, 4}, {2027, 4, 2}, "spnWeeks", 1,
     false, 13, {2026, 12, 30}, {2027, 3, 30}},
    {"Wednesday weeks, Mon 4 Jan - Fri 2 Apr 2027, from: up", 3, 7, {2027, 1, 4}, {2027, 4, 2}, "spnStandardFrom", 1,
     true, 14, {2027, 1, 6}, {2027, 4, 13}},
    {"Wednesday weeks, Mon 4 Jan - Fri 2 Apr 2027, days in week down", 3, 7, {2027, 1, 4}, {2027, 4, 2}, "spnDays", 2,
     false, 14, {2026, 12, 30}, {2027, 4, 5}},
    {"Monday five-day weeks, Wed 10 Jan - Fri 2 Feb 2024, Weeks up", 1, 5, {2024, 1, 10}, {2024, 2, 2}, "spnWeeks", 1,
     true, 5, {2024, 1, 8}, {2024, 2, 9}},
    {"Monday weeks, Mon 1 - Sun 28 Jan 2024, Weeks up", 1, 7, {2024, 1, 1}, {2024, 1, 28}, "spnWeeks", 1, true, 5,
     {2024, 1, 1}, {2024, 2, 4}},
};

}  // namespace

// The weeks spinner and the weeks label give one number, and both range
// boxes show the active dates of the planner that OK then builds.
TEST_F(FileSettingsWeeks, TheSpinnerAndTheRangeBoxesShowTheRangeOKBuilds) {
  for (const TRangeCase& c : kRangeCases) {
    SCOPED_TRACE(c.what);
    current = WeekPlanner(c.startDay, c.days, c.first, c.last, dir.filePath("weeks.kvf"));
    OpenSettings();
    ASSERT_NO_FATAL_FAILURE(ClickTab(c.page));
    if (c.spinner) ClickSpinArrow(C<QSpinBox>(c.spinner), c.up);
    EXPECT_EQ(C<QSpinBox>("spnWeeks")->value(), c.weeks);
    EXPECT_EQ(C<QLabel>("lblRangeWeeks")->text(), QString("%1 weeks").arg(c.weeks));
    const QString from = Prog->FormatDateMedium(DateToDateTime(c.from));
    const QString to = Prog->FormatDateMedium(DateToDateTime(c.to));
    EXPECT_EQ(C<QLabel>("lblRangeFrom")->text(), from);
    EXPECT_EQ(C<QLabel>("lblRangeTo")->text(), to);
    EXPECT_EQ(C<QLabel>("lblRangeFrom2")->text(), from);
    EXPECT_EQ(C<QLabel>("lblRangeTo2")->text(), to);
    ASSERT_TRUE(Confirm());
    const TPlanner* built = form->NewPlanner();
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(Day(built->ActiveStartDate()), c.from);
    EXPECT_EQ(Day(built->ActiveEndDate()), c.to);
    form.reset();
  }
}

namespace {

struct TLossCase {
  const char* what;
  int startDay, days;
  QDate first, last;
  // The day of Bob's PM cell that holds the icon or the note.
  QDate on;
  const char* icon;
  const char* note;
  // Weeks +1 leaves the day outside the new planner.
  bool lost;
};

const TLossCase kLossCases[] = {
    {"Wednesday weeks from Mon 4 Jan 2027, an icon on Wed 23 Dec 2026", 3, 7, {2027, 1, 4}, {2027, 4, 2},
     {2026, 12, 23}, "GA", "", true},
    {"Wednesday weeks from Mon 4 Jan 2027, a note on Tue 29 Dec 2026", 3, 7, {2027, 1, 4}, {2027, 4, 2},
     {2026, 12, 29}, "  ", "Dentist 10am", true},
    {"Wednesday weeks from Mon 4 Jan 2027, an icon and a note on Wed 30 Dec 2026", 3, 7, {2027, 1, 4}, {2027, 4, 2},
     {2026, 12, 30}, "GA", "Dentist 10am", false},
    {"Monday five-day weeks from Wed 10 Jan 2024, an icon on Mon 1 Jan", 1, 5, {2024, 1, 10}, {2024, 2, 2},
     {2024, 1, 1}, "GB", "", true},
    {"Monday five-day weeks from Wed 10 Jan 2024, a note on Fri 5 Jan", 1, 5, {2024, 1, 10}, {2024, 2, 2},
     {2024, 1, 5}, "  ", "Dentist 10am", true},
    {"Monday five-day weeks from Wed 10 Jan 2024, a note on Tue 9 Jan", 1, 5, {2024, 1, 10}, {2024, 2, 2},
     {2024, 1, 9}, "  ", "Dentist 10am", false},
};

}  // namespace

// Weeks +1 starts the planner on the first day of the active start's week,
// so the week shown before it goes. With an icon or a note there, OK asks
// first: Cancel builds nothing and leaves the form open, OK builds without
// that day. Without one, or with the day kept, OK builds at once and the
// cell keeps its icon and note.
TEST_F(FileSettingsWeeks, OKAsksBeforeACellWithDataIsLeftOutside) {
  const int row = 1 * 2 + 1;  // Bob, PM
  for (const TLossCase& c : kLossCases) {
    SCOPED_TRACE(c.what);
    recorder->Shown.clear();
    current = WeekPlanner(c.startDay, c.days, c.first, c.last, dir.filePath("loss.kvf"));
    TCell* cell = CellOn(*current, row, c.on);
    ASSERT_NE(cell, nullptr);
    cell->Symbol = c.icon;
    cell->Note = c.note;
    OpenSettings();
    ASSERT_NO_FATAL_FAILURE(ClickTab(1));
    ClickSpinArrow(C<QSpinBox>("spnWeeks"), true);

    recorder->Answers = {mrCancel};
    const bool builtAtOnce = Confirm();
    EXPECT_EQ(Shown(204), c.lost ? 1 : 0);
    if (c.lost) {
      const QString asked = recorder->Shown.empty() ? QString() : recorder->Shown[0].Text;
      EXPECT_TRUE(asked.contains("this may result in loss of data")) << asked.toStdString();
      EXPECT_FALSE(builtAtOnce);
      if (!builtAtOnce) {
        EXPECT_EQ(form->NewPlanner(), nullptr);
        EXPECT_TRUE(form->isVisible());
        recorder->Answers = {mrOK};
        ASSERT_TRUE(Confirm());
        EXPECT_EQ(Shown(204), 2);
      }
    } else {
      ASSERT_TRUE(builtAtOnce);
    }
    TPlanner* built = form->NewPlanner();
    ASSERT_NE(built, nullptr);
    const TCell* kept = CellOn(*built, row, c.on);
    if (c.lost) {
      EXPECT_EQ(kept, nullptr);
    } else {
      ASSERT_NE(kept, nullptr);
      EXPECT_EQ(kept->Symbol.ToString(), c.icon);
      EXPECT_EQ(kept->Note.Text(), c.note);
    }
    form.reset();
  }
}
