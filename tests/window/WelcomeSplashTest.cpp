// The welcome window and the splash window, and the splash as the main
// window shows it while the start-up planner loads.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>

#include "../common/QStringPrinter.h"
#include "FormCorvalen.h"
#include "FormSplash.h"
#include "FormWelcome.h"
#include "StartupFixture.h"
#include "WindowHelpers.h"

namespace {

// Fixture for the welcome and splash tests: each test gets a fresh TProg as the global Prog and a
// help viewer whose callbacks record every request in opened, so a test can check which help page
// a button asked for.
class WelcomeWindow : public StartupFixture {
 protected:
  void SetUp() override {
    StartupFixture::SetUp();
    prog_ = std::make_unique<TProg>();
    Prog = prog_.get();
    // A found page is recorded as its local file path and reported as opened; a missing one is
    // recorded as "missing " plus its path, so the two cases stay distinguishable in opened.
    viewer_.Open = [this](const QUrl& url) {
      opened << url.toLocalFile();
      return true;
    };
    viewer_.Missing = [this](const QString& path) { opened << "missing " + path; };
    SetHelpViewer(&viewer_);
  }
  // Prog and the viewer are cleared before prog_ is reset, so the global never points at a
  // destroyed TProg while the fixture's base tears down.
  void TearDown() override {
    SetHelpViewer(nullptr);
    Prog = nullptr;
    prog_.reset();
    StartupFixture::TearDown();
  }
  // Looks up a descendant by object name; the type defaults to QPushButton since most lookups here
  // are buttons, and the result is null when no such child exists.
  template <typename T = QPushButton>
  static T* Child(QWidget& w, const char* name) {
    return w.findChild<T*>(QLatin1String(name));
  }
  std::unique_ptr<TProg> prog_;
  THelpViewer viewer_;
  QStringList opened;
};

}  // namespace

TEST_F(WelcomeWindow, TextsCaptionsAndHelpContext) {
  TfrmWelcome w;
  EXPECT_EQ(w.objectName(), "frmWelcome");
  EXPECT_EQ(w.windowTitle(), "Corvalen");
  EXPECT_EQ(w.property("HelpContext").toInt(), 10);
  EXPECT_EQ(w.size(), QSize(305, 193));
  EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(Child<QLabel>(w, "lblWelcome")->text(), "Welcome to Corvalen!");
  EXPECT_EQ(Child<QLabel>(w, "lblWelcome")->font().pixelSize(), 21);
  EXPECT_EQ(Child<QLabel>(w, "lblWhatToDo")->text(),
            "There is no planner file specified to open. What would you like to do?");
  EXPECT_TRUE(Child<QLabel>(w, "lblWhatToDo")->wordWrap());
  EXPECT_EQ(Child(w, "cmdWelcomeNew")->text(), "&Start a new planner");
  EXPECT_EQ(Child(w, "cmdWelcomeSample")->text(), "&Open a sample planner");
  EXPECT_EQ(Child(w, "cmdWelcomeBrowse")->text(), "&Browse for an existing planner");
  EXPECT_EQ(Child(w, "cmdWelcomeHelp")->text(), "&Help");
  w.SetNewPlannerAvailable(false);
  EXPECT_FALSE(Child(w, "cmdWelcomeNew")->isEnabled());
  w.SetNewPlannerAvailable(true);
  EXPECT_TRUE(Child(w, "cmdWelcomeNew")->isEnabled());
}

// Each button finishes the dialog with its own result, 101 for New and 102 for Sample; the table
// runs each case on a new window so one result cannot leak into the next.
TEST_F(WelcomeWindow, ButtonsCloseWithTheirResults) {
  const struct {
    const char* Button;
    int Result;
  } rows[] = {{"cmdWelcomeNew", 101}, {"cmdWelcomeSample", 102}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Button);
    TfrmWelcome w;
    QSignalSpy finished(&w, &QDialog::finished);
    w.open();
    QTest::mouseClick(Child(w, row.Button), Qt::LeftButton);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).toInt(), row.Result);
  }
  // Closed another way: a result the start-up takes as giving up.
  TfrmWelcome w;
  QSignalSpy finished(&w, &QDialog::finished);
  w.open();
  w.close();
  ASSERT_EQ(finished.count(), 1);
  EXPECT_EQ(finished.at(0).at(0).toInt(), 0);
}

// With no answer queued in chooser, the first Browse click counts as cancelled: the chooser is
// asked once, the dialog stays open. Once a path is queued, the next click finishes with 103 and
// stores that path in Prog->PlannerFile.
TEST_F(WelcomeWindow, BrowseCancelledStaysOpenAndAChosenFileCloses) {
  TfrmWelcome w;
  QSignalSpy finished(&w, &QDialog::finished);
  w.open();
  QTest::mouseClick(Child(w, "cmdWelcomeBrowse"), Qt::LeftButton);
  EXPECT_EQ(chooser.Asked, 1);
  EXPECT_EQ(finished.count(), 0);
  EXPECT_TRUE(w.isVisible());
  chooser.Answers = {dir.filePath("Rota.kvf")};
  QTest::mouseClick(Child(w, "cmdWelcomeBrowse"), Qt::LeftButton);
  ASSERT_EQ(finished.count(), 1);
  EXPECT_EQ(finished.at(0).at(0).toInt(), 103);
  EXPECT_EQ(Prog->PlannerFile, dir.filePath("Rota.kvf"));
}

