// Which of the main window's commands are available for the current planner:
// held for editing or not, a view with or without resources, and what the
// planner holds; the commands' pictures and hints; the notes items by their
// dates; the Paste items; the network status button.
#include <QAction>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <algorithm>
#include <set>

#include "../common/QStringPrinter.h"
#include "Clock.h"
#include "FileCommandsFixture.h"
#include "MainActions.h"
#include "ModDates.h"
#include "ModSettings.h"
#include "ToolbarHost.h"

namespace {

// What decides a command, as the availability rules name it.
enum EnumRule { Always, Held, InView, HeldAndInView, AnyResource, InViewAndReports, InViewAndTracks, PersonalViews };

// One planner shape for ShowState. The defaults (held, resources in view, no reports, tracks or
// personal views) are what ShowState({}) shows.
struct TPlannerState {
  bool Held = true;
  bool InView = true;
  bool Resources = true;
  bool Reports = false;
  bool Tracks = false;
  bool PersonalViews = false;
};

// Maps a rule to the state. For example, HeldAndInView with Held false and InView true gives
// false, as for actChange on a planner that is not held.
bool Expected(EnumRule rule, const TPlannerState& s) {
  switch (rule) {
    case Always: return true;
    case Held: return s.Held;
    case InView: return s.InView;
    case HeldAndInView: return s.Held && s.InView;
    case AnyResource: return s.Resources;
    case InViewAndReports: return s.InView && s.Reports;
    case InViewAndTracks: return s.InView && s.Tracks;
    case PersonalViews: return s.PersonalViews;
  }
  return false;
}

// Brings pixmaps to one format so that QImage equality depends on the pixels alone; images in
// different formats never compare equal.
QImage Plain(const QPixmap& p) { return p.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied); }

class EnableMenuToolbarTest : public FileCommandsFixture {
 protected:
  // A planner in the given state, shown in the window (with scripted
  // dialogs, all available).
  void ShowState(const TPlannerState& s) {
    auto p = MakePlanner();
    // No resources at all, so the view is empty too; a state with Resources false and InView true
    // cannot be shown.
    if (!s.Resources)
      while (p->ResourceCount() > 0) p->DeleteResource(0, false);
    if (s.Reports) p->AddReport();
    if (s.Tracks) p->CreateNewTrack();
    if (s.PersonalViews) p->AddPersonalView(Sel({"C", "Sales staff", "Department", "Sales"}));
    // Held for editing is the planner's updateable flag.
    p->SetUpdateable(s.Held);
    p->CreateViewFullPlanner();
    // The first call shows the window and installs the scripted dialogs. Later calls swap the
    // planner in the same window, which keeps the factory.
    if (!window) {
      Show(std::move(p));
      window->SetDialogFactory(std::make_unique<TScriptedDialogs>(script));
    } else {
      window->SetPlanner(std::move(p));
      window->DisplayPlanner(false);
    }
    // Resources but an empty view: the new value "Research" belongs to no resource, so a view on
    // it holds none.
    if (s.Resources && !s.InView) {
      // A value that nobody holds: a view without resources.
      TPlanner* planner = window->Planner();
      planner->AddCategoryValue(0, "Research");
      planner->CreateView(Sel({"C", "X", "Department", "Research"}));
      window->RefreshGrids();
    }
    // Guards the table checks: if the view did not turn out as the state says, the expected values
    // would be wrong.
    ASSERT_EQ(window->Planner()->ResourceCountInView() > 0, s.InView);
  }
  // Every command as if its work were part of the program, so that the
  // rules themselves show.
  void Unpend() {
    // Clears the pending mark in both lists before enabling is worked out again, so a command
    // waiting for its work cannot hide its rule.
    for (const auto* list : {&window->actToolbarsAndMenus(), &window->actMenusNoButton()})
      for (QAction* a : *list) a->setProperty(conPendingProperty, false);
    window->EnableMenuToolbar();
  }
  // A missing menu fails the check and counts as disabled.
  bool MenuEnabled(const char* name) const {
    QMenu* m = window->Menu(QLatin1String(name));
    EXPECT_NE(m, nullptr) << name;
    return m && m->menuAction()->isEnabled();
  }
  QImage Picture(int index) const { return Plain(window->BasicToolbarImages().Image(index)); }
  // The action's picture in the normal and the disabled look.
  void ExpectPicture(QAction* a, int shown, int unavailable) {
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->property(conImageIndexProperty).toInt(), shown);
    EXPECT_EQ(Plain(a->icon().pixmap(QSize(16, 16), QIcon::Normal)), Picture(shown));
    EXPECT_EQ(Plain(a->icon().pixmap(QSize(16, 16), QIcon::Disabled)), Picture(unavailable));
  }
  // Finds the button by object name; the result is null when there is none.
  QToolButton* Button(const char* name) const { return window->findChild<QToolButton*>(QLatin1String(name)); }
};

