// The main window's toolbars: stored states, show and hide, docking and
// floating, reset, the order of the docked toolbars, and the window's own
// stored place and run mode.
#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>

#include "../common/QStringPrinter.h"
#include "MainActions.h"
#include "MainWindowFixture.h"
#include "ToolbarHost.h"

namespace {

// Started marks the program started in normal run mode, so ToolbarsMayShow allows toolbars, and
// then sets up the planner toolbar.
class ToolbarsTest : public MainWindowFixture {
 protected:
  TfrmCorvalen& Started() {
    prog->Started = true;
    prog->RunFrom = conRFNORMAL;
    TfrmCorvalen& w = Show(MakePlanner());
    w.SetUpPlannerToolbar();
    return w;
  }
  // The stored place for an index: 0 is the main window, 1 to 4 the toolbars, as these tests use
  // them.
  TWindowPosition Record(int index) const { return settings->GetWindowPosition(index); }
  TToolbarHost* Bar(int index) const { return window->Toolbar(index); }
};

TEST_F(ToolbarsTest, TogglingMovesBetweenShownAndHiddenStates) {
  TfrmCorvalen& w = Started();
  w.ShowAllToolbars();
  struct TCase {
    int From, To;
    bool Shown;
  };
  // Each case stores From, shows the toolbar and toggles once; as checked below, 5 and 7 swap, 6
  // and 8 swap, 6 and 8 are the docked states, and 9 and 10 come back shown as 5 and 6.
  const TCase cases[] = {{5, 7, false}, {7, 5, true}, {6, 8, false}, {8, 6, true}, {9, 5, true}, {10, 6, true}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.From);
    // 9 and 10: shown, then closed by the program.
    TWindowPosition r = Record(1);
    // 9 and 10 are not stored directly: the toolbar is stored as 5 or 6 and then hidden by
    // HideToolbar, which turns these into 9 and 10.
    r.State = c.From == 9 ? 5 : c.From == 10 ? 6 : c.From;
    r.Left = 300;
    r.Top = 200;
    settings->SetWindowPosition(1, r);
    w.DisplayToolbar(1, true);
    if (c.From >= 9) w.HideToolbar(Bar(1));
    ASSERT_EQ(Record(1).State, c.From);
    w.actToolbarExecute(w.Action("mnuToolbarPlanner"));
    EXPECT_EQ(Record(1).State, c.To);
    EXPECT_EQ(!Bar(1)->isHidden(), c.Shown);
    EXPECT_EQ(Bar(1)->IsDocked(), c.To == 6 || c.To == 8);
    EXPECT_EQ(w.Action("btnBasic12")->isChecked(), c.Shown);
    EXPECT_EQ(w.Action("mnuToolbarPlanner")->isChecked(), c.Shown);
    // The tooltip of the toolbar button follows whether the toolbar is shown.
    EXPECT_EQ(w.Action("btnBasic12")->toolTip(), c.Shown ? "Hide symbols toolbar" : "Show symbols toolbar");
  }
  // The other toggles by their Tags.
  w.actToolbarExecute(w.Action("btnBasic14"));
  // btnBasic14 hides toolbar 4, which was docked, so its state becomes 8.
  EXPECT_TRUE(Bar(4)->isHidden());
  EXPECT_EQ(Record(4).State, 8);
  EXPECT_EQ(w.Action("btnBasic14")->toolTip(), "Show search and view toolbar");
  w.actToolbarExecute(w.Action("mnuToolbarBasic"));
  EXPECT_TRUE(Bar(3)->isHidden());
  EXPECT_FALSE(w.Action("mnuToolbarBasic")->isChecked());
}