// The page opened ends in context-10.html, matching the window's HelpContext property of 10, and
// the window stays visible afterwards.
TEST_F(WelcomeWindow, HelpOpensContext10) {
  TfrmWelcome w;
  w.open();
  QTest::mouseClick(Child(w, "cmdWelcomeHelp"), Qt::LeftButton);
  ASSERT_EQ(opened.size(), 1);
  EXPECT_TRUE(opened[0].endsWith("context-10.html"));
  EXPECT_TRUE(w.isVisible());
}

// The page the Help button opens names each way on that the window offers,
// as its button captions it (without the shortcut mark), so that a user
// reading the page finds the button it speaks of.
TEST_F(WelcomeWindow, HelpPageNamesEachOfTheWindowsChoices) {
  TfrmWelcome w;
  // The program's own help pages, as the build ships them.
  SetHelpFolder(QDir::cleanPath(QStringLiteral(CORV_TEST_DATA "/../../../resources/help")));
  w.open();
  QTest::mouseClick(Child(w, "cmdWelcomeHelp"), Qt::LeftButton);
  SetHelpFolder(QString());
  ASSERT_EQ(opened.size(), 1);
  QFile file(opened[0]);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << opened[0].toStdString();
  QTextDocument page;
  page.setHtml(QString::fromUtf8(file.readAll()));
  const QString text = page.toPlainText().simplified();
  QStringList choices;
  // Every push button except Help, with the shortcut ampersand removed; three are expected, and
  // each must appear in double quotes in the page's plain text, whose whitespace simplified() has
  // collapsed.
  for (const QPushButton* button : w.findChildren<QPushButton*>())
    if (button != Child(w, "cmdWelcomeHelp")) choices << QString(button->text()).remove(QLatin1Char('&'));
  ASSERT_EQ(choices.size(), 3);
  for (const QString& choice : choices)
    EXPECT_TRUE(text.contains(QLatin1Char('"') + choice + QLatin1Char('"')))
        << choice.toStdString() << " in " << text.toStdString();
}

// ---- The splash window.

