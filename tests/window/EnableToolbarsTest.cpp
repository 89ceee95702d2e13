// The toolbars and the network status button as the planner's state makes
// them: closed by the program when their command goes, back when it
// returns, never against the user's own choice; everything off while a
// planner is replaced.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "../common/QStringPrinter.h"
#include "Clock.h"
#include "DialogFactory.h"
#include "FileCommandsFixture.h"
#include "MainActions.h"
#include "ModNetworkUser.h"
#include "ModSettings.h"
#include "ToolbarHost.h"

namespace {

const QDateTime conStart(QDate(2024, 3, 5), QTime(12, 0, 0));

class EnableToolbarsTest : public FileCommandsFixture {
 protected:
  void SetUp() override {
    FileCommandsFixture::SetUp();
    ASSERT_TRUE(QDir(dir.path()).mkdir("net"));
    env.NetworkPrefix = Path("net");
    prog->Started = true;
    prog->RunFrom = conRFNORMAL;
  }
  TWindowPosition Record(int index) const { return settings->GetWindowPosition(index); }
  TToolbarHost* Bar(int index) const { return window->Toolbar(index); }
  void SetState(int index, int state, int left = 0) {
    TWindowPosition r = Record(index);
    r.State = state;
    if (state == 5 || state == 7 || state == 9) {
      r.Left = 200 + left;
      r.Top = 200;
      r.Width = 162;
      r.Height = 52;
    }
    settings->SetWindowPosition(index, r);
  }
  // The window over a.kvf with its toolbars placed: symbols and editing
  // floating in the states given, main and search-and-view docked.
  void OpenWithToolbars(int symbols, int editing) {
    Open("GA");
    SetState(1, symbols, 0);
    SetState(2, editing, 200);
    window->ShowAllToolbars();
  }
  // The network planner net/b.kvf opened read-only.
  void OpenNetworkPlanner() {
    QFile::remove(GetNetworkUserFilePath(Path("net/b.kvf")));
    WritePlanner(Path("net/b.kvf"), "GB");
    QFile f(Path("net/b.kvf"));
    ASSERT_TRUE(f.open(QIODevice::Append));
    ASSERT_TRUE(f.setFileTime(conStart.addSecs(-60), QFileDevice::FileModificationTime));
    f.close();
    window->OpenAnotherPlanner(Path("net/b.kvf"), false);
    ASSERT_EQ(window->Planner()->FilePath(), Path("net/b.kvf"));
    ASSERT_FALSE(window->Planner()->Updateable());
  }
  QToolButton* Button(const char* name) const { return window->findChild<QToolButton*>(QLatin1String(name)); }
  bool MenuEnabled(const char* name) const { return window->Menu(QLatin1String(name))->menuAction()->isEnabled(); }
};

TEST_F(EnableToolbarsTest, AReadOnlyNetworkPlannerClosesTheEditingToolbarsAndKeepsReading) {
  Clock::Fixed clock(conStart);
  OpenWithToolbars(5, 5);
  ASSERT_FALSE(Bar(1)->isHidden());
  ASSERT_FALSE(Bar(2)->isHidden());
  OpenNetworkPlanner();
  // Reading, viewing and moving about still work.
  for (const char* name : {"actMoveToHome", "actMoveToTop", "btnSearch", "actOpen", "actNew"})
    EXPECT_TRUE(Action(name)->isEnabled()) << name;
  for (const char* menu : {"mnuPrintInstant", "mnuPrintNotes", "mnuViews", "mnuMove"})
    EXPECT_TRUE(MenuEnabled(menu)) << menu;
  // Nothing that changes the planner.
  for (const char* name : {"actSave", "actSymbol", "actClear", "mnuClearRow", "mnuCutIcons", "mnuCopyIcons",
                           "mnuPasteIcons", "mnuFileDetails", "btnBasic12", "btnBasic13", "actRestore", "mnuBackup"})
    EXPECT_FALSE(Action(name)->isEnabled()) << name;
  for (const char* menu : {"mnuSymbols", "mnuEditResource", "mnuIconTracking"}) EXPECT_FALSE(MenuEnabled(menu)) << menu;
  // The resource commands show their unavailable pictures.
  EXPECT_EQ(Action("actAdd")->property(conImageIndexProperty).toInt(), 28);
  EXPECT_EQ(Action("actChange")->property(conImageIndexProperty).toInt(), 30);
  // The symbols and editing toolbars are closed by the program.
  EXPECT_TRUE(Bar(1)->isHidden());
  EXPECT_TRUE(Bar(2)->isHidden());
  EXPECT_EQ(Record(1).State, 9);
  EXPECT_EQ(Record(2).State, 9);
  EXPECT_FALSE(Bar(3)->isHidden());
  EXPECT_FALSE(Bar(4)->isHidden());
}

TEST_F(EnableToolbarsTest, TakingTheLockBringsBackOnlyTheToolbarsTheProgramClosed) {
  Clock::Fixed clock(conStart);
  // The editing toolbar hidden by the user, the symbols toolbar shown.
  OpenWithToolbars(5, 7);
  ASSERT_TRUE(Bar(2)->isHidden());
  OpenNetworkPlanner();
  EXPECT_EQ(Record(1).State, 9);
  EXPECT_EQ(Record(2).State, 7);
  Action("actTrafficLight")->trigger();
  ASSERT_TRUE(window->Planner()->Updateable());
  EXPECT_FALSE(Bar(1)->isHidden());
  EXPECT_EQ(Record(1).State, 5);
  EXPECT_EQ(Bar(1)->pos(), QPoint(200, 200));
  EXPECT_TRUE(Bar(2)->isHidden());
  EXPECT_EQ(Record(2).State, 7);
  EXPECT_TRUE(Action("btnBasic12")->isChecked());
  EXPECT_FALSE(Action("btnBasic13")->isChecked());
  EXPECT_TRUE(Action("btnBasic13")->isEnabled());
  // Shown again by the program, the toolbar is the user's to close: a close
  // is recorded as the user's and it stays away.
  Bar(1)->close();
  window->ShowToolbarState();
  EXPECT_EQ(Record(1).State, 7);
  window->EnableMenuToolbar();
  EXPECT_TRUE(Bar(1)->isHidden());
}

TEST_F(EnableToolbarsTest, AnEmptyViewClosesTheSymbolsToolbarButNotTheEditingToolbar) {
  OpenWithToolbars(5, 5);
  window->Planner()->AddCategoryValue(0, "Research");
  window->Planner()->CreateView(Sel({"C", "X", "Department", "Research"}));
  window->RefreshGrids();
  EXPECT_TRUE(Bar(1)->isHidden());
  EXPECT_EQ(Record(1).State, 9);
  EXPECT_FALSE(Bar(2)->isHidden());
  EXPECT_FALSE(Action("btnBasic12")->isEnabled());
  EXPECT_TRUE(Action("btnBasic13")->isEnabled());
  window->Planner()->CreateViewFullPlanner();
  window->RefreshGrids();
  EXPECT_FALSE(Bar(1)->isHidden());
  EXPECT_EQ(Record(1).State, 5);
}

TEST_F(EnableToolbarsTest, DisableSwitchesEverythingOffUntilEnableComesBack) {
  // The symbols toolbar docked, the editing toolbar floating.
  OpenWithToolbars(6, 5);
  window->Planner()->SetTitleBar(conTBNAME1);
  ASSERT_FALSE(Bar(1)->isHidden());
  ASSERT_TRUE(Bar(1)->IsDocked());
  window->DisableMenuToolbar();
  for (const auto* list : {&window->actToolbarsAndMenus(), &window->actMenusNoButton()})
    for (QAction* a : *list) EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
  EXPECT_EQ(window->windowTitle(), "Corvalen");
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(window->StatusPanel(i)->text().isEmpty()) << i;
  EXPECT_FALSE(window->timToobarCloseDetect()->isActive());
  // Closed by the program: the docked symbols and the floating editing
  // toolbar; the docked main and search-and-view toolbars stay.
  EXPECT_TRUE(Bar(1)->isHidden());
  EXPECT_EQ(Record(1).State, 10);
  EXPECT_TRUE(Bar(2)->isHidden());
  EXPECT_EQ(Record(2).State, 9);
  EXPECT_FALSE(Bar(3)->isHidden());
  EXPECT_FALSE(Bar(4)->isHidden());

  window->EnableMenuToolbar();
  EXPECT_TRUE(Action("actSave")->isEnabled());
  EXPECT_TRUE(window->timToobarCloseDetect()->isActive());
  EXPECT_FALSE(Bar(1)->isHidden());
  EXPECT_TRUE(Bar(1)->IsDocked());
  EXPECT_EQ(Record(1).State, 6);
  EXPECT_FALSE(Bar(2)->isHidden());
  EXPECT_EQ(Record(2).State, 5);
  EXPECT_EQ(window->windowTitle(), "Corvalen - Fixture");
  EXPECT_FALSE(window->StatusPanel(0)->text().isEmpty());
}

// Presses OK on the next modal dialog once it shows (or cancels it when its
// OK is unavailable).
void ConfirmNextDialog(bool* confirmed) {
  QTimer::singleShot(0, [confirmed] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    auto* ok = dialog ? dialog->findChild<QPushButton*>(QStringLiteral("cmdOK")) : nullptr;
    if (!ok) {
      ConfirmNextDialog(confirmed);  // not shown yet
      return;
    }
    if (!ok->isEnabled()) {
      dialog->reject();
      return;
    }
    *confirmed = true;
    // A changed title, so that OK builds a planner that replaces the shown one.
    if (auto* title = dialog->findChild<QLineEdit*>(QStringLiteral("txtTitle2")))
      title->setText(title->text() + QStringLiteral(" (new)"));
    ok->click();
  });
}