TEST_F(ToolbarsTest, HideToolbarLeavesDockedToolbarsButTheSymbolsAlone) {
  TfrmCorvalen& w = Started();
  w.ShowAllToolbars();
  ASSERT_FALSE(Bar(3)->isHidden());
  w.HideToolbar(Bar(3));  // the docked main toolbar
  // HideToolbar leaves the docked main toolbar shown, still in state 6.
  EXPECT_FALSE(Bar(3)->isHidden());
  EXPECT_EQ(Record(3).State, 6);
  for (int state : {5, 6}) {
    SCOPED_TRACE(state);
    TWindowPosition r = Record(1);
    r.State = state;
    settings->SetWindowPosition(1, r);
    w.DisplayToolbar(1, true);
    ASSERT_FALSE(Bar(1)->isHidden());
    w.HideToolbar(Bar(1));
    EXPECT_TRUE(Bar(1)->isHidden());
    // The symbols toolbar is hidden whether floating or docked: 5 becomes 9 and 6 becomes 10.
    EXPECT_EQ(Record(1).State, state == 5 ? 9 : 10);
    // Closed by the program: saving keeps it closed.
    w.SaveWindowPositions();
    EXPECT_EQ(Record(1).State, state == 5 ? 9 : 10);
  }
}

TEST_F(ToolbarsTest, SaveDisplaySaveGivesTheSameRecords) {
  TfrmCorvalen& w = Started();
  // Only toolbar 2 floats at a chosen place, so its stored Left, Top and Width can be checked
  // exactly.
  TWindowPosition floating = Record(2);
  floating.State = 5;
  floating.Left = 350;
  floating.Top = 220;
  settings->SetWindowPosition(2, floating);
  w.ShowAllToolbars();
  QApplication::processEvents();
  w.SaveWindowPositions();
  TWindowPosition first[5];
  for (int i = 1; i <= 4; ++i) first[i] = Record(i);
  EXPECT_EQ(first[2].State, 5);
  EXPECT_EQ(first[2].Left, 350);
  EXPECT_EQ(first[2].Top, 220);
  const int w2 = Bar(2)->width();
  // The stored width is the bar's width plus a twenty-second of it plus 3: a 220-pixel bar stores
  // 220 + 10 + 3 = 233.
  EXPECT_EQ(first[2].Width, w2 + w2 / 22 + 3);
  // Each toolbar is displayed again in its current shown state; saving after that must leave every
  // record as it was.
  for (int i = 1; i <= 4; ++i) w.DisplayToolbar(i, !Bar(i)->isHidden());
  QApplication::processEvents();
  w.SaveWindowPositions();
  for (int i = 1; i <= 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Record(i), first[i]);
  }
}

TEST_F(ToolbarsTest, AClosedFloatingToolbarIsNoticedWithinASecond) {
  TfrmCorvalen& w = Started();
  TWindowPosition r = Record(1);
  r.State = 5;
  settings->SetWindowPosition(1, r);
  w.ShowAllToolbars();
  ASSERT_FALSE(Bar(1)->isHidden());
  // A floating toolbar closed by its own button is noticed by polling on this 250 ms timer, so the
  // state should change within a second.
  ASSERT_TRUE(w.timToobarCloseDetect()->isActive());
  EXPECT_EQ(w.timToobarCloseDetect()->interval(), 250);
  Bar(1)->close();  // its own close button
  // A floating toolbar closed by the user takes state 7, the same as one hidden by a toggle.
  EXPECT_TRUE(QTest::qWaitFor([this] { return Record(1).State == 7; }, 1000));
  EXPECT_FALSE(w.Action("btnBasic12")->isChecked());
  EXPECT_EQ(w.Action("btnBasic12")->toolTip(), "Show symbols toolbar");
}