TEST_F(EnableMenuToolbarTest, CommandsFollowTheHoldTheViewAndThePlannersContents) {
  struct TRow {
    const char* Name;
    bool IsMenu;
    EnumRule Rule;
  };
  // Menus are read through their menu action; other rows are QActions found by object name.
  const TRow rows[] = {
      {"actSave", false, Held},
      {"actBackup", false, Held},
      {"mnuBackup", false, Held},
      {"actRestore", false, Held},
      {"actPrint", false, InView},
      {"mnuPrintInstant", true, Always},
      {"actPrintNotes", false, InView},
      {"mnuPrintNotes", true, InView},
      {"actPrintSchedule", false, InView},
      {"mnuPrintMemorisedReport", true, InViewAndReports},
      {"mnuPrintTrackReport", true, InViewAndTracks},
      {"actAdd", false, Held},
      {"actChange", false, HeldAndInView},
      {"actDelete", false, HeldAndInView},
      {"actMove", false, HeldAndInView},
      {"actViewResource", false, InView},
      {"actEditIcons", false, Held},
      {"actClear", false, HeldAndInView},
      {"mnuClearColumn", false, HeldAndInView},
      {"mnuClearRow", false, HeldAndInView},
      {"actCutCopyPaste", false, HeldAndInView},
      {"mnuCutIcons", false, HeldAndInView},
      {"mnuCopyNotes", false, HeldAndInView},
      {"mnuCopyIconsandNotes", false, HeldAndInView},
      {"mnuEditResource", true, Held},
      {"actReadNotes", false, InView},
      {"mnuMove", true, InView},
      {"actMoveToStartDate", false, InView},
      {"actMoveToTop", false, InView},
      {"actMoveToHome", false, InView},
      {"actMoveToBottom", false, InView},
      {"actMoveToLastDate", false, InView},
      {"actSymbol", false, HeldAndInView},
      {"mnuSymbols", true, HeldAndInView},
      {"mnuViews", true, AnyResource},
      {"btnSearch", false, AnyResource},
      {"mnuPersonalViews", true, PersonalViews},
      {"mnuStatistics", false, InView},
      {"mnuIconTracking", true, HeldAndInView},
      {"mnuFileDetails", false, Held},
      {"btnBasic12", false, HeldAndInView},
      {"mnuToolbarPlanner", false, HeldAndInView},
      {"btnBasic13", false, Held},
      {"mnuToolbarEditing", false, Held},
      // Not decided by the planner: always there.
      {"actNew", false, Always},
      {"actOpen", false, Always},
      {"mnuPreferences", false, Always},
      {"mnuFile", true, Always},
      {"mnuEdit", true, Always},
      {"mnuOptions", true, Always},
      {"mnuHelp", true, Always},
  };
  // Four states for each hold value: in view and plain; in view with reports, tracks and personal
  // views; those extras with resources but an empty view; and no resources at all.
  std::vector<TPlannerState> states;
  for (bool held : {true, false}) {
    states.push_back({held, true, true, false, false, false});
    states.push_back({held, true, true, true, true, true});
    states.push_back({held, false, true, true, true, true});
    states.push_back({held, false, false, false, false, false});
  }
  for (const TPlannerState& s : states) {
    // Only Reports is printed for the last field, because the three extras are set together in
    // every state.
    SCOPED_TRACE(QString("held %1, in view %2, resources %3, reports/tracks/views %4")
                     .arg(s.Held).arg(s.InView).arg(s.Resources).arg(s.Reports).toStdString());
    ShowState(s);
    Unpend();
    for (const TRow& row : rows) {
      SCOPED_TRACE(row.Name);
      if (row.IsMenu) {
        // A menu row checks the menu's own action, which disables the whole menu.
        EXPECT_EQ(MenuEnabled(row.Name), Expected(row.Rule, s));
      } else {
        QAction* a = window->findChild<QAction*>(QLatin1String(row.Name));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->isEnabled(), Expected(row.Rule, s));
      }
    }
    // The pictures with an unavailable form of their own.
    struct TPictureRow {
      const char* Name;
      EnumRule Rule;
      int On, Off;
    };
    // On is the picture while the rule holds and Off while it does not. The disabled look is
    // always Off. For example, actSave on a planner not held shows 22 in both looks.
    const TPictureRow pictures[] = {
        {"actSave", Held, 3, 22},          {"actAdd", Held, 17, 28},
        {"actChange", HeldAndInView, 19, 30}, {"actDelete", HeldAndInView, 18, 29},
        {"actMove", HeldAndInView, 20, 31}, {"actEditIcons", Held, 21, 32},
        {"btnBasic12", HeldAndInView, 12, 26}, {"btnBasic13", Held, 13, 27},
    };
    for (const TPictureRow& p : pictures) {
      SCOPED_TRACE(p.Name);
      ExpectPicture(Action(p.Name), Expected(p.Rule, s) ? p.On : p.Off, p.Off);
    }
    // The menu item of Print keeps the print picture; the search button has
    // one picture.
    ExpectPicture(Action("btnSearch"), 33, 33);
    // The print menu item keeps picture 37 in all eight states.
    EXPECT_EQ(Plain(window->Menu("mnuPrintInstant")->menuAction()->icon().pixmap(16, 16)), Picture(37));
  }
}

