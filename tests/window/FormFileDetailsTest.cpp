// The planner settings form's pages: the wizard's defaults, page validity,
// the style and settings pages, the periods, the browse pages, the columns
// and the title-bar choice.
#include <QDir>
#include <QTest>

#include "../common/QStringPrinter.h"
#include "FileDetailsFixture.h"
#include "ModPlanner.h"

namespace {

using Wizard = FileDetailsFixture;

// Each case fixes the clock, opens the wizard and checks the defaults. The end follows from 30
// weeks: Monday 13 May plus 7 × 30 − 1 = 209 days is Sunday 8 December, and Monday 20 May plus 209
// days is Sunday 15 December.
TEST_F(Wizard, DefaultsStartOnTheMondayAfterTheLastSunday) {
  struct TCase {
    QDateTime Today;
    QDate Start, End;
  };
  // A Wednesday: the Monday two days before; a Sunday: the next day.
  for (const TCase& c : {TCase{At(2024, 5, 15), QDate(2024, 5, 13), QDate(2024, 12, 8)},
                         TCase{At(2024, 5, 19), QDate(2024, 5, 20), QDate(2024, 12, 15)}}) {
    SCOPED_TRACE(c.Today.toString().toStdString());
    // The fixed clock is made before Open and lasts to the end of the iteration, so the defaults
    // come from c.Today and not from the real date.
    Clock::Fixed clock(c.Today);
    Open(0, nullptr);
    EXPECT_EQ(DateTimeToDate(form->WorkingPlanner().ActiveStartDate()), c.Start);
    EXPECT_EQ(DateTimeToDate(form->WorkingPlanner().ActiveEndDate()), c.End);
    EXPECT_EQ(C<QSpinBox>("spnWeeks")->value(), 30);
    EXPECT_EQ(C<QLineEdit>("txtTitle1")->text(), "New planner");
    EXPECT_EQ(Items("lstDailyTimePeriods"), (QStringList{"AM", "PM"}));
    EXPECT_EQ(Items("lstCategories"), (QStringList{"Department", "Employee type"}));
    EXPECT_TRUE(C<QCheckBox>("chkBirthdays")->isChecked());
    EXPECT_TRUE(C<QCheckBox>("chkStartFinishDates")->isChecked());
    EXPECT_TRUE(C<QCheckBox>("chkReminders")->isChecked());
    EXPECT_TRUE(C<QRadioButton>("optEmail0")->isChecked());
    // The third email choice stays hidden in the wizard; a network planner opened in settings mode
    // shows it.
    EXPECT_FALSE(C<QRadioButton>("optEmail2")->isVisible());
    EXPECT_TRUE(C<QRadioButton>("optTitleBar2")->isChecked());
    EXPECT_EQ(C<QRadioButton>("optTitleBar2")->text(), "New planner");
    // Settings mode gives "Corvalen (File settings)" instead.
    EXPECT_EQ(form->windowTitle(), "Corvalen (New planner)");
    EXPECT_EQ(B("cmdNext")->text(), "&Next >");
    EXPECT_FALSE(B("cmdBack")->isEnabled());
    // The wizard hides Copy, the OK/Cancel panel and the tab bar. In settings mode all three are
    // shown and the wizard box is hidden.
    EXPECT_TRUE(B("cmdCopy")->isHidden());
    EXPECT_FALSE(C<QWidget>("pnlOKCancel")->isVisible());
    EXPECT_FALSE(C<QTabWidget>("pgcPages")->tabBar()->isVisible());
    EXPECT_EQ(C<TWizardBox>("wizWizard")->Caption(), "Planner titles:");
    // Wizard help contexts start at 41 for page 0 and rise by one per page.
    EXPECT_EQ(form->property("HelpContext").toInt(), 41);
    // At start-up the current-planner choices are not offered.
    EXPECT_FALSE(C<QRadioButton>("optIcon2")->isEnabled());
    EXPECT_FALSE(C<QRadioButton>("optResources1")->isEnabled());
  }
}

// Checks the layout in pixels. The pages sit 8 across and 56 down inside the wizard box and are 64
// shorter (56 above plus 8 below). right() + 1 is used because QRect::right() is the last pixel,
// left + width − 1.
TEST_F(Wizard, TheWizardPanelPlacesThePagesAndButtons) {
  Open(0, nullptr);
  const TWizardBox* box = C<TWizardBox>("wizWizard");
  const QRect b = box->geometry();
  EXPECT_EQ(C<QTabWidget>("pgcPages")->geometry().topLeft(), b.topLeft() + QPoint(8, 56));
  EXPECT_EQ(C<QTabWidget>("pgcPages")->height(), b.height() - 64);
  const QPushButton* cancel = B("cmdWizardCancel");
  // Cancel's right edge is 8 pixels inside the box's, and its top is 8 pixels below the box.
  EXPECT_EQ(cancel->geometry().right() + 1, b.right() + 1 - 8);
  EXPECT_EQ(cancel->y(), b.bottom() + 1 + 8);
  // Back touches Next, and Help ends 8 pixels before Back.
  EXPECT_EQ(B("cmdBack")->geometry().right() + 1, B("cmdNext")->x());
  EXPECT_EQ(B("cmdWizardHelp")->geometry().right() + 1 + 8, B("cmdBack")->x());
}

// Page 0 needs at least one non-blank title. Clearing the first title and typing only spaces in
// the second keeps Next off; one visible character turns it on.
TEST_F(Wizard, NextFollowsTheValidityOfEachPageAndEndsInFinish) {
  Open(0, nullptr);
  QLineEdit* t1 = C<QLineEdit>("txtTitle1");
  t1->selectAll();
  QTest::keyClick(t1, Qt::Key_Delete);
  EXPECT_FALSE(B("cmdNext")->isEnabled());
  QTest::keyClicks(C<QLineEdit>("txtTitle2"), "   ");
  EXPECT_FALSE(B("cmdNext")->isEnabled());
  QTest::keyClicks(C<QLineEdit>("txtTitle2"), "x");
  EXPECT_TRUE(B("cmdNext")->isEnabled());
  // Indexed by page; entry 0 is the caption already checked at opening.
  const char* headings[] = {"Planner titles:", "Planner style:", "Planner settings:", "Symbol set:",
                            "Resources:",      "Categories and values:", "Columns to show:", "Options:"};
  // Steps through pages 1 to 7. Each step must change the caption and set the help context to 41 +
  // page.
  for (int page = 1; page < 8; ++page) {
    B("cmdNext")->click();
    EXPECT_EQ(form->CurrentPage(), page);
    EXPECT_EQ(C<TWizardBox>("wizWizard")->Caption(), headings[page]);
    EXPECT_EQ(form->property("HelpContext").toInt(), 41 + page);
  }
  // On the last page Next becomes Finish; going Back to page 6 restores the mnemonic "&Next >".
  EXPECT_EQ(B("cmdNext")->text(), "Finish");
  B("cmdBack")->click();
  EXPECT_EQ(form->CurrentPage(), 6);
  EXPECT_EQ(B("cmdNext")->text(), "&Next >");
}

// Working dates are day numbers, so 150 weeks ends at start + 1049 and 4 weeks at start + 27.
TEST_F(Wizard, StylePageRangesAndTheirLimits) {
  Clock::Fixed clock(At(2024, 5, 15));
  Open(0, nullptr);
  form->ShowPage(1);
  QSpinBox* weeks = C<QSpinBox>("spnWeeks");
  const int start = WorkingStart();
  weeks->setValue(150);
  EXPECT_EQ(WorkingEnd(), start + 7 * 150 - 1);
  weeks->setValue(151);  // beyond the range: the spinner stays
  // 150 is the ceiling: the refused 151 leaves both the spinner and WeeksShown at 150, and the
  // page stays valid.
  EXPECT_EQ(weeks->value(), 150);
  EXPECT_EQ(form->WeeksShown(), 150);
  EXPECT_TRUE(B("cmdNext")->isEnabled());
  weeks->setValue(4);
  EXPECT_EQ(WorkingEnd(), start + 27);
  // "from:" moves both dates by a week per step.
  C<QSpinBox>("spnStandardFrom")->stepBy(-1);
  // One step back moves the start to start − 7 and keeps the four-week length, so the end goes
  // from start + 27 to start + 20.
  EXPECT_EQ(WorkingStart(), start - 7);
  EXPECT_EQ(WorkingEnd(), start + 20);

  // Fixed dates: the end before the start, or more than 150 weeks, is invalid.
  C<QRadioButton>("optFixedDate")->click();
  QDateEdit* from = C<QDateEdit>("datFrom");
  QDateEdit* to = C<QDateEdit>("datTo");
  from->setDate(QDate(2024, 6, 1));
  to->setDate(QDate(2024, 5, 1));
  // An end before the start makes page 2 invalid as well as page 1, so the settings page also
  // depends on the dates.
  EXPECT_FALSE(form->PageIsValid(1));
  EXPECT_FALSE(form->PageIsValid(2));
  EXPECT_FALSE(B("cmdNext")->isEnabled());
  // 1 June 2024 to 1 June 2027 is about 156 weeks, over the 150 limit; to 1 June 2025 is about 52
  // weeks and valid.
  to->setDate(QDate(2027, 6, 1));
  EXPECT_GT(form->WeeksShown(), 150);
  EXPECT_FALSE(B("cmdNext")->isEnabled());
  to->setDate(QDate(2025, 6, 1));
  EXPECT_TRUE(B("cmdNext")->isEnabled());
  // The date editors are bounded by 1 January 1900 and 31 December 9999.
  EXPECT_EQ(from->minimumDate(), QDate(1900, 1, 1));
  EXPECT_EQ(to->maximumDate(), QDate(9999, 12, 31));

  // Calendar year: 1 January to 31 December of the year shown.
  C<QRadioButton>("optCalendar")->click();
  // The year spinner sets both dates and the year label.
  C<QSpinBox>("spnYear")->setValue(2026);
  EXPECT_EQ(DateTimeToDate(WorkingStart()), QDate(2026, 1, 1));
  EXPECT_EQ(DateTimeToDate(WorkingEnd()), QDate(2026, 12, 31));
  EXPECT_EQ(C<QLabel>("lblYear")->text(), "2026");
  // No current planner: no style-changed mark.
  EXPECT_FALSE(form->StyleChanged());
}

// A typed value that would put the start outside 1900 to 9999 is refused, not clamped. The start
// stays exactly where it was, in both directions.
TEST_F(Wizard, TheFromSpinnerStaysWithinTheDatesAPlannerHolds) {
  Open(0, nullptr);
  form->ShowPage(1);
  QSpinBox* from = C<QSpinBox>("spnStandardFrom");
  const int start = WorkingStart();
  from->setValue(from->value() - 100000);  // typed: far before 1900
  EXPECT_EQ(WorkingStart(), start);
  EXPECT_GE(WorkingStart(), DayOf(DateToDateTime(QDate(1900, 1, 1))));
  from->setValue(from->value() + 1000000);  // far after 9999
  EXPECT_EQ(WorkingStart(), start);
}

// From Wednesday 15 May the start is Monday 13 May. With 5 days a week the end is start + 7 × 29 +
// 4 = Friday 6 December, which is dayOfWeek 5 in Qt.
TEST_F(Wizard, SettingsPageDaysAndStartDay) {
  Clock::Fixed clock(At(2024, 5, 15));
  Open(0, nullptr);
  form->ShowPage(2);
  const int start = WorkingStart();
  C<QSpinBox>("spnDays")->setValue(5);
  // The fifth day of the last week.
  EXPECT_EQ(WorkingEnd(), start + 7 * 29 + 4);
  EXPECT_EQ(DateTimeToDate(WorkingEnd()).dayOfWeek(), 5);
  // Cutting the week to 4 days pulls the working days down to 4 and caps their spinner there.
  C<QSpinBox>("spnDays")->setValue(4);
  EXPECT_EQ(C<QSpinBox>("spnWorkingDays")->value(), 4);
  EXPECT_EQ(C<QSpinBox>("spnWorkingDays")->maximum(), 4);

  // Sunday is the first item; both lists follow each other.
  C<QComboBox>("cmbStartDay")->setCurrentIndex(0);
  EXPECT_EQ(C<QComboBox>("cmbStartDay2")->currentIndex(), 0);
  EXPECT_EQ(DateTimeToDate(WorkingStart()).dayOfWeek(), 7);
  EXPECT_EQ(WorkingStart(), start - 1);
  // Day names come from the default locale, so the check holds in any locale.
  EXPECT_EQ(C<QComboBox>("cmbStartDay")->itemText(0), QLocale().dayName(7, QLocale::LongFormat));
}

// The two default periods plus ten added make the cap of twelve. Answers are trimmed, so "  P9  "
// is stored as "P9".
TEST_F(Wizard, DailyTimePeriodsUpToTwelveAndAtLeastOne) {
  Open(0, nullptr);
  form->ShowPage(2);
  for (int i = 0; i < 10; ++i) env.InputAnswers.push_back(QString("  P%1  ").arg(i));
  for (int i = 0; i < 10; ++i) B("cmdAdd")->click();
  EXPECT_EQ(Items("lstDailyTimePeriods").size(), 12);
  EXPECT_EQ(Items("lstDailyTimePeriods").last(), "P9");
  // Prompts are recorded as title, prompt and default joined by "|"; the default is empty for an
  // add.
  EXPECT_EQ(env.Prompts.first(), "Add new daily time period|Enter the name of the new daily time period|");
  EXPECT_FALSE(B("cmdAdd")->isEnabled());
  EXPECT_EQ(beeps, 0);
  env.InputAnswers = {"P13"};
  // Add is force-enabled through findChild to reach the guard behind the button: the thirteenth
  // add only beeps, and the list stays at 12.
  form->findChild<QPushButton*>("cmdAdd")->setEnabled(true);
  B("cmdAdd")->click();
  EXPECT_EQ(beeps, 1);
  EXPECT_EQ(Items("lstDailyTimePeriods").size(), 12);
  // Origins hold the source index of each period: 0 and 1 for AM and PM, −1 for each added one.
  EXPECT_EQ(form->PeriodOrigins(), (std::vector<int>{0, 1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}));

  // Blank answers and the divider: nothing, and a name without it.
  QListWidget* list = C<QListWidget>("lstDailyTimePeriods");
  list->setCurrentRow(0);
  // The first answer is blank and leaves "AM" as it was; the second has the divider removed,
  // giving "Early".
  env.InputAnswers = {"   ", QString("Ea") + FieldDivider + "rly"};
  B("cmdChange")->click();
  EXPECT_EQ(list->item(0)->text(), "AM");
  B("cmdChange")->click();
  EXPECT_EQ(list->item(0)->text(), "Early");
  // Only the prefix is compared; what follows the last bar is left unchecked.
  EXPECT_TRUE(env.Prompts.last().startsWith("Change the daily time period|Enter the new name of this daily time period|"));

  // Delete down to one; the last one stays.
  while (list->count() > 1) B("cmdDelete")->click();
  // With one period left, Delete is disabled, the Delete key is ignored too, and neither move
  // button is enabled. PeriodRemoved records the earlier deletions.
  EXPECT_FALSE(B("cmdDelete")->isEnabled());
  list->setFocus();
  QTest::keyClick(list, Qt::Key_Delete);
  EXPECT_EQ(list->count(), 1);
  EXPECT_TRUE(form->PeriodRemoved());
  EXPECT_FALSE(B("cmdMoveUp")->isEnabled());
  EXPECT_FALSE(B("cmdMoveDown")->isEnabled());
}

// Name is shown first and cannot be removed. Adding stops at eight shown columns with two still
// left, so there are ten columns in all.
TEST_F(Wizard, ColumnsMoveWithinTheirLimits) {
  Open(0, nullptr);
  form->ShowPage(6);
  EXPECT_EQ(Items("lstColumnsSelected"), QStringList{"Name"});
  QListWidget* available = C<QListWidget>("lstColumns");
  QListWidget* shown = C<QListWidget>("lstColumnsSelected");
  shown->setCurrentRow(0);
  EXPECT_FALSE(B("cmdColumnRemove")->isEnabled());
  while (shown->count() < 8) {
    available->setCurrentRow(0);
    ASSERT_TRUE(B("cmdColumnAdd")->isEnabled());
    B("cmdColumnAdd")->click();
  }
  available->setCurrentRow(0);
  EXPECT_FALSE(B("cmdColumnAdd")->isEnabled());
  EXPECT_EQ(available->count(), 2);
  // The last row cannot move down; Up moves the selection with the column to row 6.
  shown->setCurrentRow(7);
  EXPECT_FALSE(B("cmdColumnDown")->isEnabled());
  B("cmdColumnUp")->click();
  EXPECT_EQ(shown->currentRow(), 6);
  // The Delete key returns the selected column to the available list: 7 shown and 3 available.
  shown->setFocus();
  QTest::keyClick(shown, Qt::Key_Delete);
  EXPECT_EQ(shown->count(), 7);
  EXPECT_EQ(available->count(), 3);
}

// A checked title-bar choice survives edits of the title it names.
TEST_F(Wizard, EditingATitleKeepsTheTitleBarChoice) {
  Open(0, nullptr);
  C<QRadioButton>("optTitleBar3")->setChecked(true);
  QLineEdit* t2 = C<QLineEdit>("txtTitle2");
  QTest::keyClicks(t2, "A&B");
  // The divider is no key of its own on a keyboard: typed as its text.
  QTest::sendKeyEvent(QTest::Click, t2, Qt::Key_unknown, QString(FieldDivider), Qt::NoModifier);
  QTest::keyClicks(t2, "C");
  // The divider is dropped from the typed text, so "A&B", the divider and "C" give "A&BC".
  EXPECT_EQ(t2->text(), "A&BC");
  EXPECT_TRUE(C<QRadioButton>("optTitleBar3")->isChecked());
  // The radio text doubles the ampersand so Qt shows it instead of taking it as a mnemonic.
  EXPECT_EQ(C<QRadioButton>("optTitleBar3")->text(), "A&&BC");
  EXPECT_EQ(C<QRadioButton>("optTitleBar4")->text(), "[Filepath]");
  // The first title is limited to 30 characters; the settings test below loads a 45-character
  // second title whole.
  EXPECT_EQ(C<QLineEdit>("txtTitle1")->maxLength(), 30);
}

// Choosing a symbol-set file: optIcon3 shows the browse panel, and Next stays off until a readable
// planner is picked.
TEST_F(Wizard, BrowseForASymbolSetOrResources) {
  Open(0, nullptr);
  form->ShowPage(3);
  C<QRadioButton>("optIcon3")->click();
  EXPECT_TRUE(C<QWidget>("pnlBrowseIcons")->isVisible());
  EXPECT_FALSE(B("cmdNext")->isEnabled());
  B("cmdBrowseIcons")->click();  // cancelled
  // A cancelled chooser shows no message and records one request offering at least three filters.
  EXPECT_TRUE(recorder->Shown.empty());
  EXPECT_FALSE(B("cmdNext")->isEnabled());
  ASSERT_EQ(chooser.Requests.size(), 1u);
  EXPECT_GE(chooser.Requests[0].Filters.size(), 3);

  // A text file with a planner's extension is rejected with message 3 from cmdBrowseClick, which
  // leaves the label empty and Next off.
  WriteFile(dir.filePath("text.kvf"), {"Just a text file"});
  chooser.Paths = {dir.filePath("text.kvf")};
  B("cmdBrowseIcons")->click();
  EXPECT_EQ(Codes(), std::vector<int>{3});
  EXPECT_EQ(recorder->Shown[0].Routine, "cmdBrowseClick");
  EXPECT_TRUE(C<QLabel>("lblIconFile")->text().isEmpty());
  EXPECT_FALSE(B("cmdNext")->isEnabled());

  // A planner saved by the test is accepted: Next turns on and the label shows its path.
  auto other = MakePlanner();
  other->SavePlanner(dir.filePath("b.kvf"));
  chooser.Paths = {dir.filePath("b.kvf")};
  B("cmdBrowseIcons")->click();
  EXPECT_TRUE(B("cmdNext")->isEnabled());
  EXPECT_TRUE(C<QLabel>("lblIconFile")->text().endsWith("b.kvf"));

  // Resources: categories and values of the chosen planner.
  B("cmdNext")->click();
  // Copying categories is offered only once optResources2 is chosen.
  EXPECT_FALSE(C<QCheckBox>("chkCopyCategories")->isEnabled());
  C<QRadioButton>("optResources2")->click();
  EXPECT_TRUE(C<QCheckBox>("chkCopyCategories")->isEnabled());
  chooser.Paths = {dir.filePath("b.kvf")};
  B("cmdBrowseResources")->click();
  C<QCheckBox>("chkCopyCategories")->click();
  // Copying brings in the five resources and the values of category 0, whose first value is the
  // empty one.
  EXPECT_EQ(form->WorkingPlanner().ResourceCount(), 5);
  EXPECT_EQ(form->WorkingPlanner().GetCategoryValues(0), (QStringList{"", "Admin", "Sales"}));
  // Clicking again rebuilds from an empty planner: still five.
  C<QCheckBox>("chkCopyCategories")->click();
  // Turning the box off and on must not add a second copy: the count stays five, not ten.
  C<QCheckBox>("chkCopyCategories")->click();
  EXPECT_EQ(form->WorkingPlanner().ResourceCount(), 5);
}

using Settings = FileDetailsFixture;

// The current planner has 5-day weeks ending Friday 26 January 2024. From Monday 1 January that is
// 4 weeks, and opening must keep both dates as they are rather than recompute them.
TEST_F(Settings, LoadsTheCurrentPlannerWithoutMovingItsDates) {
  current = Current();
  current->SetDaysInWeek(5);
  current->SetActiveEndDate(D(2024, 1, 26));
  current->SetUpPlannerDates();
  OpenSettings();
  EXPECT_EQ(form->windowTitle(), "Corvalen (File settings)");
  EXPECT_EQ(C<QSpinBox>("spnWeeks")->value(), 4);
  EXPECT_EQ(WorkingStart(), DayOf(D(2024, 1, 1)));
  EXPECT_EQ(WorkingEnd(), DayOf(D(2024, 1, 26)));
  QTabWidget* pages = C<QTabWidget>("pgcPages");
  // Pages 3 and 4, symbol set and resources, are hidden in settings mode, which shows the tab bar
  // and OK/Cancel in place of the wizard.
  EXPECT_FALSE(pages->isTabVisible(3));
  EXPECT_FALSE(pages->isTabVisible(4));
  EXPECT_TRUE(pages->tabBar()->isVisible());
  EXPECT_FALSE(C<TWizardBox>("wizWizard")->isVisible());
  EXPECT_TRUE(C<QWidget>("pnlOKCancel")->isVisible());
  // Settings contexts start at 51 for page 0, so page 5 gives 56; the two category lists carry
  // their own contexts.
  EXPECT_EQ(form->property("HelpContext").toInt(), 51);
  pages->setCurrentIndex(5);
  EXPECT_EQ(form->property("HelpContext").toInt(), 56);
  EXPECT_EQ(C<QListWidget>("lstCategories")->property("HelpContext").toInt(), 1001);
  EXPECT_EQ(C<QListWidget>("lstCategoryValues")->property("HelpContext").toInt(), 1002);
  // lblFilePath is a line edit holding the planner's path.
  EXPECT_TRUE(C<QLineEdit>("lblFilePath")->text().endsWith("a.kvf"));
  EXPECT_FALSE(B("cmdCopy")->isHidden());
  // A column of the names area cannot be deleted; another category can.
  C<QListWidget>("lstCategories")->setCurrentRow(0);
  EXPECT_FALSE(B("cmdCategoryDelete")->isEnabled());
  C<QListWidget>("lstCategories")->setCurrentRow(1);
  EXPECT_TRUE(B("cmdCategoryDelete")->isEnabled());
}

// Style 1 is a calendar planner and style 2 uses fixed dates. A calendar planner shows the year of
// its start; a fixed one keeps its own start and end.
TEST_F(Settings, CalendarAndFixedPlannersKeepTheirDates) {
  for (int style : {1, 2}) {
    SCOPED_TRACE(style);
    current = Current();
    current->SetStyle(style);
    current->SetActiveStartDate(D(2024, 1, 3));
    current->SetActiveEndDate(D(2024, 3, 20));
    current->SetUpPlannerDates();
    OpenSettings();
    if (style == 2) {
      EXPECT_EQ(WorkingStart(), DayOf(D(2024, 1, 3)));
      EXPECT_EQ(C<QDateEdit>("datTo")->date(), QDate(2024, 3, 20));
    } else {
      EXPECT_EQ(C<QSpinBox>("spnYear")->value(), 2024);
    }
    // The form is dropped so that the next style is checked on a freshly opened one.
    form.reset();
  }
}

// Every edit lands in the working planner only: the current planner keeps its two categories and
// their names throughout.
TEST_F(Settings, CategoriesAndValuesAreEditedInTheWorkingPlannerOnly) {
  OpenSettings();
  form->ShowPage(5);
  QListWidget* cats = C<QListWidget>("lstCategories");
  env.InputAnswers = {"Site"};
  B("cmdCategoryAdd")->click();
  EXPECT_EQ(Items("lstCategories"), (QStringList{"Department", "Employee type", "Site"}));
  // A new category is also offered as a column.
  EXPECT_TRUE(Items("lstColumns").contains("Site"));
  EXPECT_EQ(env.Prompts.last(), "Add a new category|Enter the name of the new category|");
  // Values: reserved words and blanks refused, the divider removed.
  cats->setCurrentRow(2);
  // "AND" is refused with message 216, the blank answer is ignored without a message, and the
  // divider is removed from the third answer.
  env.InputAnswers = {"AND", "  ", QString("No") + FieldDivider + "rth"};
  B("cmdValueAdd")->click();
  B("cmdValueAdd")->click();
  B("cmdValueAdd")->click();
  EXPECT_EQ(Items("lstCategoryValues"), (QStringList{"", "North"}));
  EXPECT_EQ(Codes(), std::vector<int>{216});
  // The empty first value cannot be deleted.
  C<QListWidget>("lstCategoryValues")->setCurrentRow(0);
  EXPECT_FALSE(B("cmdValueDelete")->isEnabled());
  C<QListWidget>("lstCategoryValues")->setCurrentRow(1);
  env.InputAnswers = {"South"};
  B("cmdValueChange")->click();
  EXPECT_EQ(Items("lstCategoryValues"), (QStringList{"", "South"}));
  EXPECT_EQ(env.Prompts.last(), "Change a value|Enter the new name of the value for this category|");
  // Rename a shown category: the column follows.
  cats->setCurrentRow(0);
  env.InputAnswers = {"Team"};
  B("cmdCategoryChange")->click();
  EXPECT_EQ(Items("lstColumnsSelected"), (QStringList{"Name", "Team"}));
  EXPECT_EQ(current->CategoryNames(), (QStringList{"Department", "Employee type"}));
  // Delete: the category goes from the lists and the mark is set.
  cats->setCurrentRow(2);
  cats->setFocus();
  QTest::keyClick(cats, Qt::Key_Delete);
  EXPECT_FALSE(Items("lstCategories").contains("Site"));
  EXPECT_FALSE(Items("lstColumns").contains("Site"));
  EXPECT_TRUE(form->CategoryRemoved());
  EXPECT_EQ(current->CategoryCount(), 2);
}

}  // namespace

