// The preferences dialog: loading every control from its setting, the
// change groups and Apply, the previews' reset, recent files, reminders,
// and what applying does to the main window.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QComboBox>
#include <QDateEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

#include "../common/QStringPrinter.h"
#include "Clock.h"
#include "ColourBox.h"
#include "FormPreferences.h"
#include "ModSysTray.h"
#include "MainWindowFixture.h"
#include "ModDates.h"

namespace {

// Every stored key and value.
QMap<QString, QVariant> Stored() {
  // Opens the same native user-scope store that the settings object writes to, under its
  // organisation and application names. A test can then compare the whole store before and after,
  // and any added, removed or changed key shows up.
  QSettings s(QSettings::NativeFormat, QSettings::UserScope, TKVIniFile::Organisation, TKVIniFile::Application);
  QMap<QString, QVariant> all;
  // allKeys lists nested keys with their group path, so the map holds every value. An empty store
  // gives an empty map.
  for (const QString& k : s.allKeys()) all.insert(k, s.value(k));
  return all;
}

// A group's radio buttons are found by the group's object name with the item number appended, so
// item 3 of optGlobalAutosave is the child named optGlobalAutosave3. A missing button reads as
// unchecked instead of failing.
bool Checked(QGroupBox* group, int item) {
  auto* b = group->findChild<QRadioButton*>(group->objectName() + QString::number(item));
  return b && b->isChecked();
}

// Uses the same naming rule as Checked, so the item number must be one the group has.
void Choose(QGroupBox* group, int item) {
  group->findChild<QRadioButton*>(group->objectName() + QString::number(item))->setChecked(true);
}

// The form's controls, found by their names.
struct TControls {
  // The form is only pointed to, not owned. Every control is looked up while the members are
  // initialised, so the form must already have its widgets when a TControls is built.
  explicit TControls(QWidget* f) : form(f) {}
  template <typename T>
  T* Get(const char* name) const {
    // findChild searches all descendants, so controls on any tab are found. A missing one records
    // a failure naming it and returns null, so the other lookups still run.
    T* w = form->findChild<T*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  QWidget* form;
// Each entry declares a member initialised by Get with the member's own name as text, so a member
// name must equal the widget's object name. These members are initialised after form only because
// form is declared above them.
#define CONTROL(type, name) type* name = Get<type>(#name);
  CONTROL(QTabWidget, pgcPreferences)
  CONTROL(QWidget, tabDates)
  CONTROL(QWidget, tabColours)
  CONTROL(QWidget, tabFiles)
  CONTROL(QGroupBox, optDateFormat)
  CONTROL(QGroupBox, optDateHeading)
  CONTROL(TColourBox, cbxNamesBack)
  CONTROL(TColourBox, cbxNamesFore)
  CONTROL(TColourBox, cbxNamesHighlight)
  CONTROL(TColourBox, cbxHorizontal)
  CONTROL(TColourBox, cbxVertical)
  CONTROL(TColourBox, cbxSelection)
  CONTROL(QTableWidget, grdNamesPreview)
  CONTROL(QTableWidget, grdGridPreview)
  CONTROL(QCheckBox, chkStartupDefault)
  CONTROL(QGroupBox, optStartupAutoRun)
  CONTROL(QComboBox, cmbStartupView)
  CONTROL(QListWidget, lstFiles)
  CONTROL(QPushButton, cmdFilesRemove)
  CONTROL(QCheckBox, chkGlobalSysTray)
  CONTROL(QCheckBox, chkGlobalIconWarning)
  CONTROL(QGroupBox, optGlobalAutosave)
  CONTROL(QGroupBox, optGlobalToolbarStyle)
  CONTROL(QGroupBox, optGlobalShortcuts)
  CONTROL(QSpinBox, spnScale)
  CONTROL(QSpinBox, spnUndo)
  CONTROL(QDateEdit, datReminder)
  CONTROL(QLineEdit, txtReminder)
  CONTROL(QPushButton, cmdReminderAdd)
  CONTROL(QTableWidget, grdReminders)
  CONTROL(QPushButton, cmdReminderDelete)
  CONTROL(QPushButton, cmdReminderChange)
  CONTROL(QCheckBox, chkRemindersOld)
  CONTROL(QPushButton, cmdOK)
  CONTROL(QPushButton, cmdCancel)
  CONTROL(QPushButton, cmdApply)
  CONTROL(QPushButton, cmdReset)
#undef CONTROL
};

// Builds a fresh preferences form on each Open over one planner, and records every host callback
// as a label in calls so a test can compare the effects and their order.
class PreferencesTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    // Pins the clock to 10 January 2024 at 09:00, the date the reminder date editor is expected to
    // start at.
    Clock::SetSource([] { return QDateTime(QDate(2024, 1, 10), QTime(9, 0)); });
    planner = MakePlanner();
    // Gives the planner a file path so the startup default and autorun controls can be enabled;
    // the test that clears the path expects both disabled.
    planner->SetFilePath(dir.filePath("office.kvf"));
  }
  void TearDown() override {
    // The controls hold raw pointers into the form, so they are released first, then the form,
    // before the clock source is emptied and the base fixture tears down.
    controls.reset();
    form.reset();
    Clock::SetSource({});
    MainWindowFixture::TearDown();
  }
  // Each callback only appends a label, for example ResizeUndoRing(10) appends "Undo 10", so tests
  // see which effects Apply triggered without a real main window.
  TPreferencesHost RecordingHost() {
    TPreferencesHost h;
    h.Redisplay = [this] { calls.append("Redisplay"); };
    h.SetTray = [this](bool on) { calls.append(on ? "Tray on" : "Tray off"); };
    h.ShowAllToolbars = [this] { calls.append("ShowAllToolbars"); };
    h.SetUpMenu = [this] { calls.append("SetUpMenu"); };
    h.SetUpAutoSave = [this] { calls.append("SetUpAutoSave"); };
    h.ResizeUndoRing = [this](int n) { calls.append(QStringLiteral("Undo %1").arg(n)); };
    return h;
  }
  TControls& Open() {
    // Each call replaces the previous form, so a loop can reopen it and load from whatever was
    // stored last. The returned reference lasts until the next Open or TearDown.
    form = std::make_unique<TfrmPreferences>(planner.get(), RecordingHost());
    controls = std::make_unique<TControls>(form.get());
    return *controls;
  }
  std::unique_ptr<TPlanner> planner;
  std::unique_ptr<TfrmPreferences> form;
  std::unique_ptr<TControls> controls;
  // Host labels in call order; tests clear it between runs.
  QStringList calls;
};