TEST_F(EnableMenuToolbarTest, CommandsWhoseWorkIsMissingStayOffWhateverThePlanner) {
  // Without Unpend, every command still marked as pending is off, whatever the default state
  // allows.
  ShowState({});
  for (const auto* list : {&window->actToolbarsAndMenus(), &window->actMenusNoButton()})
    for (QAction* a : *list) {
      if (IsPendingCommand(a)) {
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
      }
    }
  // A command the planner's state makes available, marked as waiting for
  // its work, is off until the mark goes.
  QAction* save = Action("actSave");
  ASSERT_TRUE(save->isEnabled());
  for (bool pending : {true, false}) {
    save->setProperty(conPendingProperty, pending);
    window->EnableMenuToolbar();
    EXPECT_EQ(save->isEnabled(), !pending);
  }
}

// Each action may appear once in the two lists taken together: a repeat makes set insert return
// false.
TEST_F(EnableMenuToolbarTest, TheTwoListsHoldEveryCommandOnceByWhetherItHasAButton) {
  ShowState({});
  std::set<QAction*> seen;
  for (QAction* a : window->actToolbarsAndMenus()) EXPECT_TRUE(seen.insert(a).second);
  for (QAction* a : window->actMenusNoButton()) EXPECT_TRUE(seen.insert(a).second);
  for (const char* name : {"actNew", "actSave", "actBackup", "actPrint", "actUndo", "actMoveToHome", "actAdd",
                           "actEditIcons", "btnBasic12", "btnSearch", "actTrafficLight"}) {
    SCOPED_TRACE(name);
    const auto& list = window->actToolbarsAndMenus();
    EXPECT_NE(std::find(list.begin(), list.end(), Action(name)), list.end());
  }
  for (const char* name : {"mnuBackup", "mnuSaveAs", "actRestore", "mnuPasteIcons", "mnuTrafficLight", "mnuToday"}) {
    SCOPED_TRACE(name);
    const auto& list = window->actMenusNoButton();
    EXPECT_NE(std::find(list.begin(), list.end(), Action(name)), list.end());
  }
  const auto& list = window->actMenusNoButton();
  // actPrintSchedule is in the no-button list even though its name starts like the toolbar
  // actions.
  EXPECT_NE(std::find(list.begin(), list.end(), window->findChild<QAction*>("actPrintSchedule")), list.end());
}