TEST_F(ToolbarsTest, ResetDocksMainAndSearchAndHidesTheOthersAtTheirDefaultPlaces) {
  TfrmCorvalen& w = Started();
  // All four are stored floating (state 5), at lefts 140, 180, 220 and 260 and top 150, so each
  // starts undocked.
  for (int i = 1; i <= 4; ++i) settings->SetWindowPosition(i, {5, 100 + 40 * i, 150, 162, 52});
  w.ShowAllToolbars();
  for (int i = 1; i <= 4; ++i) ASSERT_FALSE(Bar(i)->IsDocked());
  w.actToolbarExecute(w.Action("mnuToolbarReset"));
  EXPECT_TRUE(Bar(3)->IsDocked());
  EXPECT_TRUE(Bar(4)->IsDocked());
  EXPECT_FALSE(Bar(3)->isHidden());
  EXPECT_FALSE(Bar(4)->isHidden());
  for (int i : {1, 2}) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(Bar(i)->isHidden());
    EXPECT_FALSE(Bar(i)->IsDocked());
    TWindowPosition def;
    w.DefaultToolbarPosition(Bar(i), def);
    EXPECT_EQ(Bar(i)->pos(), QPoint(def.Left, def.Top));
    // The hidden toolbars are stored floating and hidden, state 7.
    EXPECT_EQ(Record(i).State, 7);
  }
  EXPECT_EQ(Record(3).State, 6);
  EXPECT_EQ(Record(4).State, 6);
}

TEST_F(ToolbarsTest, DockedToolbarsComeBackInTheOrderOfTopThenLeft) {
  TfrmCorvalen& w = Started();
  // All on the top line (top 0), so the docked ones are laid out by Left: 4 at 20, then 1 at 200,
  // then 3 at 500; 2 stays hidden in state 8.
  settings->SetWindowPosition(3, {6, 500, 0, 422, 28});  // main
  settings->SetWindowPosition(1, {6, 200, 0, 300, 28});  // symbols
  settings->SetWindowPosition(2, {8, 10, 0, 150, 28});   // editing, hidden
  settings->SetWindowPosition(4, {6, 20, 0, 259, 28});   // search and view
  w.ShowAllToolbars();
  QApplication::processEvents();
  EXPECT_TRUE(Bar(2)->isHidden());
  EXPECT_LT(Bar(4)->geometry().x(), Bar(1)->geometry().x());
  EXPECT_LT(Bar(1)->geometry().x(), Bar(3)->geometry().x());
}

// Hiding a docked toolbar and showing it again, once or more, brings it back where it was,
// and leaves the other docked toolbars where they were: with the main and
// search toolbars docked as they start, and with the symbols toolbar docked
// between them.
TEST_F(ToolbarsTest, ADockedToolbarShownAgainComesBackWhereItWas) {
  // Toggle names the action used, Index the toolbar it hides and shows again.
  const struct {
    bool SymbolsDocked;
    const char* Toggle;
    int Index;
  } cases[] = {{false, "btnBasic14", 4}, {false, "mnuToolbarView", 4}, {true, "btnBasic14", 4}, {true, "btnBasic12", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Toggle) + (c.SymbolsDocked ? ", symbols docked" : ""));
    // The previous window is closed and freed so that each case starts from a new one.
    if (window) window->close();
    window.reset();
    TfrmCorvalen& w = Started();
    for (int i = 1; i <= 4; ++i) {
      TWindowPosition r;
      // Each record is set to the default the window gives, under which the main and search
      // toolbars start docked.
      w.SetUpWindowDefaultPosition(i, r);
      settings->SetWindowPosition(i, r);
    }
    if (c.SymbolsDocked) settings->SetWindowPosition(1, {6, 200, 0, 300, 28});
    w.ShowAllToolbars();
    QApplication::processEvents();
    std::vector<int> docked = {3, 4};
    if (c.SymbolsDocked) docked.push_back(1);
    QRect before[5];
    for (int i : docked) {
      ASSERT_TRUE(Bar(i)->IsDocked()) << i;
      ASSERT_FALSE(Bar(i)->isHidden()) << i;
      // The places of all docked toolbars are taken first, so both the toggled toolbar and its
      // neighbours are checked after each round.
      before[i] = Bar(i)->geometry();
    }
    // Hidden and shown twice over.
    for (int round = 1; round <= 2; ++round) {
      w.actToolbarExecute(w.Action(c.Toggle));
      QApplication::processEvents();
      ASSERT_TRUE(Bar(c.Index)->isHidden());
      w.actToolbarExecute(w.Action(c.Toggle));
      QApplication::processEvents();
      ASSERT_FALSE(Bar(c.Index)->isHidden());
      for (int i : docked) EXPECT_EQ(Bar(i)->geometry(), before[i]) << "toolbar " << i << ", round " << round;
    }
  }
}