// Every setting gets a value that differs from its neighbours', so each check shows that a control
// was loaded from its own setting.
TEST_F(PreferencesTest, EveryControlLoadsFromItsSetting) {
  settings->SetShowWeekNo(true);
  settings->SetShowDayHeadings(2);
  settings->SetNamesBackColour(ColorToTColor(QColor(1, 2, 3)));
  settings->SetNamesForeColour(ColorToTColor(QColor(4, 5, 6)));
  settings->SetNamesHighlightColour(ColorToTColor(QColor(7, 8, 9)));
  settings->SetHorizontalColour(ColorToTColor(QColor(10, 11, 12)));
  settings->SetVerticalColour(ColorToTColor(QColor(13, 14, 15)));
  settings->SetSelectionColour(ColorToTColor(QColor(16, 17, 18)));
  settings->SetDefaultFile(planner->FilePath());
  settings->SetRunFromSysTray(true);
  settings->SetOverwriteWarning(true);
  settings->SetAutoSave(3);
  settings->SetToolbarStyle(1);
  settings->SetUseNewKeyboardShortcuts(true);
  settings->SetUndoMax(35);
  settings->SetReminderShowOld(true);
  settings->SetReminder(D(2024, 1, 5), "Dentist");
  settings->SetReminder(D(2024, 1, 20), "Audit");
  settings->SetReminder(D(2024, 3, 1), "Outside");
  // The view's fields are joined by FieldDivider. The second field, "Sales only", is the text the
  // startup view list shows at item 1, after one other item, which is why default view 1 selects
  // it.
  planner->AddPersonalView(QStringList{"C", "Sales only", "Department", "Sales"}.join(FieldDivider));
  settings->SetDefaultView(planner->FilePath(), 1);
  prog->Scale = 120;
  TControls& ui = Open();
  EXPECT_EQ(form->windowTitle(), "Corvalen (Preferences)");
  EXPECT_TRUE(Checked(ui.optDateFormat, 1));
  EXPECT_TRUE(Checked(ui.optDateHeading, 2));
  EXPECT_EQ(ui.cbxNamesBack->Colour(), QColor(1, 2, 3));
  EXPECT_EQ(ui.cbxNamesFore->Colour(), QColor(4, 5, 6));
  EXPECT_EQ(ui.cbxNamesHighlight->Colour(), QColor(7, 8, 9));
  EXPECT_EQ(ui.cbxHorizontal->Colour(), QColor(10, 11, 12));
  EXPECT_EQ(ui.cbxVertical->Colour(), QColor(13, 14, 15));
  EXPECT_EQ(ui.cbxSelection->Colour(), QColor(16, 17, 18));
  // The default file is set here, never cleared.
  EXPECT_TRUE(ui.chkStartupDefault->isChecked());
  EXPECT_FALSE(ui.chkStartupDefault->isEnabled());
  EXPECT_TRUE(Checked(ui.optStartupAutoRun, 0));
  EXPECT_EQ(ui.cmbStartupView->count(), 2);
  EXPECT_EQ(ui.cmbStartupView->itemText(1), "Sales only");
  EXPECT_EQ(ui.cmbStartupView->currentIndex(), 1);
  EXPECT_TRUE(ui.chkGlobalSysTray->isChecked());
  EXPECT_TRUE(ui.chkGlobalIconWarning->isChecked());
  EXPECT_TRUE(Checked(ui.optGlobalAutosave, 3));
  // The toolbar style is stored reversed against the buttons: style 1 loads as item 0, and
  // choosing item 0 stores 1.
  EXPECT_TRUE(Checked(ui.optGlobalToolbarStyle, 0));
  EXPECT_TRUE(Checked(ui.optGlobalShortcuts, 1));
  EXPECT_EQ(ui.spnScale->value(), 120);
  EXPECT_EQ(ui.spnUndo->value(), 35);
  EXPECT_TRUE(ui.chkRemindersOld->isChecked());
  // The date editor starts at the pinned clock's date, not at a reminder's date.
  EXPECT_EQ(ui.datReminder->date(), QDate(2024, 1, 10));
  ASSERT_EQ(ui.grdReminders->rowCount(), 2);  // only the planner's dates
  EXPECT_EQ(ui.grdReminders->item(0, 1)->text(), "Dentist");
  EXPECT_EQ(ui.grdReminders->item(1, 1)->text(), "Audit");
  EXPECT_EQ(ui.grdNamesPreview->item(0, 0)->text(), "Ann");
  EXPECT_EQ(ui.grdNamesPreview->item(9, 0)->text(), "Corvalen");
  EXPECT_EQ(ui.pgcPreferences->currentIndex(), 0);
  // Reset shows on the opening tab; the colour reset test shows it hidden on the files tab.
  EXPECT_TRUE(ui.cmdReset->isVisibleTo(form.get()));
  // Loading the controls doesn't count as a change, so Apply starts disabled.
  EXPECT_FALSE(ui.cmdApply->isEnabled());
}