TEST_F(EnableMenuToolbarTest, BackupButtonShowsTheQuickBackupOrTheOptions) {
  ShowState({});
  int tests = 0;
  bool removable = true;
  struct TCase {
    bool Held, QuickBackup, Removable;
    int Picture;
    const char* Hint;
  };
  // Not held gives picture 23 in any case. Held with the quick backup on gives 34 or 35 by the
  // drive answer. Held with it off gives 4 and the options hint, and the drive answer does not
  // matter.
  const TCase cases[] = {
      {true, true, true, 34, "Backup planner now"},
      {true, true, false, 35, "Backup planner now"},
      {true, false, false, 4, "Backup options"},
      {false, true, true, 23, "Backup planner now"},
      {false, false, false, 23, "Backup options"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Picture);
    // Captured by reference, so the drive test reads this case's value.
    removable = c.Removable;
    TPlanner* p = window->Planner();
    p->SetUpdateable(c.Held);
    p->SetQuickBackupOn(c.QuickBackup);
    p->SetQuickBackupFilePath(Path("backup.kvf"));
    // A new drive answer: the test is taken afresh.
    window->SetRemovableDriveTest([&](const QString& path) {
      ++tests;
      EXPECT_EQ(path, Path("backup.kvf"));
      return removable;
    });
    window->EnableMenuToolbar();
    for (const char* name : {"actBackup", "mnuBackup"}) {
      SCOPED_TRACE(name);
      ExpectPicture(Action(name), c.Picture, 23);
    }
    EXPECT_EQ(Action("actBackup")->toolTip(), c.Hint);
  }
  // Asked only while the quick backup is on.
  EXPECT_EQ(tests, 3);
}

TEST_F(EnableMenuToolbarTest, TheBackupDriveIsTestedOnlyWhenTheOptionOrPathChanges) {
  ShowState({});
  int tests = 0;
  window->SetRemovableDriveTest([&](const QString&) {
    ++tests;
    return false;
  });
  TPlanner* p = window->Planner();
  p->SetQuickBackupOn(true);
  p->SetQuickBackupFilePath(Path("one.kvf"));
  struct TStep {
    const char* What;
    // A std::function, so lambdas with different captures fit in one array.
    std::function<void()> Change;
    int Tests;
  };
  // Tests counts all calls so far. A refresh or the same path asks nothing new. A new path asks
  // once. Turning the option off asks nothing, and turning it on again asks even with the path
  // unchanged: 1, 1, 2, 2, 2, 3.
  const TStep steps[] = {
      {"first", [] {}, 1},
      {"views and edits", [&] { window->RefreshGrids(); window->RefreshGrids(); }, 1},
      {"another path", [&] { p->SetQuickBackupFilePath(Path("two.kvf")); }, 2},
      {"same path again", [] {}, 2},
      {"option off", [&] { p->SetQuickBackupOn(false); }, 2},
      {"option on again", [&] { p->SetQuickBackupOn(true); }, 3},
  };
  for (const TStep& s : steps) {
    SCOPED_TRACE(s.What);
    s.Change();
    window->EnableMenuToolbar();
    EXPECT_EQ(tests, s.Tests);
  }
}