TEST_F(WelcomeWindow, SplashModesAndTexts) {
  // QPointer turns null once the splash deletes itself, which is what QTRY_VERIFY waits for after
  // OK is clicked.
  QPointer<TfrmSplash> splash = new TfrmSplash;
  EXPECT_EQ(splash->objectName(), "frmSplash");
  EXPECT_EQ(splash->DisplayMode(), 5);
  EXPECT_FALSE(splash->isVisible());
  EXPECT_EQ(splash->lblVersion()->text(), "Version " + GetVersionInfo(2));
  EXPECT_EQ(splash->timLoad()->interval(), 2000);
  EXPECT_TRUE(splash->timLoad()->isSingleShot());
  EXPECT_FALSE(splash->timLoad()->isActive());
  splash->show();
  EXPECT_TRUE(splash->windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_EQ(splash->size(), QSize(400, 247));
  auto* heading = splash->findChild<QLabel*>("lblHeading2");
  auto* shadow = splash->findChild<QLabel*>("lblHeadingShadow");
  EXPECT_EQ(heading->text(), "Corvalen 4");
  EXPECT_EQ(shadow->text(), "Corvalen 4");
  EXPECT_EQ(shadow->pos() - heading->pos(), QPoint(2, 2));
  // In the first mode OK lies wholly outside the form's rectangle, so it cannot be seen or
  // clicked.
  EXPECT_FALSE(splash->findChild<QPushButton*>("cmdOK")->geometry().intersects(splash->rect()));

  // The About box: a dialog with the title, tall enough for OK.
  splash->SetDisplayMode(6);
  EXPECT_FALSE(splash->isVisible());
  splash->show();
  EXPECT_FALSE(splash->windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_EQ(splash->windowTitle(), "Corvalen");
  EXPECT_EQ(splash->width(), 400);
  auto* ok = splash->findChild<QPushButton*>("cmdOK");
  EXPECT_EQ(ok->text(), "OK");
  EXPECT_TRUE(ok->isDefault());
  EXPECT_TRUE(splash->rect().contains(ok->geometry()));
  // OK's top is below 247, the height of the frameless splash, so this mode makes the window
  // taller to fit the button.
  EXPECT_GT(ok->geometry().top(), 247);
  QTest::mouseClick(ok, Qt::LeftButton);
  QTRY_VERIFY(splash.isNull());
}

TEST_F(WelcomeWindow, SplashClosesAndFreesItselfOnAClickOrItsTimer) {
  // Five ways to dismiss: three named children, the form itself, and the load timer; each case
  // builds its own splash and waits until it has deleted itself.
  for (const char* how : {"lblName1", "lblHeading2", "imgLogo", "form", "timer"}) {
    SCOPED_TRACE(how);
    QPointer<TfrmSplash> splash = new TfrmSplash;
    splash->show();
    const QString target = QString::fromLatin1(how);
    if (target == "timer") {
      splash->timLoad()->start();
      // The timer's interval is 2000 ms; the 10000 ms timeout leaves a wide margin before the wait
      // fails.
      QTRY_VERIFY_WITH_TIMEOUT(splash.isNull(), 10000);
      continue;
    }
    QWidget* w = target == "form" ? splash.data() : splash->findChild<QWidget*>(target);
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_FALSE(splash->isVisible());
    QTRY_VERIFY(splash.isNull());
  }
}

// ---- The splash while the main window loads.

namespace {

// Answers messages and runs something at the first one.
class TActingPresenter : public TMessagePresenter {
 public:
  // Records each message code; std::exchange clears Act before calling it, so Act runs at most
  // once even if it shows another message itself.
  int Show(const TMessageBox& box) override {
    Codes.push_back(box.Code);
    if (Act) std::exchange(Act, nullptr)();
    return mrOK;
  }
  std::vector<int> Codes;
  std::function<void()> Act;
};

class SplashWhileLoading : public StartupFixture {
 protected:
  // An ASSERT inside a void helper only returns from Start, so callers keep going after a failed
  // start.
  void Start(const QStringList& parameters) {
    ASSERT_TRUE(StartProgram(parameters, services));
    Prog->SetPresenter(presenter_);
  }
  std::shared_ptr<TActingPresenter> presenter_ = std::make_shared<TActingPresenter>();
};

}  // namespace

// The first message during Initialise runs Act, which samples the splash while loading is still
// under way; after loading the splash carries the planner's titles, an empty loading text and a
// running 2000 ms timer.
TEST_F(SplashWhileLoading, IsOnScreenBeforeThePlannerIsReadAndShowsItsTitles) {
  const QString damaged = TextFile("damaged.kvf", "Corvalen v4.0\r\n\xfe\xfe\xfe" "DO NOT MODIFY THIS FILE\r\n9\xfe" "1\r\n");
  Start({damaged});
  chooser.Answers = {Planner("Rota.kvf")};
  QString seenText;
  bool seenVisible = false;
  TfrmCorvalen window;
  presenter_->Act = [&] {
    auto* splash = qobject_cast<TfrmSplash*>(window.Splash());
    ASSERT_NE(splash, nullptr);
    seenVisible = splash->isVisible();
    seenText = splash->lblLoading()->text();
  };
  ASSERT_TRUE(window.Initialise());
  EXPECT_TRUE(seenVisible);
  EXPECT_EQ(seenText, "Opening planner file...");
  auto* splash = qobject_cast<TfrmSplash*>(window.Splash());
  ASSERT_NE(splash, nullptr);
  EXPECT_EQ(splash->lblName1()->text(), window.Planner()->Title1());
  EXPECT_EQ(splash->lblName2()->text(), window.Planner()->Title2());
  EXPECT_EQ(splash->lblLoading()->text(), "");
  EXPECT_TRUE(splash->timLoad()->isActive());
  EXPECT_EQ(splash->timLoad()->interval(), 2000);
}

// Act clicks the splash in the middle of loading and then delivers deferred deletes at once, so
// the splash is destroyed before Initialise resumes; loading must still finish with Rota.kvf and
// leave Splash() null.
TEST_F(SplashWhileLoading, ClickDuringLoadingIsSafe) {
  const QString damaged = TextFile("damaged.kvf", "Corvalen v4.0\r\n\xfe\xfe\xfe" "DO NOT MODIFY THIS FILE\r\n9\xfe" "1\r\n");
  Start({damaged});
  chooser.Answers = {Planner("Rota.kvf")};
  TfrmCorvalen window;
  presenter_->Act = [&] {
    auto* splash = qobject_cast<TfrmSplash*>(window.Splash());
    ASSERT_NE(splash, nullptr);
    QTest::mouseClick(splash->lblLoading(), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  };
  ASSERT_TRUE(window.Initialise());
  EXPECT_EQ(window.Splash(), nullptr);
  EXPECT_EQ(window.Planner()->FilePath(), dir.filePath("Rota.kvf"));
}

// With a debugger reported present, the splash is let go without the timer; QTRY_COMPARE spins the
// event loop until Splash() becomes null.
TEST_F(SplashWhileLoading, DiagnosticModeReleasesItAtOnce) {
  debugger.Present = true;
  Start({Planner("Rota.kvf")});
  TfrmCorvalen window;
  ASSERT_TRUE(window.Initialise());
  QTRY_COMPARE(window.Splash(), nullptr);
}