TEST_F(PreferencesTest, UnreadableSettingsLoadAsNoneAndFlat) {
  // Text where a number is expected loads as autosave item 0 and toolbar item 1, which by the
  // reversed mapping is style 0.
  settings->WriteString("Defaults", "AutoSave", "often");
  settings->WriteString("Defaults", "ToolbarStyle", "shiny");
  TControls& ui = Open();
  EXPECT_TRUE(Checked(ui.optGlobalAutosave, 0));
  EXPECT_TRUE(Checked(ui.optGlobalToolbarStyle, 1));
}

TEST_F(PreferencesTest, OKWithoutChangesWritesNothing) {
  settings->SetReminder(D(2024, 1, 5), "Dentist");
  // Equal snapshots prove no key changed value, appeared or went away. Writing a value back
  // unchanged would not show here, so the empty call list is the second check.
  const auto before = Stored();
  Open();
  form->cmdOKClick();
  EXPECT_EQ(Stored(), before);
  EXPECT_TRUE(calls.isEmpty()) << calls.join(",").toStdString();
}

TEST_F(PreferencesTest, ResetColoursThenCancelWritesNothing) {
  const auto before = Stored();
  TControls& ui = Open();
  ui.pgcPreferences->setCurrentWidget(ui.tabColours);
  EXPECT_TRUE(ui.cmdReset->isVisibleTo(form.get()));
  ui.cmdReset->click();
  // Reset puts fixed default colours into the boxes. Only Cancel follows, so none of them may
  // reach the store.
  EXPECT_EQ(ui.cbxNamesBack->Colour(), QColor(255, 255, 128));
  EXPECT_EQ(ui.cbxNamesFore->Colour(), QColor(0, 0, 0));
  EXPECT_EQ(ui.cbxNamesHighlight->Colour(), QColor(255, 0, 0));
  EXPECT_EQ(ui.cbxHorizontal->Colour(), QColor(255, 255, 255));
  EXPECT_EQ(ui.cbxVertical->Colour(), QColor(192, 255, 255));
  EXPECT_EQ(ui.cbxSelection->Colour(), QColor(128, 128, 128));
  // The previews follow: the names' background, the grid's shaded column.
  EXPECT_EQ(ui.grdNamesPreview->item(3, 0)->background().color(), QColor(255, 255, 128));
  // In the grid preview, column 2 takes the vertical colour and other cells, such as (1, 0), take
  // the horizontal colour.
  EXPECT_EQ(ui.grdGridPreview->item(0, 2)->background().color(), QColor(192, 255, 255));
  EXPECT_EQ(ui.grdGridPreview->item(1, 0)->background().color(), QColor(Qt::white));
  EXPECT_TRUE(ui.cmdApply->isEnabled());
  ui.pgcPreferences->setCurrentWidget(ui.tabFiles);
  EXPECT_FALSE(ui.cmdReset->isVisibleTo(form.get()));
  ui.cmdCancel->click();
  EXPECT_EQ(Stored(), before);
  EXPECT_TRUE(calls.isEmpty());
}

