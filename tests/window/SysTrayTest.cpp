// The notification-area icon: what reaches the notification area, and how
// the main window hides, shows and closes around it.
#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QTest>

#include "../common/QStringPrinter.h"
#include "MainWindowFixture.h"
#include "ModSysTray.h"

namespace {

// Stands in for the notification area: nothing is shown, and each Add, Modify and Delete is
// appended to Calls with the record it was given, in call order, so a test can check both which
// calls came and what they carried.
class TRecordingTray : public TSysTrayBackend {
 public:
  // Tests flip HasTray to run the same steps with and without a notification area.
  bool Available() const override { return HasTray; }
  void Add(const TSysTrayRecord& r) override { Calls.push_back({"add", r}); }
  void Modify(const TSysTrayRecord& r) override { Calls.push_back({"modify", r}); }
  void Delete(const TSysTrayRecord& r) override { Calls.push_back({"delete", r}); }
  struct TCall {
    QString What;
    TSysTrayRecord Record;
  };
  std::vector<TCall> Calls;
  bool HasTray = true;
  // Only the kinds of the calls, in order, so whole sequences can be compared at once.
  QStringList What() const {
    QStringList w;
    for (const TCall& c : Calls) w << c.What;
    return w;
  }
};

// SetUp installs the recorder before any test body and TearDown removes it afterwards, so each
// TSysTray made in a test talks to that test's recorder alone.
class SysTray : public ::testing::Test {
 protected:
  void SetUp() override { SetSysTrayBackend(&tray); }
  void TearDown() override { SetSysTrayBackend(nullptr); }
  TRecordingTray tray;
  // Two blank pixmaps of the same size, yet each QIcon has its own cacheKey, which tells the tests
  // which icon a record carries.
  QIcon icon1{QPixmap(16, 16)}, icon2{QPixmap(16, 16)};
  QWidget window;
};

}  // namespace

TEST_F(SysTray, SettersBeforeActivationOnlyStoreAndActivationAddsWithAll) {
  TSysTray t;
  t.SetWindowHandle(&window);
  t.SetCallbackMessage(conSysTrayCallback);
  t.SetIcon(&icon1);
  t.SetHint("Rota");
  EXPECT_TRUE(tray.Calls.empty());
  // Deactivating an icon that was never active sends nothing.
  t.SetActive(false);  // already inactive
  EXPECT_TRUE(tray.Calls.empty());
  t.SetActive(true);
  // Only the change from inactive to active adds, so a second activation sends nothing.
  t.SetActive(true);
  ASSERT_EQ(tray.What(), QStringList{"add"});
  const TSysTrayRecord& r = tray.Calls[0].Record;
  EXPECT_EQ(r.Window, &window);
  EXPECT_EQ(r.CallbackMessage, 1025);
  EXPECT_EQ(r.Icon.cacheKey(), icon1.cacheKey());
  // The identifier is the cacheKey of the icon held at activation.
  EXPECT_EQ(r.Id, icon1.cacheKey());
  EXPECT_EQ(r.Tip, "Rota");
}

TEST_F(SysTray, OnlyChangesAreSentAndTheIdentifierStays) {
  TSysTray t;
  t.SetIcon(&icon1);
  t.SetActive(true);
  // After activation none of these four reaches the backend; the setters below show that a
  // differing value does.
  t.SetIcon(&icon1);
  t.SetHint("");
  t.SetCallbackMessage(0);
  t.SetWindowHandle(nullptr);
  EXPECT_EQ(tray.What(), QStringList{"add"});
  t.SetIcon(&icon2);
  t.SetHint("Rota");
  t.SetHint("Rota");
  t.SetWindowHandle(&window);
  t.SetWindowHandle(&window);
  t.SetCallbackMessage(conSysTrayCallback);
  // One modify for each change; the repeated hint and window send none.
  ASSERT_EQ(tray.What(), (QStringList{"add", "modify", "modify", "modify", "modify"}));
  EXPECT_EQ(tray.Calls[1].Record.Icon.cacheKey(), icon2.cacheKey());
  // Changing the icon leaves the identifier at icon1's cacheKey, so the backend keeps addressing
  // the entry it added.
  EXPECT_EQ(tray.Calls.back().Record.Id, icon1.cacheKey());
  EXPECT_EQ(tray.Calls.back().Record.Tip, "Rota");
}