TEST_F(ToolbarsTest, ToolbarsMayShowOnlyOnceStartedWhenMinimisedOrInTheTray) {
  TfrmCorvalen& w = Started();
  struct TCase {
    bool Started;
    EnumRunFrom Mode;
    bool May;
  };
  // Before the start, the minimised and tray modes keep toolbars from showing while normal and
  // maximised do not; once started, both minimised and tray modes allow them.
  for (const TCase& c : {TCase{false, conRFNORMAL, true}, TCase{false, conRFMAX, true},
                         TCase{false, conRFMIN, false}, TCase{false, conRFSYSTRAY, false},
                         TCase{true, conRFMIN, true}, TCase{true, conRFSYSTRAY, true}}) {
    prog->Started = c.Started;
    prog->RunFrom = c.Mode;
    EXPECT_EQ(w.ToolbarsMayShow(), c.May) << c.Started << " " << c.Mode;
  }
}

TEST_F(ToolbarsTest, DamagedRecordsGiveWorkingToolbars) {
  const char* keys[] = {"WindowToolbarPlanner", "WindowToolbarEdit", "WindowToolbarBasic", "WindowToolbarView"};
  // Too few fields, a state out of range, negative and huge coordinates, fields that are not
  // numbers, and an empty value.
  const QStringList values = {"1,2", "42,1,1,1,1", "-7,-99999,-99999,5,5", "5,2147483647,2147483647,0,0",
                              "x,y,z,1,2", ""};
  for (const QString& value : values) {
    SCOPED_TRACE(value.toStdString());
    for (const char* key : keys) settings->WriteString("Defaults", key, value);
    TfrmCorvalen& w = Started();
    w.ShowAllToolbars();
    for (int i = 1; i <= 4; ++i) {
      if (Bar(i)->isHidden() || Bar(i)->IsDocked()) continue;
      // A floating toolbar shown is on a screen.
      bool onScreen = false;
      // A toolbar counts as on a screen when its frame meets any screen's geometry.
      for (QScreen* s : QGuiApplication::screens()) onScreen = onScreen || s->geometry().intersects(Bar(i)->frameGeometry());
      EXPECT_TRUE(onScreen) << i;
    }
    w.actToolbarExecute(w.Action("mnuToolbarPlanner"));
    w.SaveWindowPositions();
    // After a toggle and a save, every state is again one of 5 to 10.
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(Record(i).State >= 5 && Record(i).State <= 10) << i;
  }
}

// ---- The window's place and run mode.

class WindowPlaceTest : public ToolbarsTest {};