TEST_F(PreferencesTest, EachGroupAppliesItsSettingsAndItsEffect) {
  struct TCase {
    const char* Name;
    std::function<void(TControls&)> Edit;
    QStringList Calls;
    std::function<bool()> Stored;
  };
  // The shortcuts case turns new shortcuts off by choosing item 0, so it needs them on at the
  // start.
  ASSERT_TRUE(settings->GetUseNewKeyboardShortcuts());  // the first run's choice
  // The cases share stored settings and run in order. For example, "autosave" expects "Undo 10"
  // before any undo change, while "warning", which edits no undo control, expects "Undo 15"
  // because "undo only" has already stored 15. So the undo ring is resized with the stored level
  // whenever that group applies.
  const TCase cases[] = {
      {"week number", [](TControls& u) { Choose(u.optDateFormat, 1); }, {"Redisplay"},
       [this] { return settings->GetShowWeekNo(); }},
      {"colour", [](TControls& u) { u.cbxVertical->Choose(QColor(1, 2, 3)); }, {"Redisplay"},
       [this] { return settings->GetVerticalColour() == ColorToTColor(QColor(1, 2, 3)); }},
      {"scale", [](TControls& u) { u.spnScale->setValue(130); }, {"Redisplay"},
       [this] { return settings->GetStartScale() == 130 && prog->Scale == 130; }},
      {"tray", [](TControls& u) { u.chkGlobalSysTray->setChecked(true); }, {"Tray on"},
       [this] { return settings->GetRunFromSysTray() && prog->RunFrom == conRFSYSTRAY; }},
      {"toolbar style", [](TControls& u) { Choose(u.optGlobalToolbarStyle, 0); }, {"ShowAllToolbars"},
       [this] { return settings->GetToolbarStyle() == 1; }},
      {"shortcuts", [](TControls& u) { Choose(u.optGlobalShortcuts, 0); }, {"SetUpMenu"},
       [this] { return !settings->GetUseNewKeyboardShortcuts() && !prog->UseNewKeyboardShortcuts; }},
      {"autosave", [](TControls& u) { Choose(u.optGlobalAutosave, 2); }, {"SetUpAutoSave", "Undo 10"},
       [this] { return settings->GetAutoSave() == 2 && prog->AutoSave == 2; }},
      {"undo only", [](TControls& u) { u.spnUndo->setValue(15); }, {"Undo 15"},
       [this] { return settings->GetUndoMax() == 15; }},
      {"warning", [](TControls& u) { u.chkGlobalIconWarning->click(); }, {"Undo 15"},
       [this] { return settings->GetOverwriteWarning() == controls->chkGlobalIconWarning->isChecked() &&
                       prog->OverwriteWarning == settings->GetOverwriteWarning(); }},
  };
  // Only the form is reopened; settings and the program state persist, so each case starts from
  // what the earlier cases applied.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    calls.clear();
    TControls& ui = Open();
    c.Edit(ui);
    EXPECT_TRUE(ui.cmdApply->isEnabled());
    ui.cmdApply->click();
    EXPECT_EQ(calls, c.Calls);
    EXPECT_TRUE(c.Stored());
    // Apply disables itself once the changes are applied.
    EXPECT_FALSE(ui.cmdApply->isEnabled());
    // A second Apply has nothing left to do.
    calls.clear();
    // Calling ApplyPreferences again with nothing edited must trigger no host call at all.
    form->ApplyPreferences();
    EXPECT_TRUE(calls.isEmpty());
  }
}