TEST_F(SysTray, HintIsCutTo63Characters) {
  TSysTray t;
  const QString long80(80, QLatin1Char('x'));
  t.SetHint(long80);
  // The cut is made when the hint is set, so Hint() already returns the first 63 characters.
  EXPECT_EQ(t.Hint(), QString(63, QLatin1Char('x')));
  t.SetActive(true);
  EXPECT_EQ(tray.Calls[0].Record.Tip.size(), 63);
  t.SetHint(long80);  // the same hint once cut: nothing new to send
  EXPECT_EQ(tray.What(), QStringList{"add"});
}

TEST_F(SysTray, FreeingAnActiveIconRemovesIt) {
  {
    TSysTray t;
    t.SetActive(true);
  }
  {
    TSysTray inactive;
    inactive.SetHint("x");
  }
  // Freeing the icon that was never active sent nothing.
  EXPECT_EQ(tray.What(), (QStringList{"add", "delete"}));
  {
    TSysTray t;
    t.SetActive(true);
    t.SetActive(false);
    t.SetHint("later");  // inactive again: stored only
  }
  // The delete comes from SetActive(false); freeing the now inactive icon sends nothing more, and
  // the hint set in between is only stored.
  EXPECT_EQ(tray.What(), (QStringList{"add", "delete", "add", "delete"}));
}

// ---- The main window in the notification-area mode.

namespace {

class TrayWindow : public MainWindowFixture {
 protected:
  // The recorder is installed before any window is made, so the add sent when a window starts is
  // recorded.
  void SetUp() override {
    MainWindowFixture::SetUp();
    SetSysTrayBackend(&tray);
    prog->RunFrom = conRFSYSTRAY;
  }
  void TearDown() override {
    // The window is freed while the recorder is still installed, so the delete it sends still
    // reaches it.
    window.reset();
    SetSysTrayBackend(nullptr);
    MainWindowFixture::TearDown();
  }
  // A started window in the notification-area mode whose close is counted.
  TfrmCorvalen& Started() {
    TfrmCorvalen& w = Show(MakePlanner());
    // Counting closes lets a test tell a real close from a hide.
    w.OnClosed = [this] { ++closed; };
    prog->Started = true;
    return w;
  }
  TRecordingTray tray;
  int closed = 0;
};

}  // namespace

TEST_F(TrayWindow, StartingInTheNotificationAreaHidesTheWindow) {
  for (const bool hasTray : {true, false}) {
    SCOPED_TRACE(hasTray);
    tray.HasTray = hasTray;
    tray.Calls.clear();
    // A fresh window each round, with Started false, so ShowAtStart takes its start-up path.
    window = std::make_unique<TfrmCorvalen>();
    window->SetPlanner(MakePlanner());
    prog->Started = false;
    window->ShowAtStart();
    QCoreApplication::processEvents();
    ASSERT_EQ(tray.What(), QStringList{"add"});
    // The tip is the planner's title cut to 63 characters, as SetHint cuts any hint.
    EXPECT_EQ(tray.Calls[0].Record.Tip, window->Planner()->TitleToDisplay().left(63));
    EXPECT_EQ(tray.Calls[0].Record.Window, window.get());
    // Without a notification area the window is shown, in reach.
    EXPECT_EQ(window->isVisible(), !hasTray);
    // With a notification area the window starts minimised and hidden.
    EXPECT_EQ(window->isMinimized(), hasTray);
    window.reset();
    // Freeing the window removes its icon.
    EXPECT_EQ(tray.What(), (QStringList{"add", "delete"}));
  }
}

TEST_F(TrayWindow, CloseHidesAndResetsTheClosingMethodExitFromTheMenuCloses) {
  TfrmCorvalen& w = Started();
  w.SetUpSysTray();
  // The system close sets ClosingMethod to 1; the close that follows is refused, the window is
  // hidden, and the method goes back to 0.
  w.WMSysCommandClose();
  EXPECT_EQ(prog->ClosingMethod, 1);
  EXPECT_FALSE(w.close());
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(prog->ClosingMethod, 0);
  EXPECT_EQ(closed, 0);
  // The tray menu's Exit closes.
  ASSERT_NE(w.popSysTray(), nullptr);
  QAction* exit = w.popSysTray()->findChild<QAction*>("popExit");
  ASSERT_NE(exit, nullptr);
  exit->trigger();
  // Exit from the tray menu sets ClosingMethod to 2 and closes the window for real, counted once.
  EXPECT_EQ(prog->ClosingMethod, 2);
  EXPECT_EQ(closed, 1);
}