namespace {

// Pointing the network prefix at the test folder puts the current planner on the network. The
// email-when-editing choice is then shown, preselected, and carried into the new planner on
// Confirm.
TEST_F(Settings, ANetworkPlannerOffersEmailOnlyWhenEditing) {
  env.NetworkPrefix = dir.path();
  current = Current();
  ASSERT_TRUE(current->IsOnNetwork());
  current->SetAllowEmail(true);
  current->SetAllowEmailOnlyWhenEditing(true);
  OpenSettings();
  EXPECT_FALSE(C<QRadioButton>("optEmail2")->isHidden());
  EXPECT_TRUE(C<QRadioButton>("optEmail2")->isChecked());
  ASSERT_TRUE(Confirm());
  EXPECT_TRUE(form->NewPlanner()->AllowEmailOnlyWhenEditing());
  EXPECT_TRUE(form->NewPlanner()->AllowEmail());
}

// A planner not held for editing disables adding, deleting and renaming categories and adding
// values, even with a deletable row selected.
TEST_F(Settings, APlannerNotHeldForEditingKeepsItsCategories) {
  current = Current();
  current->SetUpdateable(false);
  OpenSettings();
  form->ShowPage(5);
  C<QListWidget>("lstCategories")->setCurrentRow(1);
  for (const char* name : {"cmdCategoryAdd", "cmdCategoryDelete", "cmdCategoryChange", "cmdValueAdd"})
    EXPECT_FALSE(B(name)->isEnabled()) << name;
}

// A 45-character title, longer than the 30-character limit on the first title, passes through the
// form and Confirm unchanged.
TEST_F(Settings, ALongTitleIsKeptWhole) {
  current = Current();
  const QString longTitle = QString(45, QLatin1Char('x'));
  current->SetTitle2(longTitle);
  OpenSettings();
  EXPECT_EQ(C<QLineEdit>("txtTitle2")->text(), longTitle);
  ASSERT_TRUE(Confirm());
  EXPECT_EQ(form->NewPlanner()->Title2(), longTitle);
}

// The damaged file is the first third of a saved planner's lines. Browsing to it reports message 8
// once, the copy leaves no resources, and the page stays valid.
TEST_F(Wizard, ADamagedPlannerAsResourceSourceCopiesNothing) {
  auto other = MakePlanner();
  other->SavePlanner(dir.filePath("b.kvf"));
  QStringList lines = FileLines(dir.filePath("b.kvf"));
  WriteFile(dir.filePath("damaged.kvf"), lines.mid(0, lines.size() / 3));
  Open(0, nullptr);
  form->ShowPage(4);
  C<QRadioButton>("optResources2")->click();
  C<QCheckBox>("chkCopyCategories")->click();
  chooser.Paths = {dir.filePath("damaged.kvf")};
  B("cmdBrowseResources")->click();  // the copy reports it and asks again: cancelled
  EXPECT_EQ(env.CountCode(8), 1);
  EXPECT_EQ(form->WorkingPlanner().ResourceCount(), 0);
  EXPECT_TRUE(B("cmdNext")->isEnabled());
}

// Builds every help context the form uses: the two category ones, plus wizard base + page and
// settings base + page for each page. Each needs a context-N.html under resources/help, reached
// three levels up from the data folder.
TEST_F(Wizard, EveryHelpContextHasItsPage) {
  // The suite's data folder (which need not exist) is tests/window/data.
  const QString help = QDir::cleanPath(QStringLiteral(CORV_TEST_DATA "/../../../resources/help")) + "/context-%1.html";
  std::vector<int> contexts{TfrmFileDetails::conHelpCategories, TfrmFileDetails::conHelpCategoryValues};
  for (int page = 0; page < TfrmFileDetails::conPageCount; ++page) {
    contexts.push_back(TfrmFileDetails::conHelpWizard + page);
    contexts.push_back(TfrmFileDetails::conHelpSettings + page);
  }
  for (int context : contexts) EXPECT_TRUE(QFile::exists(help.arg(context))) << help.arg(context).toStdString();
}

}  // namespace