TEST_F(WindowPlaceTest, StoredPlacesComeBackOnTheScreen) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  prog->RunFrom = conRFNORMAL;
  TfrmCorvalen& w = Show(MakePlanner());
  struct TCase {
    TWindowPosition Stored;
    QRect Expected;
  };
  // A width past the screen is cut to the screen's width and a height likewise; a place far to the
  // top left moves to the screen's corner; a left past the right edge goes to 0; a 10 x 10 size
  // grows to 400 x 400.
  const TCase cases[] = {
      {{0, 10, 20, 99999, 450}, QRect(10, 20, screen.width(), 450)},
      {{0, 10, 20, 600, 99999}, QRect(10, 20, 600, screen.height())},
      {{0, -5000, -5000, 600, 450}, QRect(screen.x(), screen.y(), 600, 450)},
      {{0, screen.width() + 10, 30, 600, 450}, QRect(0, 30, 600, 450)},
      {{0, 30, 40, 10, 10}, QRect(30, 40, 400, 400)}};
  for (const TCase& c : cases) {
    settings->SetWindowPosition(0, c.Stored);
    w.SetUpMainWindowPosition();
    EXPECT_EQ(QRect(w.pos(), w.size()), c.Expected) << c.Stored.Left << "," << c.Stored.Top;
  }
  // Saved and restored the same way: the window never creeps.
  settings->SetWindowPosition(0, {0, 40, 50, 640, 480});
  w.SetUpMainWindowPosition();
  w.SaveWindowPositions();
  // Setting up from a record and saving gives the same record back.
  EXPECT_EQ(Record(0), (TWindowPosition{0, 40, 50, 640, 480}));
}

TEST_F(WindowPlaceTest, AStoredMaximisedWindowStartsMaximised) {
  settings->SetWindowPosition(0, {1, 0, 0, 700, 500});
  prog->RunFrom = conRFNORMAL;
  prog->Started = false;
  window = std::make_unique<TfrmCorvalen>();
  window->SetPlanner(MakePlanner());
  window->SetUpMainWindowPosition();
  // A stored state of 1 switches the run mode to conRFMAX and maximises the window.
  EXPECT_EQ(prog->RunFrom, conRFMAX);
  EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
}

TEST_F(WindowPlaceTest, StartingMinimisedMinimisesWithoutHiding) {
  prog->RunFrom = conRFMIN;
  prog->Started = false;
  window = std::make_unique<TfrmCorvalen>();
  window->SetPlanner(MakePlanner());
  window->SetUpWindowState();
  window->show();
  QApplication::processEvents();
  EXPECT_TRUE(window->windowState() & Qt::WindowMinimized);
  // Minimised mode keeps the window shown, unlike the notification-area mode.
  EXPECT_FALSE(window->isHidden());
}

// Items put in or taken out while a batch is open are laid out once, when
// the outermost batch ends, in the order they then stand.
TEST(ToolbarHostTest, ABatchLaysTheItemsOutOnceAtItsEnd) {
  QMainWindow window;
  // A host on a plain QMainWindow, apart from the main window.
  TToolbarHost host(QStringLiteral("tlbTest"), QStringLiteral("Test"), 1, &window);
  auto button = [] {
    auto* b = new QToolButton;
    b->setFixedSize(27, 26);
    return b;
  };
  QToolButton* first = button();
  host.AddItem(first);
  const QSize one = host.BarSize();
  // One 27-pixel button gives a bar narrower than two buttons.
  ASSERT_LT(one.width(), 2 * 27);
  QList<QWidget*> more;
  {
    // Batches nest, and only the end of the outermost one lays the items out.
    const TToolbarHost::TBatch outer(&host);
    {
      const TToolbarHost::TBatch inner(&host);
      for (int i = 0; i < 3; ++i) {
        more.append(button());
        // Inserting at 0 each time reverses the order, so the last button ends first.
        host.InsertItem(0, more.back());
      }
    }
    // The inner batch has ended, the outer not: nothing laid out yet.
    EXPECT_EQ(host.BarSize(), one);
    // Removed while the outer batch is still open; it never reaches the layout.
    host.RemoveItem(first);
  }
  EXPECT_EQ(host.Items(), (QList<QWidget*>{more[2], more[1], more[0]}));
  EXPECT_GE(host.BarSize().width(), 3 * 27);
  // activate makes the layout place the buttons now, so their x positions can be compared.
  host.Bar()->layout()->activate();
  EXPECT_LT(more[2]->x(), more[1]->x());
  EXPECT_LT(more[1]->x(), more[0]->x());
  EXPECT_FALSE(host.Bar()->layout()->indexOf(first) >= 0);
}

}  // namespace