// Changing only this check box must still enable Apply, and OK must store it.
TEST_F(PreferencesTest, RetainOldAloneEnablesApply) {
  TControls& ui = Open();
  ui.chkRemindersOld->click();
  EXPECT_TRUE(ui.cmdApply->isEnabled());
  ui.cmdOK->click();
  EXPECT_TRUE(settings->GetReminderShowOld());
}

TEST_F(PreferencesTest, RemovingTheThirdRecentFileKeepsTheOthersInOrder) {
  // Added from 6 down to 1, so the last one added, f1, is record 1 and the list reads f1 to f6
  // from the top.
  for (int n = 6; n >= 1; --n) settings->AddRecentFile({QStringLiteral("/p/f%1.kvf").arg(n), QStringLiteral("F%1").arg(n), ""});
  TControls& ui = Open();
  ASSERT_EQ(ui.lstFiles->count(), 6);
  EXPECT_EQ(ui.lstFiles->currentRow(), 0);
  EXPECT_FALSE(ui.cmdFilesRemove->isEnabled());  // the first record stays
  // The list's tool tip shows the path of the current row's file.
  EXPECT_EQ(ui.lstFiles->toolTip(), "/p/f1.kvf");
  ui.lstFiles->setCurrentRow(2);
  ASSERT_TRUE(ui.cmdFilesRemove->isEnabled());
  // Removing row 2 (f3) keeps row 2 current, which is now f4.
  ui.cmdFilesRemove->click();
  EXPECT_EQ(ui.lstFiles->count(), 5);
  EXPECT_EQ(ui.lstFiles->currentRow(), 2);
  EXPECT_EQ(ui.lstFiles->toolTip(), "/p/f4.kvf");
  ui.cmdOK->click();
  QStringList paths;
  // All ten records are read back. The removed record's slot closes up, and the freed slots at the
  // end read as empty paths.
  for (int n = 1; n <= 10; ++n) paths.append(settings->GetRecentFile(n).FilePath);
  EXPECT_EQ(paths, (QStringList{"/p/f1.kvf", "/p/f2.kvf", "/p/f4.kvf", "/p/f5.kvf", "/p/f6.kvf", "", "", "", "", ""}));
  // Removing a recent file leads only to the menu being rebuilt.
  EXPECT_EQ(calls, QStringList{"SetUpMenu"});
}