TEST_F(EnableMenuToolbarTest, PrintButtonShowsQuickPrintOrTheReportForms) {
  ShowState({});
  // btnBasic6 is the print button; its picture is its default action's.
  QToolButton* button = Button("btnBasic6");
  ASSERT_NE(button, nullptr);
  struct TCase {
    bool QuickPrint, InView;
    int Picture;
    const char* Hint;
  };
  // Out of view, the button shows 24 whatever the QuickPrint setting, but the hint still follows
  // the setting.
  const TCase cases[] = {
      {true, true, 37, "Print my QuickPrint report now"},
      {false, true, 5, "Create or modify reports, or change print settings"},
      {true, false, 24, "Print my QuickPrint report now"},
      {false, false, 24, "Create or modify reports, or change print settings"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Picture);
    // The setting is changed before ShowState, so the display that follows reads it.
    settings->SetQuickPrint(c.QuickPrint);
    ShowState({true, c.InView, true, false, false, false});
    ExpectPicture(button->defaultAction(), c.Picture, 24);
    EXPECT_EQ(button->toolTip(), c.Hint);
  }
}

TEST_F(EnableMenuToolbarTest, NotesItemsNeedADateOnThePlanner) {
  // The planner runs from Monday 1 to Sunday 28 January 2024, weeks from
  // Monday. Items: today, last, this, next week, last, this, next month, all
  // past, all future.
  struct TCase {
    QDate Today;
    const char* Items;
  };
  // Nine flags in the order of `items`: seven date items, then all past and all future; the two
  // adjacent literals join into one string. For example, on 15 January there is no last month
  // (December is not on the planner) and no next month (February), giving 1111010 and then 11.
  const TCase cases[] = {
      {QDate(2024, 1, 15), "1111010" "11"},  // within: no month but January
      {QDate(2024, 1, 1), "1011010" "01"},   // the first day: no past
      {QDate(2024, 1, 28), "1110010" "10"},  // the last day: no future
      {QDate(2024, 1, 29), "0100010" "10"},  // the day after: last week and this month
      {QDate(2024, 2, 10), "0000100" "10"},  // next month: January is last month
      {QDate(2023, 12, 31), "0001001" "01"}, // the Sunday before: next week and next month
      {QDate(2023, 12, 1), "0000001" "01"},  // the month before: only next month
      {QDate(2023, 11, 30), "0000000" "01"}, // two months before: only the future
  };
  ShowState({});
  Unpend();
  const char* items[9] = {"mnuToday",    "mnuLastWeek",  "mnuThisWeek", "mnuNextWeek", "mnuLastMonth",
                          "mnuThisMonth", "mnuNextMonth", "mnuAllPast",  "mnuAllFuture"};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Today.toString(Qt::ISODate).toStdString());
    // The fixed clock lasts only this case, and EnableMenuToolbar reads the date from it.
    Clock::Fixed clock(QDateTime(c.Today, QTime(9, 30)));
    window->EnableMenuToolbar();
    QString got;
    for (const char* name : items) got += Action(name)->isEnabled() ? '1' : '0';
    EXPECT_EQ(got, QLatin1String(c.Items));
  }
  // With an empty view every notes item is off, whatever the date.
  ShowState({true, false, true, false, false, false});
  Unpend();
  Clock::Fixed clock(QDateTime(QDate(2024, 1, 15), QTime(9, 30)));
  window->EnableMenuToolbar();
  for (const char* name : items) EXPECT_FALSE(Action(name)->isEnabled()) << name;
}

TEST_F(EnableMenuToolbarTest, AnEmptyViewOffersAPersonalSchedule) {
  // With an empty view the item has a generic text and is off, as is the schedule toolbar command.
  ShowState({true, false, true, false, false, false});
  QAction* item = window->findChild<QAction*>("mnuPrintScheduleFor");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(), "Print personal &schedule");
  EXPECT_FALSE(item->isEnabled());
  EXPECT_FALSE(window->findChild<QAction*>("actPrintSchedule")->isEnabled());
  ShowState({});
  // With resources in view, the item names the selected resource, Ann, and is on.
  EXPECT_EQ(item->text(), "Print schedule for Ann");
  EXPECT_TRUE(item->isEnabled());
}