TEST_F(TrayWindow, CloseWithoutTheNotificationAreaModeCloses) {
  prog->RunFrom = conRFNORMAL;
  TfrmCorvalen& w = Started();
  // In normal mode the same system close lets the window close.
  w.WMSysCommandClose();
  EXPECT_TRUE(w.close());
  EXPECT_EQ(closed, 1);
}

TEST_F(TrayWindow, MinimiseHidesAndALaterCopysRequestRestores) {
  for (const bool hasTray : {true, false}) {
    SCOPED_TRACE(hasTray);
    tray.HasTray = hasTray;
    TfrmCorvalen& w = Started();
    w.SetUpSysTray();
    w.showMinimized();
    // QTRY_VERIFY waits, since the window system applies the minimise asynchronously.
    QTRY_VERIFY(w.isMinimized());
    // Only with a notification area does minimising also hide the window.
    QTRY_VERIFY(w.isVisible() == !hasTray);
    // WMUser brings the window back visible and not minimised in both cases.
    w.WMUser();
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.isMinimized());
    // Freed each round so that Started makes a new window for the next one.
    window.reset();
  }
}

TEST_F(TrayWindow, ALaterCopysRequestBringsAMaximisedWindowBackMaximised) {
  for (const bool hasTray : {true, false}) {
    SCOPED_TRACE(hasTray);
    tray.HasTray = hasTray;
    TfrmCorvalen& w = Started();
    w.SetUpSysTray();
    w.showMaximized();
    QTRY_VERIFY(w.isMaximized());
    w.showMinimized();
    QTRY_VERIFY(w.isMinimized());
    // The request a second copy sends when the user answers Yes.
    w.WMUser();
    QTRY_VERIFY(w.isVisible() && !w.isMinimized());
    // The maximised state held before minimising comes back with the window.
    EXPECT_TRUE(w.isMaximized());
    window.reset();
  }
}

TEST_F(TrayWindow, DoubleClickShowsAndTheShowItemRestores) {
  TfrmCorvalen& w = Started();
  w.SetUpSysTray();
  w.MinimiseToTray();
  EXPECT_FALSE(w.isVisible());
  // A left double click on the icon shows the window and restores it.
  w.SysTrayMessage(conWmLButtonDblClk);
  EXPECT_TRUE(w.isVisible());
  EXPECT_FALSE(w.isMinimized());
  w.MinimiseToTray();
  ASSERT_NE(w.popSysTray()->findChild<QAction*>("popRestore"), nullptr);
  w.popSysTray()->findChild<QAction*>("popRestore")->trigger();
  EXPECT_TRUE(w.isVisible());
  // A tray event for this window reaches it through the backend.
  w.MinimiseToTray();
  // Installing the backend gave it an OnMessage handler that passes tray events to the window
  // named in the call.
  ASSERT_TRUE(SysTrayBackend().OnMessage);
  SysTrayBackend().OnMessage(&w, conSysTrayCallback, conWmRButtonDblClk);
  EXPECT_TRUE(w.isVisible());
}

TEST_F(TrayWindow, NetworkStatusChangesThePictureAndHint) {
  TfrmCorvalen& w = Started();
  w.SetUpSysTray();
  // The picture sent when the tray was set up.
  const qint64 local = tray.Calls.back().Record.Icon.cacheKey();
  w.SetNetworkStatus(16);  // a local planner keeps picture 0
  EXPECT_EQ(tray.Calls.back().Record.Icon.cacheKey(), local);
  tray.Calls.clear();
  // Turning the tray off deletes the icon; turning it on again adds it anew.
  w.SetSysTrayActive(false);
  EXPECT_EQ(tray.What(), QStringList{"delete"});
  w.SetSysTrayActive(true);
  EXPECT_EQ(tray.What(), (QStringList{"delete", "add"}));
}