TEST_F(PreferencesTest, ABlankTitledFirstRecordIsTheOneThatStays) {
  for (int n = 3; n >= 2; --n) settings->AddRecentFile({QStringLiteral("/p/f%1.kvf").arg(n), QStringLiteral("F%1").arg(n), ""});
  // Added last, so it becomes record 1 with a blank title.
  settings->AddRecentFile({"/p/untitled.kvf", "", ""});
  TControls& ui = Open();
  // Record 1 has no row; the first row is record 2 and may go.
  ASSERT_EQ(ui.lstFiles->count(), 2);
  EXPECT_EQ(ui.lstFiles->toolTip(), "/p/f2.kvf");
  EXPECT_TRUE(ui.cmdFilesRemove->isEnabled());
  // Removes f2, the current row, so after OK record 2 is f3 and record 3 is empty.
  ui.cmdFilesRemove->click();
  ui.cmdOK->click();
  EXPECT_EQ(settings->GetRecentFile(1).FilePath, "/p/untitled.kvf");
  EXPECT_EQ(settings->GetRecentFile(2).FilePath, "/p/f3.kvf");
  EXPECT_EQ(settings->GetRecentFile(3).FilePath, "");
}

TEST_F(PreferencesTest, RemindersAddedJoinedRefusedDeletedAndChanged) {
  settings->SetReminder(D(2024, 1, 5), "Dentist");
  settings->SetReminder(D(2024, 3, 1), "Outside the planner");
  TControls& ui = Open();
  // Add starts disabled while the text box is empty.
  EXPECT_FALSE(ui.cmdReminderAdd->isEnabled());
  // A second reminder on a date: 408, OK joins the texts.
  ui.datReminder->setDate(QDate(2024, 1, 5));
  ui.txtReminder->setText("Bank");
  // The answer is queued before the click so the message shown takes it. mrOK joins the old and
  // new texts with "/".
  recorder->Answers.push_back(mrOK);
  ui.cmdReminderAdd->click();
  ASSERT_FALSE(recorder->Shown.empty());
  EXPECT_EQ(recorder->Shown.back().Code, 408);
  EXPECT_EQ(ui.grdReminders->item(0, 1)->text(), "Dentist/Bank");
  // A successful add empties the text box for the next reminder.
  EXPECT_TRUE(ui.txtReminder->text().isEmpty());
  // Cancel at 408 drops the typed text.
  ui.txtReminder->setText("Dropped");
  // A cancel answer leaves the existing reminder as it was.
  recorder->Answers.push_back(mrCancel);
  ui.cmdReminderAdd->click();
  EXPECT_EQ(ui.grdReminders->item(0, 1)->text(), "Dentist/Bank");
  // A date outside the planner: 505, nothing added.
  ui.datReminder->setDate(QDate(2024, 2, 20));
  ui.txtReminder->setText("Late");
  ui.cmdReminderAdd->click();
  EXPECT_EQ(recorder->Shown.back().Code, 505);
  // The recorder also keeps the routine that showed the message, which is checked along with its
  // code.
  EXPECT_EQ(recorder->Shown.back().Routine, "cmdReminderAddClick");
  EXPECT_EQ(ui.grdReminders->rowCount(), 1);
  // A new date goes in date order and is selected.
  ui.datReminder->setDate(QDate(2024, 1, 2));
  ui.txtReminder->setText("Kick-off");
  ui.cmdReminderAdd->click();
  ASSERT_EQ(ui.grdReminders->rowCount(), 2);
  EXPECT_EQ(ui.grdReminders->item(0, 1)->text(), "Kick-off");
  EXPECT_EQ(ui.grdReminders->currentRow(), 0);
  // Deleted, then added again without a question.
  ui.grdReminders->selectRow(1);
  ui.cmdReminderDelete->click();
  EXPECT_EQ(ui.grdReminders->rowCount(), 1);
  const size_t shown = recorder->Shown.size();
  ui.datReminder->setDate(QDate(2024, 1, 5));
  ui.txtReminder->setText("New");
  ui.cmdReminderAdd->click();
  EXPECT_EQ(recorder->Shown.size(), shown);
  // Changed through the input box.
  env.InputAnswers.push_back("Kick-off meeting");
  ui.grdReminders->selectRow(0);
  ui.cmdReminderChange->click();
  ASSERT_FALSE(env.Prompts.empty());
  EXPECT_EQ(env.Prompts.back(), "Change reminder|Enter the new reminder for this date:|Kick-off");
  EXPECT_EQ(ui.grdReminders->item(0, 1)->text(), "Kick-off meeting");
  // OK writes the grid back. The 1 March reminder, never in the grid, must survive unchanged.
  ui.cmdOK->click();
  EXPECT_EQ(settings->GetReminder(D(2024, 1, 2)), "Kick-off meeting");
  EXPECT_EQ(settings->GetReminder(D(2024, 1, 5)), "New");
  EXPECT_EQ(settings->GetReminder(D(2024, 3, 1)), "Outside the planner");
}