TEST_F(EnableMenuToolbarTest, PasteItemsNeedAHeldPlannerAndTheirKindOnTheClipboard) {
  Open("GA");
  prog->Started = true;
  // Copies icons only, from column 3 of row 0, so only the icons Paste item has something to
  // paste.
  window->SetGridSelection(QRect(3, 0, 1, 1));
  Action("mnuCopyIcons")->trigger();
  struct TCase {
    bool Held;
    bool Icons, Notes, Both;
  };
  // Held, then not held, then held again. The clipboard outlasts the hold change, so the icons
  // item comes back on.
  for (const TCase& c : {TCase{true, true, false, false}, TCase{false, false, false, false},
                         TCase{true, true, false, false}}) {
    SCOPED_TRACE(c.Held);
    window->Planner()->SetUpdateable(c.Held);
    window->RefreshGrids();
    EXPECT_EQ(Action("mnuPasteIcons")->isEnabled(), c.Icons);
    EXPECT_EQ(Action("mnuPasteNotes")->isEnabled(), c.Notes);
    EXPECT_EQ(Action("mnuPasteIconsandNotes")->isEnabled(), c.Both);
  }
  // Not held: the paste keys change nothing.
  window->Planner()->SetUpdateable(false);
  window->RefreshGrids();
  window->SetGridSelection(QRect(5, 2, 1, 1));
  // The command is triggered directly even though it is disabled: the cell at column 5, row 2
  // stays empty and the planner stays unchanged.
  Action("mnuPasteIcons")->trigger();
  EXPECT_TRUE(window->Planner()->Cell(2, 5)->Symbol.IsEmpty());
  EXPECT_FALSE(window->Planner()->HasChanged());
  // Both parts copied: every Paste item, once the planner is held again.
  window->Planner()->SetUpdateable(true);
  window->RefreshGrids();
  // A copy of icons and notes together fills both kinds, so all three Paste items are on.
  Action("mnuCopyIconsandNotes")->trigger();
  for (const char* name : {"mnuPasteIcons", "mnuPasteNotes", "mnuPasteIconsandNotes"})
    EXPECT_TRUE(Action(name)->isEnabled()) << name;
}

TEST_F(EnableMenuToolbarTest, UndoWaitsForTheStartAndACopy) {
  Open("GA");
  Edit("GB");
  // The edit left a copy in the undo ring, but Undo stays off until the program has started.
  ASSERT_TRUE(window->UndoRing().CanUndo());
  window->EnableMenuToolbar();
  EXPECT_FALSE(Action("actUndo")->isEnabled());
  prog->Started = true;
  window->EnableMenuToolbar();
  EXPECT_TRUE(Action("actUndo")->isEnabled());
  // Clearing the ring turns Undo off again, even after the start.
  window->ClearUndo();
  window->EnableMenuToolbar();
  EXPECT_FALSE(Action("actUndo")->isEnabled());
}

TEST_F(EnableMenuToolbarTest, CaptionAndStatusBarFollow) {
  ShowState({});
  window->Planner()->SetTitleBar(conTBNAME1);
  window->Planner()->SetTitle1("Ward & clinic");
  // Stale texts show that EnableMenuToolbar rewrites both the caption and the first status panel.
  window->setWindowTitle("stale");
  window->StatusPanel(0)->setText("stale");
  window->EnableMenuToolbar();
  EXPECT_EQ(window->windowTitle(), "Corvalen - Ward & clinic");
  // The status reads the first line of the view's five resources, with the resource's name and
  // department in brackets.
  EXPECT_EQ(window->StatusPanel(0)->text(), "Line 1 of 5:[Ann][Sales]");
}

}  // namespace