TEST_F(EnableToolbarsTest, AFloatingToolbarTheUserMovedStaysThereAfterFileSettings) {
  for (const int index : {1, 2}) {
    SCOPED_TRACE(index);
    window.reset();
    OpenWithToolbars(5, 5);
    window->SetDialogFactory(std::make_unique<TProgramDialogFactory>());
    ASSERT_FALSE(Bar(index)->isHidden());
    ASSERT_FALSE(Bar(index)->IsDocked());
    // Dragged to a new place: a drag leaves the floating window moved.
    const QPoint dropped = Bar(index)->pos() + QPoint(70, 130);
    Bar(index)->move(dropped);
    ASSERT_EQ(Bar(index)->pos(), dropped);
    // Options > File settings..., confirmed with OK.
    QMenu* options = window->Menu("mnuOptions");
    QAction* item = Action("mnuFileDetails");
    ASSERT_TRUE(options->actions().contains(item));
    ASSERT_TRUE(item->isEnabled());
    bool confirmed = false;
    ConfirmNextDialog(&confirmed);
    options->popup(window->mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(options));
    QTest::mouseClick(options, Qt::LeftButton, {}, options->actionGeometry(item).center());
    ASSERT_TRUE(confirmed);
    // The settings' planner replaced the shown one.
    ASSERT_TRUE(window->UndoRing().CanUndo());
    ASSERT_EQ(window->UndoRing().UndoType(0), conUTPLANNER);
    EXPECT_FALSE(Bar(index)->isHidden());
    EXPECT_EQ(Bar(index)->pos(), dropped);
    EXPECT_EQ(Record(index).State, 5);
    EXPECT_EQ(QPoint(Record(index).Left, Record(index).Top), dropped);
  }
}