TEST_F(PreferencesTest, APlannerWithoutAFileOfItsOwnCannotStartAtLogin) {
  // An empty path stands for a planner with no file of its own.
  planner->SetFilePath(QString());
  TControls& ui = Open();
  EXPECT_FALSE(ui.chkStartupDefault->isEnabled());
  EXPECT_FALSE(ui.optStartupAutoRun->isEnabled());
}

// The tray option says so where the desktop has no notification area to
// put the window in, and says nothing where it has one.
TEST_F(PreferencesTest, TheTrayOptionSaysItHasNoEffectWithoutASystemTray) {
  // The backend reports Has as the tray's availability; adding, changing and deleting icons do
  // nothing.
  struct TTray : TSysTrayBackend {
    bool Available() const override { return Has; }
    void Add(const TSysTrayRecord&) override {}
    void Modify(const TSysTrayRecord&) override {}
    void Delete(const TSysTrayRecord&) override {}
    bool Has = false;
  } tray;
  // The local backend is removed at the end so no later test keeps a pointer to it after this
  // scope.
  SetSysTrayBackend(&tray);
  for (const bool has : {false, true}) {
    tray.Has = has;
    Open();
    // isVisible is only true when the form is shown and the label's tab is current, so the form is
    // shown and the tab is switched first.
    form->show();
    form->findChild<QTabWidget*>()->setCurrentWidget(form->findChild<QWidget*>("tabGlobal"));
    auto* note = form->findChild<QLabel*>("lblGlobalSysTrayNone");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->isVisible(), !has) << has;
    EXPECT_EQ(note->text(), "This desktop has no system tray: the option has no effect here, and the program's "
                            "window stays shown.");
    // Hidden before the next Open replaces the form.
    form->hide();
  }
  SetSysTrayBackend(nullptr);
}

TEST_F(PreferencesTest, SpinnersKeepTheirRanges) {
  TControls& ui = Open();
  // Out-of-range values are clamped: 500 becomes 150 and -3 becomes 0.
  ui.spnScale->setValue(500);
  ui.spnUndo->setValue(-3);
  EXPECT_EQ(ui.spnScale->value(), 150);
  EXPECT_EQ(ui.spnUndo->value(), 0);
  EXPECT_EQ(ui.spnScale->singleStep(), 10);
  EXPECT_EQ(ui.spnUndo->singleStep(), 5);
}

// ---- Applied to the main window.

TEST_F(PreferencesTest, TheUndoRingFollowsTheUndoLevels) {
  // Uses a window of its own. Its ring is set to 10 so that 5 shrinks it and 20 grows it.
  TfrmCorvalen& w = Show(MakePlanner());
  w.UndoRing().Resize(10);
  for (int levels : {5, 20}) {
    // Built on the window's planner and host, so Apply resizes the real undo ring instead of
    // recording a label.
    TfrmPreferences f(w.Planner(), w.PreferencesHost(), &w);
    // The temporary TControls only finds the spin box and is gone by the end of the statement,
    // while the form stays.
    TControls(&f).spnUndo->setValue(levels);
    f.ApplyPreferences();
    EXPECT_EQ(w.UndoRing().Size(), levels);
    EXPECT_EQ(settings->GetUndoMax(), levels);
  }
}

}  // namespace