TEST_F(EnableToolbarsTest, NoToolbarComesBackWhileTheWindowIsAway) {
  OpenWithToolbars(5, 5);
  window->DisableMenuToolbar();
  window->showMinimized();
  window->EnableMenuToolbar();
  EXPECT_TRUE(Bar(1)->isHidden());
  EXPECT_EQ(Record(1).State, 9);
  window->showNormal();
  window->EnableMenuToolbar();
  EXPECT_FALSE(Bar(1)->isHidden());
}

TEST_F(EnableToolbarsTest, TheNetworkStatusShowsOnlyForANetworkPlanner) {
  Clock::Fixed clock(conStart);
  OpenWithToolbars(7, 7);
  QToolButton* light = Button("btnBasic15");
  ASSERT_NE(light, nullptr);
  QWidget* separator = Bar(3)->Bar()->findChild<QWidget*>("tlbBasicSep6");
  ASSERT_NE(separator, nullptr);
  struct TCase {
    bool Network;
  };
  for (const TCase c : {TCase{false}, TCase{true}, TCase{false}}) {
    SCOPED_TRACE(c.Network);
    if (c.Network)
      OpenNetworkPlanner();
    else
      window->OpenAnotherPlanner(Path("a.kvf"), false);
    EXPECT_EQ(!light->isHidden(), c.Network);
    EXPECT_EQ(!separator->isHidden(), c.Network);
    EXPECT_EQ(Action("mnuTrafficLight")->isVisible(), c.Network);
    QMenu* edit = window->Menu("mnuEdit");
    EXPECT_TRUE(edit->actions().contains(Action("mnuTrafficLight")));
  }
  // The menu item carries the status as the button does, and gives the
  // same command.
  OpenNetworkPlanner();
  QAction* item = Action("mnuTrafficLight");
  EXPECT_EQ(item->text(), "Open this planner for editing");
  EXPECT_EQ(item->property(conImageIndexProperty).toInt(), 14);
  item->trigger();
  EXPECT_TRUE(window->Planner()->Updateable());
  EXPECT_EQ(item->text(), "Close the planner after editing");
  EXPECT_EQ(light->toolTip(), "Close the planner after editing");
}

}  // namespace
