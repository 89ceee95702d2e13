// The start-up routine: the command line, the default file, the welcome
// window's three ways on, the open dialog, and every way the run ends
// without a window.
#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocale>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <QToolButton>
#include <algorithm>

#include "../common/FullDisk.h"
#include "../common/LongPaths.h"
#include "../common/QStringPrinter.h"
#include "../common/UnprivilegedRerun.h"
#include "AutoStart.h"
#include "FileAttributes.h"
#include "LockFile.h"
#include "FormCorvalen.h"
#include "ModFileAbort.h"
#include "ModNetworkUser.h"
#include "FileDialogChooser.h"
#include "ModMainProgram.h"
#include "ModPlanner.h"
#include "ModPlannerLockFile.h"
#include "ModProgInstance.h"
#include "ModSysTray.h"
#include "ModUpdate.h"
#include "NetworkPaths.h"
#include "StartupFixture.h"
#include "TextCodec.h"
#include "ToolbarHost.h"
#include "UserInfo.h"
#include "WindowHelpers.h"

namespace {

// The settings and the program object as StartProgram makes them, for the
// tests of one step.
class StartupSteps : public StartupFixture {
 protected:
  void MakeObjects() {
    settings_ = std::make_unique<TKVIniFile>();
    KVIni = settings_.get();
    prog_ = std::make_unique<TProg>(*settings_);
    Prog = prog_.get();
    services.Install(*prog_, *settings_);
    SetStartupServices(&services);
  }
  void TearDown() override {
    services.Uninstall();
    Prog = nullptr;
    KVIni = nullptr;
    prog_.reset();
    settings_.reset();
    StartupFixture::TearDown();
  }
  std::unique_ptr<TKVIniFile> settings_;
  std::unique_ptr<TProg> prog_;
};

struct TCommandLineCase {
  const char* Name;
  QStringList Parameters;
  EnumRunFrom RunFrom;
  QString PlannerFile;  // "" the default file; relative paths are taken from the current folder
  bool FromCommandLine;
  bool Message12;       // the file is refused at start-up
};

QString FromCurrent(const QString& path) { return QDir::current().absoluteFilePath(path); }

// The window as the start-up shows it, on a screen-sized window.
void ShowWindowAtStart(TfrmCorvalen& window) {
  window.resize(1500, 900);
  ASSERT_TRUE(window.Initialise());
  window.ShowAtStart();
  QTest::qWait(50);
}

// The hidden symbols toolbar, shown from Options > Toolbars, floats at its default place over the dates.
void ExpectSymbolsToolbarShownAtItsDefaultPlace(TfrmCorvalen& window) {
  TToolbarHost* bar = window.Toolbar(1);
  ASSERT_TRUE(bar->isHidden());
  window.Action("mnuToolbarPlanner")->trigger();
  ASSERT_FALSE(bar->isHidden());
  ASSERT_TRUE(bar->isFloating());
  TWindowPosition expected;
  window.DefaultToolbarPosition(bar, expected);
  EXPECT_EQ(bar->pos(), QPoint(expected.Left, expected.Top));
}

// Another copy ("rita"'s) holds the planner at path for editing: its lock file stands beside it.
void HoldInAnotherCopy(const QString& path) {
  LockFile::Holder other = LockFile::ThisProcess();
  other.Process = 1;
  other.ProcessStart.clear();
  other.User = "rita";
  ASSERT_TRUE(LockFile::Create(EditLockFilePath(path), LockFile::Encode(other)) == LockFile::CreateResult::Created);
}

// The File menu's recent-file item of the named file; null when there is none.
QAction* RecentFileItem(const TfrmCorvalen& window, const char* name) {
  for (QAction* a : window.Menu(QStringLiteral("mnuFile"))->actions())
    if (a->text().endsWith(QLatin1Char('/') + QLatin1String(name))) return a;
  return nullptr;
}

}  // namespace

TEST_F(StartupSteps, CommandLines) {
  const QString notUtf8 = QString::fromLocal8Bit(QByteArray("r\xff\xfeta.kvf"));
  const QString longWord(10000, QLatin1Char('a'));
  const std::vector<TCommandLineCase> cases = {
      {"none", {}, conRFNORMAL, "", false, false},
      {"slash", {"/"}, conRFNORMAL, "/", true, true},
      {"two slashes", {"//"}, conRFNORMAL, "//", true, true},
      {"slash equals", {"/="}, conRFNORMAL, "/=", true, true},
      {"switch with a value", {"/s=1"}, conRFNORMAL, "", false, false},
      {"equals first", {"=x"}, conRFNORMAL, FromCurrent("=x"), true, true},
      {"long word", {longWord}, conRFNORMAL, FromCurrent(longWord), true, true},
      {"quotes left in", {"\"My", "Rota.kvf\""}, conRFNORMAL, FromCurrent("\"My Rota.kvf\""), true, true},
      {"not UTF-8", {notUtf8}, conRFNORMAL, FromCurrent(notUtf8), true, true},
      {"drive letter", {"C:\\My", "Planners\\Week.kvf"}, conRFNORMAL,
       QDir::isRelativePath("C:\\x") ? FromCurrent("C:\\My Planners\\Week.kvf") : "C:\\My Planners\\Week.kvf", true,
       true},
      {"updated with more", {"/UPDATEDX"}, conRFNORMAL, "/UPDATEDX", true, true},
      {"tray", {"/S"}, conRFSYSTRAY, "", false, false},
      {"minimised wins", {"/s", "/M"}, conRFMIN, "", false, false},
      {"minimised first", {"/m", "/s"}, conRFMIN, "", false, false},
      {"normal", {"/n"}, conRFNORMAL, "", false, false},
      {"switches among words", {"/s", dir.filePath("My"), "/n", "Rota.kvf"}, conRFSYSTRAY,
       dir.filePath("My Rota.kvf"), true, false},
  };
  Planner("My Rota.kvf");
  for (const TCommandLineCase& c : cases) {
    SCOPED_TRACE(c.Name);
    MakeObjects();
    services.Recorder->Shown.clear();
    CheckIncomingParameters(c.Parameters);
    EXPECT_EQ(Prog->RunFrom, c.RunFrom);
    EXPECT_EQ(Prog->PlannerFile, c.PlannerFile);
    EXPECT_EQ(Prog->FileFromCommandLine, c.FromCommandLine);
    CheckDefaultFile();
    if (c.PlannerFile.isEmpty()) {
      EXPECT_EQ(Prog->PlannerFile, "Welcome");
    }
    // The welcome window is closed whenever it shows: the run ends there.
    services.Welcomes.clear();
    const bool welcomeExpected = c.PlannerFile.isEmpty() || c.Message12;
    if (welcomeExpected) {
      EXPECT_THROW(CheckStartupFile(), EAbort);
    } else {
      EXPECT_NO_THROW(CheckStartupFile());
      EXPECT_EQ(Prog->PlannerFile, c.PlannerFile);
    }
    EXPECT_EQ(Codes(), c.Message12 ? std::vector<int>{12} : std::vector<int>{});
    if (c.Message12 && !services.Recorder->Shown.empty()) {
      EXPECT_TRUE(services.Recorder->Shown[0].Text.contains(c.PlannerFile));
    }
    services.Uninstall();
    Prog = nullptr;
    KVIni = nullptr;
    prog_.reset();
    settings_.reset();
  }
}

TEST_F(StartupSteps, ResetSwitchPutsEverySettingBackButTheProgramKeepsItsCopies) {
  {
    TKVIniFile before;
    before.SetDefaultFile(dir.filePath("old.kvf"));
    before.SetAutoSave(2);
    before.SetRunFromSysTray(true);
  }
  MakeObjects();
  ASSERT_EQ(Prog->AutoSave, 2);
  CheckIncomingParameters({"/d", "/D"});
  EXPECT_EQ(KVIni->GetDefaultFile(), "Welcome");
  EXPECT_EQ(KVIni->GetAutoSave(), 0);
  EXPECT_FALSE(KVIni->GetRunFromSysTray());
  EXPECT_EQ(Prog->AutoSave, 2);  // the copy taken at creation stays for this run
  EXPECT_EQ(Prog->PlannerFile, "");
  CheckDefaultFile();
  EXPECT_EQ(Prog->PlannerFile, "Welcome");
}

TEST_F(StartupSteps, UpdatedSwitchOpensThePlannerOfTheUpdateAndSaysSo) {
  const QString planner = Planner("Updated.kvf");
  for (const char* word : {"/UPDATED", "/updated"}) {
    SCOPED_TRACE(word);
    {
      TKVIniFile before;
      before.SetUpdatedPlannerToOpen(planner);
    }
    MakeObjects();
    services.Recorder->Shown.clear();
    CheckIncomingParameters({word});
    EXPECT_EQ(Prog->PlannerFile, planner);
    EXPECT_FALSE(Prog->FileFromCommandLine);
    EXPECT_EQ(KVIni->GetUpdatedPlannerToOpen(), "");
    EXPECT_EQ(Codes(), std::vector<int>{317});
    services.Uninstall();
    Prog = nullptr;
    KVIni = nullptr;
    prog_.reset();
    settings_.reset();
  }
}

TEST_F(StartupSteps, StartUpFilesThatAreNoPlanner) {
  const QString folder = dir.filePath("folder.kvf");
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString empty = TextFile("empty.kvf", "");
  const QString sparse = dir.filePath("huge.kvf");
  {
    QFile f(sparse);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(qint64(2) * 1024 * 1024 * 1024));  // 2 GB of zero bytes, sparse
  }
  for (const QString& path : {folder, empty, sparse, dir.filePath("missing.kvf")}) {
    SCOPED_TRACE(path.toStdString());
    MakeObjects();
    services.Recorder->Shown.clear();
    services.NewOffered.clear();
    Prog->PlannerFile = path;
    EXPECT_THROW(CheckStartupFile(), EAbort);  // message 12, then the welcome window is closed
    EXPECT_EQ(Codes(), std::vector<int>{12});
    EXPECT_EQ(services.NewOffered.size(), 1u);
    services.Uninstall();
    Prog = nullptr;
    KVIni = nullptr;
    prog_.reset();
    settings_.reset();
  }
}

// ---- Whole runs of StartProgram.

class StartProgramRun : public StartupFixture {
 protected:
  // The run ended without a window and freed both objects.
  void ExpectEndedWithoutWindow(bool result) {
    EXPECT_FALSE(result);
    EXPECT_EQ(Prog, nullptr);
    EXPECT_EQ(KVIni, nullptr);
    EXPECT_EQ(VisibleTopLevels(), 0);
  }
  void SetDefaultFile(const QString& value) {
    TKVIniFile settings;
    settings.SetDefaultFile(value);
  }
};

TEST_F(StartProgramRun, FirstRunShowsTheWelcomeWindowAndItsSampleOpens) {
  const QString sample = dir.filePath("prog/SampleOfficePlanner.kvf");
  ASSERT_TRUE(QFile::copy(SmallPlanner(), sample));
  Welcome(conWelcomeSample);
  ASSERT_TRUE(StartProgram({}, services));
  EXPECT_EQ(services.NewOffered, std::vector<bool>{true});
  EXPECT_EQ(Prog->PlannerFile, sample);
  EXPECT_EQ(Prog->RunFrom, conRFNORMAL);
  EXPECT_EQ(Codes(), std::vector<int>{});
  // The divider strings are set before anything reads a file.
  EXPECT_EQ(CommentMarker, FieldDivider + FieldDivider + FieldDivider);
  EXPECT_EQ(EndMarker, CommentMarker + "End of file");
  FreeProgramObjects();
  EXPECT_EQ(Prog, nullptr);
  EXPECT_EQ(KVIni, nullptr);
}

TEST_F(StartProgramRun, MissingSampleGivesMessage12AndTheWelcomeWindowAgain) {
  Welcome(conWelcomeSample);
  ExpectEndedWithoutWindow(StartProgram({}, services));
  EXPECT_EQ(Codes(), std::vector<int>{12});
  EXPECT_TRUE(services.Recorder->Shown[0].Text.contains(dir.filePath("prog/SampleOfficePlanner.kvf")));
  EXPECT_EQ(services.NewOffered.size(), 2u);
}

TEST_F(StartProgramRun, BrowsingToAFileThatIsNoPlannerGivesMessage12AndTheWelcomeWindowAgain) {
  const QString text = TextFile("notes.txt", "shopping list\r\n");
  const QString planner = Planner("Rota.kvf");
  Welcome(conWelcomeBrowse, [text] { Prog->PlannerFile = text; });
  Welcome(conWelcomeBrowse, [planner] { Prog->PlannerFile = planner; });
  ASSERT_TRUE(StartProgram({}, services));
  EXPECT_EQ(Codes(), std::vector<int>{12});
  EXPECT_EQ(services.NewOffered.size(), 2u);
  EXPECT_EQ(Prog->PlannerFile, planner);
}

TEST_F(StartProgramRun, NewPlannerIsSavedToTheTemporaryFileAndOpenedUnsaved) {
  WizardGives(conDialogOK);
  Welcome(conWelcomeNew);
  ASSERT_TRUE(StartProgram({}, services));
  EXPECT_EQ(wizardMode, 0);
  EXPECT_EQ(Prog->PlannerFile, Prog->TempFile);
  EXPECT_TRUE(IsPlannerFile(Prog->TempFile));
  {
    TfrmCorvalen window;
    ASSERT_TRUE(window.Initialise());
    ASSERT_NE(window.Planner(), nullptr);
    EXPECT_TRUE(window.Planner()->HasChanged());
    EXPECT_TRUE(window.Planner()->IsTempFile());
    EXPECT_EQ(window.Planner()->ResourceCount(), 5);
    // A new planner of the wizard: no version warning.
    EXPECT_EQ(Codes(), std::vector<int>{});
    window.Planner()->SetHasChanged(false);
  }
  // The window freed both objects the start-up made.
  EXPECT_EQ(Prog, nullptr);
  EXPECT_EQ(KVIni, nullptr);
}

TEST_F(StartProgramRun, WithoutTheWizardTheFirstButtonIsNotOffered) {
  services.WizardAvailable = false;
  ExpectEndedWithoutWindow(StartProgram({}, services));
  EXPECT_EQ(services.NewOffered, std::vector<bool>{false});
}

TEST_F(StartProgramRun, NewPlannerThatCannotBeSavedSaysSoAndShowsTheWelcomeWindowAgain) {
  WizardGives(conDialogOK);
  Welcome(conWelcomeNew, [this] { Prog->TempFile = dir.filePath("no such folder/kv4.tmp"); });
  ExpectEndedWithoutWindow(StartProgram({}, services));
  EXPECT_EQ(Codes(), std::vector<int>{7});
  EXPECT_EQ(services.NewOffered.size(), 2u);
}

TEST_F(StartProgramRun, DefaultFileOfNewStartsTheWizard) {
  SetDefaultFile("New");
  WizardGives(conDialogOK);
  ASSERT_TRUE(StartProgram({}, services));
  EXPECT_EQ(services.WizardsMade, 1);
  EXPECT_TRUE(services.NewOffered.empty());
  EXPECT_EQ(Prog->PlannerFile, Prog->TempFile);
}

TEST_F(StartProgramRun, DefaultFileOfBrowseAsksUntilAPlannerIsChosen) {
  SetDefaultFile("Browse");
  const QString text = TextFile("notes.txt", "Corvalen v4.0 perhaps\r\n");
  const QString planner = Planner("Rota.kvf");
  chooser.Answers = {text, dir.filePath("gone.kvf"), planner};
  ASSERT_TRUE(StartProgram({}, services));
  EXPECT_EQ(Codes(), (std::vector<int>{3, 2}));
  EXPECT_EQ(Prog->PlannerFile, planner);
  EXPECT_TRUE(services.NewOffered.empty());
}

TEST_F(StartProgramRun, MissingDefaultFileGivesMessage12AndTheWelcomeWindow) {
  const QString gone = dir.filePath("gone.kvf");
  SetDefaultFile(gone);
  AutoStart::Write(gone, AutoStart::Mode::Normal);
  ExpectEndedWithoutWindow(StartProgram({}, services));
  EXPECT_EQ(Codes(), std::vector<int>{12});
  EXPECT_EQ(services.NewOffered.size(), 1u);
  // Only a file named on the command line loses its start-at-login entry.
  EXPECT_EQ(AutoStart::Read(gone), AutoStart::Mode::Normal);
}

TEST_F(StartProgramRun, MissingNamedFileLosesItsStartAtLoginEntry) {
  const QString gone = dir.filePath("My Rota.kvf");
  ASSERT_TRUE(AutoStart::Write(gone, AutoStart::Mode::Tray));
  ASSERT_TRUE(QFile::exists(dir.filePath("config/autostart/Corvalen-01.desktop")));
  const QString planner = Planner("Other.kvf");
  Welcome(conWelcomeBrowse, [planner] { Prog->PlannerFile = planner; });
  ASSERT_TRUE(StartProgram({dir.filePath("My"), "Rota.kvf", "/s"}, services));
  EXPECT_EQ(Codes(), std::vector<int>{12});
  EXPECT_TRUE(services.Recorder->Shown[0].Text.contains(gone));
  EXPECT_EQ(AutoStart::Read(gone), AutoStart::Mode::None);
  EXPECT_FALSE(QFile::exists(dir.filePath("config/autostart/Corvalen-01.desktop")));
  EXPECT_EQ(Prog->PlannerFile, planner);
  EXPECT_EQ(Prog->RunFrom, conRFSYSTRAY);
}

// Starting in the notification area ("/s", or the preference "Show program icon in system tray") on a
// desktop without one: the window is shown as a plain window, neither hidden nor minimised (a desktop
// without a notification area may have no taskbar to bring it back from either), and Exit or the title
// bar's close end the run and give the planner back.
TEST_F(StartProgramRun, InTheTrayWithoutANotificationAreaTheWindowIsShownAndExitAndCloseQuit) {
  struct TNoTray : TSysTrayBackend {
    bool Available() const override { return false; }
    void Add(const TSysTrayRecord&) override {}
    void Modify(const TSysTrayRecord&) override {}
    void Delete(const TSysTrayRecord&) override {}
  } noTray;
  SetSysTrayBackend(&noTray);
  for (const bool byPreference : {false, true}) {
    for (const bool fromMenu : {true, false}) {
      SCOPED_TRACE(byPreference ? "the preference" : "\"/s\"");
      SCOPED_TRACE(fromMenu ? "File > Exit" : "the title bar's close");
      const QString path = Planner("Rota.kvf");
      {
        TKVIniFile settings;
        settings.SetRunFromSysTray(byPreference);
      }
      QStringList arguments = {path};
      if (!byPreference) arguments << "/s";
      ASSERT_TRUE(StartProgram(arguments, services));
      int closed = 0;
      {
        TfrmCorvalen window;
        ASSERT_TRUE(window.Initialise());
        window.OnClosed = [&closed] { ++closed; };
        window.ShowAtStart();
        QCoreApplication::processEvents();
        EXPECT_TRUE(window.isVisible());
        EXPECT_FALSE(window.isMinimized());
        EXPECT_FALSE(QFileInfo(path).permissions() & QFile::WriteOwner);  // held for editing
        if (fromMenu) {
          window.Action("actExit")->trigger();
        } else {
          window.WMSysCommandClose();  // as the title bar's close button marks it
          window.close();
        }
        EXPECT_EQ(closed, 1);
        EXPECT_FALSE(window.isVisible());
      }
      EXPECT_TRUE(QFileInfo(path).permissions() & QFile::WriteOwner);  // the edit lock is given back
      FreeProgramObjects();
    }
  }
  SetSysTrayBackend(nullptr);
}

// A planner that cannot be held for editing opens read-only and says why in the caption: held by another
// copy (named as its lock file names it), no lock file can be made, or the file stays read-only after No to
// 409. Only the last is asked: clearing the attribute of a planner another copy holds would make two editors.
TEST_F(StartProgramRun, APlannerOpenedReadOnlySaysWhy) {
  const struct {
    const char* Name;
    std::function<void(const QString& path)> Prepare;
    std::vector<int> Codes;
    const char* Caption;
  } cases[] = {
      {"held by another copy",
       [](const QString& path) {
         LockFile::Holder other = LockFile::ThisProcess();
         other.Process = 1;
         other.ProcessStart.clear();
         other.User = "rita";
         ASSERT_TRUE(LockFile::Create(EditLockFilePath(path), LockFile::Encode(other)) ==
                     LockFile::CreateResult::Created);
       },
       {},
       " [read-only: being edited by rita]"},
      {"no lock file can be made", [](const QString& path) { ASSERT_TRUE(QDir().mkpath(EditLockFilePath(path))); },
       {},
       " [read-only: its folder takes no new files]"},
      {"read-only file, No to 409", [](const QString& path) { QFile::setPermissions(path, QFile::ReadOwner); },
       {409},
       " [read-only: the file is read-only]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const QString path = Planner(QString("%1.kvf").arg(&c - cases));
    c.Prepare(path);
    ASSERT_TRUE(StartProgram({path}, services));
    services.Recorder->Shown.clear();
    services.Recorder->Answers = {mrNo};
    {
      TfrmCorvalen window;
      ASSERT_TRUE(window.Initialise());
      EXPECT_FALSE(window.Planner()->Updateable());
      EXPECT_EQ(Codes(), c.Codes);
      EXPECT_TRUE(window.windowTitle().endsWith(QLatin1String(c.Caption))) << window.windowTitle().toStdString();
      EXPECT_FALSE(window.Action("actSave")->isEnabled());
    }
    FreeProgramObjects();
  }
}

// A planner whose lock file names a copy that nothing can check (it keeps no network entry, and does not
// keep its lock file's time, as a copy of another machine or an earlier version; or it keeps it, and its time
// lies ahead of the file system's clock, where no age can be told) opens read-only, and the caption names the
// lock file and when it was written beside the name it holds, which may be the user's own, and what the user
// can do.
TEST_F(StartProgramRun, APlannerHeldByACopyThatCannotBeCheckedNamesItsLockFile) {
  const struct {
    const char* Name;
    QString Machine;
    QString Space;
    int Refresh;
    qint64 AheadSecs;
  } cases[] = {
      {"a copy of another machine", "elsewhere", QString(), 0, 0},
      {"a copy of this host name in another process space", QString(), "5ca1ab1e", 0, 0},
      {"a copy of this host name in another process space keeping its file, an hour ahead", QString(), "5ca1ab1e",
       conEditLockRefreshSecs, 3600},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const QString path = Planner(QString("unchecked%1.kvf").arg(&c - cases));
    LockFile::Holder other = LockFile::ThisProcess();
    other.User = UserInfo::LoginName();
    other.Refresh = c.Refresh;
    if (!c.Machine.isEmpty()) other.Machine = c.Machine;
    if (!c.Space.isEmpty()) other.Space = c.Space;
    const QString lock = EditLockFilePath(path);
    ASSERT_TRUE(LockFile::Create(lock, LockFile::Encode(other)) == LockFile::CreateResult::Created);
    if (c.AheadSecs) {
      QFile f(lock);
      ASSERT_TRUE(f.open(QIODevice::ReadOnly) && f.setFileTime(QDateTime::currentDateTime().addSecs(c.AheadSecs),
                                                                QFileDevice::FileModificationTime));
    }
    const QString written = QLocale().toString(QFileInfo(lock).lastModified().toLocalTime(), QLocale::ShortFormat);
    ASSERT_TRUE(StartProgram({path}, services));
    {
      TfrmCorvalen window;
      ASSERT_TRUE(window.Initialise());
      EXPECT_FALSE(window.Planner()->Updateable());
      const QString note = " [read-only: being edited by " + LockHolderNameShown(UserInfo::LoginName()) +
                           ", as its lock file " + lock + " written " + written +
                           " says; once that copy no longer runs, remove that file and open the planner again]";
      EXPECT_TRUE(window.windowTitle().endsWith(note)) << window.windowTitle().toStdString();
    }
    FreeProgramObjects();
  }
}

// The caption is set after every command: what it says of the lock file was judged when the planner was
// opened, and it reads no file again (a network holder's whole user file, a share that may hang). Removing
// the lock file changes nothing until the user opens the planner again (its recent-file item), which takes
// it for editing.
TEST_F(StartProgramRun, TheReadOnlyCaptionIsJudgedWhenThePlannerIsOpened) {
  const QString path = Planner(QStringLiteral("judged.kvf"));
  LockFile::Holder other = LockFile::ThisProcess();
  other.Machine = QStringLiteral("elsewhere");
  other.User = QStringLiteral("rita");
  const QString lock = EditLockFilePath(path);
  ASSERT_TRUE(LockFile::Create(lock, LockFile::Encode(other)) == LockFile::CreateResult::Created);
  ASSERT_TRUE(StartProgram({path}, services));
  {
    TfrmCorvalen window;
    window.resize(1200, 700);
    ASSERT_TRUE(window.Initialise());
    window.ShowAtStart();
    ASSERT_FALSE(window.Planner()->Updateable());
    const QString caption = window.windowTitle();
    ASSERT_TRUE(caption.contains(", as its lock file " + lock)) << caption.toStdString();
    ASSERT_TRUE(QFile::remove(lock));
    // F5 (the full planner), a view from the menu, and what runs after every command: each sets the caption
    // again.
    QTest::keyClick(&window, Qt::Key_F5);
    window.Action("mnuFullPlanner")->trigger();
    window.EnableMenuToolbar();
    EXPECT_EQ(window.windowTitle(), caption);
    QAction* again = RecentFileItem(window, "judged.kvf");
    ASSERT_TRUE(again);
    again->trigger();
    EXPECT_TRUE(window.Planner()->Updateable());
    EXPECT_FALSE(window.windowTitle().contains("read-only")) << window.windowTitle().toStdString();
  }
  FreeProgramObjects();
}

// The name of the copy that holds the planner, as the caption shows it, is taken from its lock file, which
// anyone may have written: at most 64 characters of it, without control, format (such as a right-to-left
// override) or line and paragraph separator characters; other blanks show as plain blanks.
TEST_F(StartProgramRun, TheHoldersNameInTheCaptionIsShortAndPlain) {
  const QString face = QString::fromUcs4(U"\U0001F600");
  const struct {
    const char* Name;
    QString User;
    QString Shown;
  } cases[] = {
      {"plain", "rita", "rita"},
      {"60,000 characters", QString(60000, QLatin1Char('x')), QString(64, QLatin1Char('x'))},
      {"four-byte characters", face.repeated(70), face.repeated(64)},
      {"format, control and separator characters",
       QString::fromUtf8("\u202Eat\u200Bir\u2028\u2029\a\t") + QChar(0x7F) + "Anne\u00A0Smith",
       QString::fromUtf8("atirAnne Smith")},
      {"nothing left to show", QString::fromUtf8("\u202E\u2028"), QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const QString path = Planner(QString("held%1.kvf").arg(&c - cases));
    LockFile::Holder other = LockFile::ThisProcess();
    other.Process = 1;
    other.ProcessStart.clear();
    other.User = c.User;
    ASSERT_TRUE(LockFile::Create(EditLockFilePath(path), LockFile::Encode(other)) == LockFile::CreateResult::Created);
    ASSERT_TRUE(StartProgram({path}, services));
    {
      TfrmCorvalen window;
      ASSERT_TRUE(window.Initialise());
      ASSERT_FALSE(window.Planner()->Updateable());
      const QString note = c.Shown.isEmpty() ? QString(" [read-only: being edited in another copy of the program]")
                                             : " [read-only: being edited by " + c.Shown + "]";
      EXPECT_TRUE(window.windowTitle().endsWith(note)) << window.windowTitle().toStdString();
      EXPECT_LE(window.windowTitle().size(), 200);
    }
    FreeProgramObjects();
  }
}

// A planner whose lock file cannot be made opens read-only, and the caption tells why as it is: the disk is
// full, or its path leaves no room for the lock file's name within the longest path the system takes.
TEST_F(StartProgramRun, APlannerWhoseLockFileCannotBeMadeSaysWhy) {
  TSmallFileSystem disk(256);
  const QString deep = FolderForPathOf(dir.path(), 8, 4093);
  ASSERT_FALSE(deep.isEmpty());
  const struct {
    const char* Name;
    QString Path;
    std::function<void()> Prepare;
    const char* Caption;
  } cases[] = {
      {"the path is as long as the system takes", deep + "/Rota.kvf", {},
       " [read-only: its path is too long for a lock file]"},
      {"the disk is full", disk.Path("Rota.kvf"), [&disk] { ASSERT_TRUE(disk.Fill(0)); },
       " [read-only: its disk is full]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    if (c.Prepare && !disk.Mounted()) continue;
    ASSERT_TRUE(QFile::copy(SmallPlanner(), c.Path));
    ASSERT_TRUE(QFile::setPermissions(c.Path, QFile::ReadOwner | QFile::WriteOwner));
    if (c.Prepare) c.Prepare();
    ASSERT_TRUE(StartProgram({c.Path}, services));
    {
      TfrmCorvalen window;
      ASSERT_TRUE(window.Initialise());
      EXPECT_FALSE(window.Planner()->Updateable());
      EXPECT_TRUE(window.windowTitle().endsWith(QLatin1String(c.Caption))) << window.windowTitle().toStdString();
      EXPECT_FALSE(window.Action("actSave")->isEnabled());
    }
    FreeProgramObjects();
  }
  if (!disk.Mounted()) GTEST_SKIP() << "no right to mount a small file system here: the full disk was not tried";
}

// Yes to 409 for a read-only planner whose rights this user may not change (another user's file): the
// planner opens read-only and the user is told that the file's rights could not be changed, and whose file it
// is. A process that may change any file's rights (as root may) runs the test again as a user who may not,
// over a planner that this process makes for it.
TEST_F(StartProgramRun, YesTo409ForAFileWhoseRightsCannotBeChangedSaysSo) {
  const QString name = QStringLiteral("another user's planner.kvf");
  const QString theirs = QDir::temp().filePath(name);
  if (!QFileInfo(theirs).isFile() ||
      QFile::setPermissions(theirs, QFile::permissions(theirs) & FileAttributes::kModeBits))
    return TakeRerunWithoutRights([&name](const QString& folder) {
      const QString path = QDir(folder).filePath(name);
      if (QFile::copy(SmallPlanner(), path)) QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    });
  ASSERT_TRUE(StartProgram({theirs}, services));
  services.Recorder->Shown.clear();
  services.Recorder->Answers = {mrYes};
  {
    TfrmCorvalen window;
    ASSERT_TRUE(window.Initialise());
    EXPECT_FALSE(window.Planner()->Updateable());
    ASSERT_EQ(Codes(), (std::vector<int>{409, conMsgRightsNotChanged}));
    const TMessageBox& told = services.Recorder->Shown[1];
    EXPECT_EQ(told.Caption, "Corvalen (Read-only planner file)");
    EXPECT_TRUE(told.Text.contains("The file [" + theirs + "] could not be changed from read-only"))
        << told.Text.toStdString();
    EXPECT_TRUE(told.Text.contains("It belongs to the user [" + QFileInfo(theirs).owner() + "].")) << told.Text.toStdString();
    EXPECT_TRUE(FileAttributes::IsReadOnly(theirs));
    EXPECT_FALSE(window.Action("actSave")->isEnabled());
  }
  FreeProgramObjects();
}

// With fresh settings the symbols toolbar, first shown from Options > Toolbars, floats over the right-hand
// part of the dates as the window is laid out, not where a window not yet on screen would put it.
TEST_F(StartProgramRun, TheFirstFloatingToolbarShownStandsOverTheDates) {
  ASSERT_TRUE(StartProgram({Planner("Rota.kvf")}, services));
  TfrmCorvalen window;
  ShowWindowAtStart(window);
  ExpectSymbolsToolbarShownAtItsDefaultPlace(window);
}

// A floating toolbar that a run never showed keeps no place worked out before that run's window was laid out:
// first shown in the next run, it too floats over the right-hand part of the dates.
TEST_F(StartProgramRun, AToolbarNeverShownFloatsOverTheDatesInTheNextRun) {
  const QString path = Planner("Rota.kvf");
  ASSERT_TRUE(StartProgram({path}, services));
  {
    TfrmCorvalen window;
    ShowWindowAtStart(window);
    ASSERT_TRUE(window.Toolbar(1)->isHidden());
    window.Action("actExit")->trigger();
    ASSERT_FALSE(window.isVisible());
  }
  FreeProgramObjects();
  ASSERT_TRUE(StartProgram({path}, services));
  TfrmCorvalen window;
  ShowWindowAtStart(window);
  ExpectSymbolsToolbarShownAtItsDefaultPlace(window);
}

// A toolbar that a read-only copy closed (stored as closed by the program) is shown again, and ticked, by
// the next copy that holds the planner for editing.
TEST_F(StartProgramRun, AToolbarClosedByAReadOnlyCopyIsShownByTheEditingCopy) {
  for (const int closed : {9, 10}) {
    SCOPED_TRACE(closed);
    {
      TKVIniFile stored;
      stored.SetWindowPosition(2, {closed, 300, 200, 162, 52});
    }
    ASSERT_TRUE(StartProgram({Planner("Rota.kvf")}, services));
    {
      TfrmCorvalen window;
      window.resize(1500, 900);
      ASSERT_TRUE(window.Initialise());
      window.ShowAtStart();
      QTest::qWait(50);
      ASSERT_TRUE(window.Planner()->Updateable());
      EXPECT_FALSE(window.Toolbar(2)->isHidden());
      EXPECT_TRUE(window.Toolbar(2)->isVisible());
      QTRY_VERIFY(window.Action("mnuToolbarEditing")->isChecked());  // the toolbars' poll ticks it
      EXPECT_EQ(KVIni->GetWindowPosition(2).State, closed - 4);
    }
    FreeProgramObjects();
  }
}

// A copy that opened its planner read-only because another copy held it takes the planner for editing when the
// user opens it again from the File menu's recent files after the other copy has let go: the caption loses its
// read-only note, and the symbols toolbar that the program closed is shown and ticked again.
TEST_F(StartProgramRun, APlannerOpenedAgainAfterTheOtherCopyLetGoIsTakenForEditing) {
  {
    TKVIniFile stored;
    stored.SetWindowPosition(1, {5, 300, 200, 162, 52});
  }
  const QString path = Planner("Rota.kvf");
  HoldInAnotherCopy(path);
  ASSERT_TRUE(StartProgram({path}, services));
  TfrmCorvalen window;
  ShowWindowAtStart(window);
  ASSERT_FALSE(window.Planner()->Updateable());
  ASSERT_TRUE(window.Toolbar(1)->isHidden());
  ASSERT_TRUE(QFile::remove(EditLockFilePath(path)));  // the other copy ends
  QAction* recent = RecentFileItem(window, "Rota.kvf");
  ASSERT_NE(recent, nullptr);
  recent->trigger();
  EXPECT_TRUE(window.Planner()->Updateable());
  EXPECT_TRUE(QFileInfo::exists(EditLockFilePath(path)));
  EXPECT_FALSE(window.windowTitle().contains(QLatin1String("read-only"))) << window.windowTitle().toStdString();
  EXPECT_FALSE(window.Toolbar(1)->isHidden());
  QTRY_VERIFY(window.Action("mnuToolbarPlanner")->isChecked());
}

namespace {

// Counts the times a toolbar goes off the screen (hidden, if only to be shown again at once): a window manager may
// leave a floating toolbar that goes and comes back at once unmapped while it counts as shown.
class THideCounter : public QObject {
 public:
  explicit THideCounter(QWidget* toolbar) { toolbar->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Hide) ++Hides;
    return false;
  }
  int Hides = 0;
};

// Clicks item in menu (a menu of the menu bar or a sub-menu already open), as the user does.
void ClickMenuItem(TfrmCorvalen& window, QMenu* menu, QAction* item) {
  if (!menu->isVisible()) menu->popup(window.mapToGlobal(QPoint(10, 10)));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
  ASSERT_TRUE(menu->actions().contains(item));
  ASSERT_TRUE(item->isEnabled());
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
}

}  // namespace

// The floating symbols toolbar of a copy that opened its planner read-only, took it for editing once the other copy
// let go (File > the recent file) and then imported a toolbar file (File > Import > Import toolbar) stays on the
// screen through the import, with its toggle down, its menu item ticked and its record saying shown at its place;
// the next run starts from that record with the toolbar on the screen, never hidden and shown again.
TEST_F(StartProgramRun, TheFloatingSymbolsToolbarStaysOnScreenThroughAToolbarImport) {
  const TWindowPosition place{5, 300, 200, 162, 52};
  {
    TKVIniFile stored;
    stored.SetWindowPosition(1, place);
  }
  const QString path = Planner("Rota.kvf");
  HoldInAnotherCopy(path);
  ASSERT_TRUE(StartProgram({path}, services));
  {
    TfrmCorvalen window;
    ShowWindowAtStart(window);
    TToolbarHost* bar = window.Toolbar(1);
    ASSERT_TRUE(bar->isHidden());
    ASSERT_TRUE(QFile::remove(EditLockFilePath(path)));  // the other copy ends
    QMenu* file = window.Menu(QStringLiteral("mnuFile"));
    ClickMenuItem(window, file, RecentFileItem(window, "Rota.kvf"));
    ASSERT_TRUE(window.Planner()->Updateable());
    QTRY_VERIFY(bar->isVisible());
    const QSize size = bar->size();

    window.Planner()->Toolbar().SaveToolbar(dir.filePath("icons.tlb"), QString());
    chooser.Answers = {dir.filePath("icons.tlb")};
    const THideCounter counter(bar);
    QMenu* import = window.Menu(QStringLiteral("mnuImport"));
    ClickMenuItem(window, file, import->menuAction());
    QTRY_VERIFY(import->isVisible());
    ClickMenuItem(window, import, window.Action("mnuImportToolbar"));
    ASSERT_EQ(chooser.Asked, 1);
    ASSERT_TRUE(window.UndoRing().CanUndo());
    QTest::qWait(300);  // the toolbars' poll
    EXPECT_EQ(counter.Hides, 0);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(bar->isFloating());
    EXPECT_EQ(bar->pos(), QPoint(place.Left, place.Top));
    // The same icons again: every symbol button shown, the toolbar as large as before.
    const QList<QToolButton*> buttons = bar->Bar()->findChildren<QToolButton*>();
    const int count = window.Planner()->Toolbar().Count();
    EXPECT_EQ(std::count_if(buttons.begin(), buttons.end(), [](const QToolButton* b) { return b->isVisible(); }), count);
    EXPECT_EQ(bar->size(), size);
    EXPECT_TRUE(window.Action("btnBasic12")->isChecked());
    EXPECT_TRUE(window.Action("mnuToolbarPlanner")->isChecked());
    const TWindowPosition record = KVIni->GetWindowPosition(1);
    EXPECT_EQ(record.State, 5);
    EXPECT_EQ(QPoint(record.Left, record.Top), QPoint(place.Left, place.Top));
    window.Action("actExit")->trigger();
  }
  FreeProgramObjects();

  // The next run, from the stored record.
  ASSERT_TRUE(StartProgram({path}, services));
  TfrmCorvalen window;
  window.resize(1500, 900);
  ASSERT_TRUE(window.Initialise());
  TToolbarHost* bar = window.Toolbar(1);
  const THideCounter counter(bar);
  window.ShowAtStart();
  QTest::qWait(300);
  EXPECT_EQ(counter.Hides, 0);
  EXPECT_TRUE(bar->isVisible());
  EXPECT_EQ(bar->pos(), QPoint(place.Left, place.Top));
  EXPECT_TRUE(window.Action("mnuToolbarPlanner")->isChecked());
  EXPECT_EQ(KVIni->GetWindowPosition(1).State, 5);
}

namespace {

// Notes, each time a toolbar comes on the screen, whether the window it belongs to was on the screen before it: a
// window manager keeps a toolbar above its window only when it knows that window when the toolbar comes.
class TShowOrder : public QObject {
 public:
  TShowOrder(QWidget* toolbar, QWidget* window) : window_(window) { toolbar->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show)
      WindowFirst.push_back(window_->windowHandle() && window_->windowHandle()->isVisible());
    return false;
  }
  std::vector<bool> WindowFirst;

 private:
  QWidget* window_;
};

}  // namespace

// The floating symbols toolbar restored at start-up comes on the screen as the same toolbar switched on during the
// session does (its toggle button clicked): after the window it belongs to, as that window's own, and once, so
// that it stays above the window when the user clicks in the grid.
TEST_F(StartProgramRun, AFloatingToolbarRestoredAtStartComesAfterItsWindowAsOneSwitchedOn) {
  for (const bool restored : {true, false}) {
    SCOPED_TRACE(restored ? "restored at start-up" : "switched on during the session");
    {
      TKVIniFile stored;
      stored.SetWindowPosition(1, {restored ? 5 : 7, 300, 200, 162, 52});
    }
    const QString path = Planner("Rota.kvf");
    ASSERT_TRUE(StartProgram({path}, services));
    {
      TfrmCorvalen window;
      window.resize(1500, 900);
      ASSERT_TRUE(window.Initialise());
      TToolbarHost* bar = window.Toolbar(1);
      const TShowOrder order(bar, &window);
      window.ShowAtStart();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
      if (!restored) {
        ASSERT_TRUE(bar->isHidden());
        QToolButton* toggle = nullptr;
        for (QToolButton* b : window.findChildren<QToolButton*>())
          if (b->defaultAction() == window.Action("btnBasic12")) toggle = b;
        ASSERT_NE(toggle, nullptr);
        QTest::mouseClick(toggle, Qt::LeftButton);
      }
      QTRY_VERIFY(bar->isVisible());
      QTest::qWait(50);
      EXPECT_EQ(order.WindowFirst, std::vector<bool>{true});
      ASSERT_NE(bar->windowHandle(), nullptr);
      EXPECT_EQ(bar->windowHandle()->transientParent(), window.windowHandle());
      EXPECT_EQ(bar->pos(), QPoint(300, 200));
      QTRY_VERIFY(window.Action("mnuToolbarPlanner")->isChecked());  // the toolbars' poll ticks it
      EXPECT_EQ(KVIni->GetWindowPosition(1).State, 5);
      window.Action("actExit")->trigger();
    }
    FreeProgramObjects();
  }
}

// A window started maximised and closed so keeps the normal place it was given: run after run, un-maximising
// it brings it back there, not ever higher by the height of its frame's title.
TEST_F(StartProgramRun, AMaximisedWindowKeepsItsNormalPlaceRunAfterRun) {
  const TWindowPosition place{1, 100, 120, 700, 500};
  {
    TKVIniFile stored;
    stored.SetWindowPosition(0, place);
  }
  const QString path = Planner("Rota.kvf");
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    ASSERT_TRUE(StartProgram({path}, services));
    {
      TfrmCorvalen window;
      ASSERT_TRUE(window.Initialise());
      window.ShowAtStart();
      QTest::qWait(50);
      ASSERT_TRUE(window.isMaximized());
      window.Action("actExit")->trigger();
    }
    FreeProgramObjects();
    TKVIniFile stored;
    const TWindowPosition kept = stored.GetWindowPosition(0);
    EXPECT_EQ(kept.State, place.State);
    EXPECT_EQ(QRect(kept.Left, kept.Top, kept.Width, kept.Height),
              QRect(place.Left, place.Top, place.Width, place.Height));
  }
}

TEST_F(StartProgramRun, DamagedPlannerGivesItsReadMessageThenTheOpenDialog) {
  const QString damaged = TextFile("damaged.kvf", "Corvalen v4.0\r\n\xfe\xfe\xfe" "DO NOT MODIFY THIS FILE\r\n9\xfe" "1\r\n");
  const QString planner = Planner("Rota.kvf");
  ASSERT_TRUE(StartProgram({damaged}, services));
  EXPECT_EQ(Codes(), std::vector<int>{});
  chooser.Answers = {planner};
  TfrmCorvalen window;
  ASSERT_TRUE(window.Initialise());
  ASSERT_EQ(Codes().size(), 1u);
  EXPECT_EQ(Codes()[0], 5);
  EXPECT_EQ(chooser.Asked, 1);
  EXPECT_EQ(window.Planner()->FilePath(), planner);
  EXPECT_EQ(Prog->PlannerFile, planner);
}

// One row per way the run ends without a window.
TEST_F(StartProgramRun, YesToMessage900BringsTheRunningCopyForwardAndEnds) {
  TInstanceChannel first(TProg::InstanceName);
  ASSERT_TRUE(first.Listening());
  int asked = 0;
  first.OnActivate = [&asked] { ++asked; };
  services.Recorder->Answers = {mrYes};
  ExpectEndedWithoutWindow(StartProgram({}, services));
  EXPECT_EQ(Codes(), std::vector<int>{900});
  QTRY_COMPARE_WITH_TIMEOUT(asked, 1, 5000);
  EXPECT_TRUE(services.NewOffered.empty());
}

TEST_F(StartProgramRun, NoToMessage900StartsASecondCopy) {
  TInstanceChannel first(TProg::InstanceName);
  Welcome(conWelcomeBrowse, [this] { Prog->PlannerFile = Planner("Rota.kvf"); });
  services.Recorder->Answers = {mrNo};
  ASSERT_TRUE(StartProgram({}, services));
  EXPECT_EQ(Codes(), std::vector<int>{900});
  // The edit lock still knows that another copy runs.
  EXPECT_TRUE(Prog->AnotherInstance);
}

TEST_F(StartProgramRun, NobodyAsksWithAFileOrUnderADebugger) {
  TInstanceChannel first(TProg::InstanceName);
  const QString planner = Planner("Rota.kvf");
  ASSERT_TRUE(StartProgram({planner}, services));
  EXPECT_EQ(Codes(), std::vector<int>{});
  FreeProgramObjects();
  debugger.Present = true;
  Welcome(conWelcomeBrowse, [planner] { Prog->PlannerFile = planner; });
  ASSERT_TRUE(StartProgram({}, services));
  EXPECT_TRUE(Prog->DiagnosticMode);
  EXPECT_EQ(Codes(), std::vector<int>{});
}

TEST_F(StartProgramRun, ProgramLogOnThatFailsEndsTheRun) {
  NetworkPaths::ScopedMark mark(QCoreApplication::applicationDirPath());
  SetProgramFolder(dir.filePath("not there"));
  ExpectEndedWithoutWindow(StartProgram({Planner("Rota.kvf")}, services));
  ASSERT_EQ(Codes().size(), 1u);
  EXPECT_TRUE(Codes()[0] == 9 || Codes()[0] == 10);
}

namespace {
// The login name of the run, for as long as it lives.
class TLogin final : public UserInfo::Service {
 public:
  TLogin() { UserInfo::Install(this); }
  ~TLogin() override { UserInfo::Install(nullptr); }
  QString LoginName() const override { return Name; }
  QString ComputerName() const override { return QStringLiteral("desk"); }
  QString Name;
};
}  // namespace

// Started from a network folder, the program logs its user on in its own
// user file whatever the login name: names the code page cannot hold too,
// and names longer than the 30 characters an entry holds. The same user's
// next start finds its entry again (and takes it over without asking), and
// every name keeps an entry of its own.
TEST_F(StartProgramRun, ProgramLogsOnFromTheNetworkWithAnyLoginName) {
  NetworkPaths::ScopedMark mark(QCoreApplication::applicationDirPath());
  TLogin login;
  const QString planner = Planner("Rota.kvf");
  const QStringList names = {"Łukasz",
                             "Дмитрий",
                             "José",
                             "Дмитрии",
                             "李小龍",
                             "Maximiliane Alexandra von Hohenzollern",
                             QString::fromUtf8("Łukasz Wojciechowski-Brzęczyszczykiewicz")};
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    login.Name = name;
    ASSERT_TRUE(StartProgram({planner}, services));
    EXPECT_EQ(Codes(), std::vector<int>{});
    const int key = Prog->UserKey;
    EXPECT_GT(key, 0);
    FreeProgramObjects();
    ASSERT_TRUE(StartProgram({planner}, services));
    EXPECT_EQ(Codes(), std::vector<int>{});
    EXPECT_EQ(Prog->UserKey, key);
    FreeProgramObjects();
  }
  // One entry per name, each showing its login name; a name the code page
  // holds is written as it stands, cut to the entry's 30 characters, and a
  // long one it cannot hold shows the form the entry holds.
  QStringList expected = names;
  expected[5] = expected[5].left(30);
  expected[6] = NetworkUserNameInFile(expected[6]);
  QStringList lines, shown;
  ASSERT_EQ(TextCodec::ReadLines(GetNetworkUserFilePath(QString()), lines), TextCodec::ReadResult::Ok);
  for (const QString& line : NetworkUserEntryLines(lines)) {
    TNetworkUser user;
    ASSERT_TRUE(DecodeNetworkUserLine(line, user));
    shown << NetworkUserShownName(user.UserName);
    if (shown.back() == "José") {
      EXPECT_EQ(user.UserName, "José");
    }
  }
  EXPECT_EQ(shown, expected);
}

// A copy ended while it held a network planner (killed, or its machine lost
// power) and left its entry in the planner's user file marked editing. The
// same user starts the program on that planner again, with a login name
// longer than the 30 characters the entry holds: the start finds the entry
// and asks message 410 with the user's name; No takes the entry over, and
// the file keeps its one entry.
TEST_F(StartProgramRun, AnEntryLeftEditingByALongLoginNameIsFoundAtTheNextStart) {
  QTemporaryDir share;
  ASSERT_TRUE(share.isValid());
  NetworkPaths::ScopedMark mark(share.path());
  TLogin login;
  login.Name = "Maximiliane Alexandra von Hohenzollern";
  const QString planner = share.filePath("Rota.kvf");
  ASSERT_TRUE(QFile::copy(SmallPlanner(), planner));
  ASSERT_TRUE(QFile::setPermissions(planner, QFile::ReadOwner | QFile::WriteOwner));
  {
    TPlanner ended;
    ASSERT_NO_THROW(UpdateNetworkUserFile(conNUMLogOn, planner, &ended));
    ASSERT_NO_THROW(UpdateNetworkUserFile(conNUMStartEditing, planner, &ended));
    ASSERT_EQ(ended.UserKey(), 1);
  }
  ASSERT_TRUE(StartProgram({planner}, services));
  services.Recorder->Shown.clear();
  services.Recorder->Answers = {mrNo};
  {
    TfrmCorvalen window;
    ASSERT_TRUE(window.Initialise());
    ASSERT_EQ(Codes(), std::vector<int>{410});
    EXPECT_TRUE(services.Recorder->Shown[0].Text.contains("[" + login.Name + "]"))
        << services.Recorder->Shown[0].Text.toStdString();
    EXPECT_EQ(window.Planner()->UserKey(), 1);
    EXPECT_TRUE(window.Planner()->Updateable());
    QStringList lines;
    ASSERT_EQ(TextCodec::ReadLines(GetNetworkUserFilePath(planner), lines), TextCodec::ReadResult::Ok);
    EXPECT_EQ(NetworkUserEntryLines(lines).size(), 1);
  }
  FreeProgramObjects();
}

TEST_F(StartProgramRun, WelcomeWindowClosedEndsTheRun) {
  ExpectEndedWithoutWindow(StartProgram({}, services));
  EXPECT_EQ(services.NewOffered.size(), 1u);
}

TEST_F(StartProgramRun, WizardCancelledEndsTheRun) {
  WizardGives(conDialogCancel);
  Welcome(conWelcomeNew);
  ExpectEndedWithoutWindow(StartProgram({}, services));
  EXPECT_EQ(services.WizardsMade, 1);
}

TEST_F(StartProgramRun, BrowseCancelledFromTheStartEndsTheRun) {
  SetDefaultFile("Browse");
  ExpectEndedWithoutWindow(StartProgram({}, services));
  EXPECT_EQ(chooser.Asked, 1);
  EXPECT_TRUE(services.NewOffered.empty());
}

TEST_F(StartProgramRun, BrowseCancelledAfterTheWelcomeWindowShowsItAgain) {
  const QString planner = Planner("Rota.kvf");
  SetDefaultFile("Welcome");
  // Message 12 for a missing sample, and from the welcome window on the
  // open dialog's Cancel goes back to it.
  Welcome(conWelcomeBrowse, [] { Prog->PlannerFile = "Browse"; });
  Welcome(conWelcomeBrowse, [planner] { Prog->PlannerFile = planner; });
  ASSERT_TRUE(StartProgram({}, services));
  EXPECT_EQ(chooser.Asked, 1);
  EXPECT_EQ(services.NewOffered.size(), 2u);
}

namespace {
class TRecordingLauncher final : public TSetupLauncher {
 public:
  bool Start(const QString& program, const QStringList&) override {
    Started << program;
    return true;
  }
  QStringList Started;
};
}  // namespace

TEST_F(StartProgramRun, SetupProgramStartedEndsTheRun) {
  QTemporaryDir share;
  ASSERT_TRUE(share.isValid());
  NetworkPaths::ScopedMark mark(share.path());
  const QString setup = share.filePath("setup/kv4setup");
  ASSERT_TRUE(QDir().mkpath(share.filePath("setup")));
  {
    QFile f(setup);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  ASSERT_TRUE(QFile::setPermissions(setup, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  ASSERT_TRUE(TextCodec::WriteLines(share.filePath("corvbase.kvk"),
                                    {"[Update000000]", "Date=20240201", "RunSetup=" + share.filePath("setup")}));
  {
    TKVIniFile before;
    before.SetLastUpdate(DateToDateTime(QDate(2024, 1, 15)));
  }
  const QString planner = share.filePath("Rota.kvf");
  ASSERT_TRUE(QFile::copy(SmallPlanner(), planner));
  TRecordingLauncher launcher;
  SetSetupLauncher(&launcher);
  services.Recorder->Answers = {mrYes};
  const bool result = StartProgram({planner}, services);
  SetSetupLauncher(nullptr);
  ExpectEndedWithoutWindow(result);
  EXPECT_EQ(Codes(), std::vector<int>{911});
  EXPECT_EQ(launcher.Started, QStringList{QDir::toNativeSeparators(setup)});
}

// A start on a network planner whose update names a setup folder that holds
// no setup program: message 23, and the start appends a block to the update
// log. A login name the code page cannot hold, far longer than a network user
// entry's 30 characters, is written whole in the escaped form, so that the
// form stands for the name itself (the log review shows it).
TEST_F(StartProgramRun, ALongLoginNameOutsideTheCodePageIsLoggedWhole) {
  QTemporaryDir share;
  ASSERT_TRUE(share.isValid());
  NetworkPaths::ScopedMark mark(share.path());
  TLogin login;
  login.Name = QString::fromUtf8("Łukasz Wojciechowski-Brzęczyszczykiewicz");
  ASSERT_TRUE(TextCodec::WriteLines(share.filePath("corvbase.kvk"),
                                    {"[Update000000]", "Date=20240201", "RunSetup=" + share.filePath("no setup")}));
  {
    TKVIniFile before;
    before.SetLastUpdate(DateToDateTime(QDate(2024, 1, 15)));
  }
  const QString planner = share.filePath("Rota.kvf");
  ASSERT_TRUE(QFile::copy(SmallPlanner(), planner));
  ASSERT_TRUE(StartProgram({planner}, services));
  EXPECT_EQ(Codes(), std::vector<int>{23});
  FreeProgramObjects();
  QStringList lines;
  ASSERT_EQ(TextCodec::ReadLines(share.filePath("corvbase.kvk.log"), lines), TextCodec::ReadResult::Ok);
  const QStringList users = lines.filter(QRegularExpression("^User: "));
  ASSERT_EQ(users.size(), 1);
  const QString written = users[0].mid(6);
  EXPECT_TRUE(written.startsWith(':')) << written.toStdString();
  EXPECT_EQ(NetworkUserShownName(written), login.Name) << written.toStdString();
}

TEST_F(StartProgramRun, AnExceptionEndsTheRunAndOnlyDiagnosticModeShowsABox) {
  for (const bool diagnostic : {false, true}) {
    SCOPED_TRACE(diagnostic);
    debugger.Present = diagnostic;
    services.AbortBoxes.clear();
    services.Welcomes.push_back([]() -> int { throw std::runtime_error("broken"); });
    ExpectEndedWithoutWindow(StartProgram({}, services));
    EXPECT_EQ(services.AbortBoxes, diagnostic ? QStringList{"Program aborted"} : QStringList{});
  }
}

TEST_F(StartProgramRun, DiagnosticBoxShowsTheErrorLog) {
  debugger.Present = true;
  services.Welcomes.push_back([]() -> int {
    Prog->Error(0, QStringLiteral("Somewhere"), QStringLiteral("what went wrong"));
    return 0;
  });
  ExpectEndedWithoutWindow(StartProgram({}, services));
  ASSERT_EQ(services.AbortBoxes.size(), 1);
  EXPECT_TRUE(services.AbortBoxes[0].contains("what went wrong"));
}

// ---- F1 in the windows the start-up shows before the main window.

namespace {

// Waits for the next modal window of class className, presses F1 in the
// control that has its focus (the window itself when none has), and closes
// it as its Cancel would.
void PressF1InNextModal(const char* className, bool* pressed) {
  QTimer::singleShot(10, [className, pressed] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->inherits(className) || !modal->isVisible()) {
      PressF1InNextModal(className, pressed);
      return;
    }
    // The program's own help pages.
    SetHelpFolder(QDir::cleanPath(QStringLiteral(CORV_TEST_DATA "/../../../resources/help")));
    QWidget* target = modal->focusWidget() ? modal->focusWidget() : modal;
    QTest::keyClick(target, Qt::Key_F1);
    *pressed = true;
    qobject_cast<QDialog*>(modal)->reject();
  });
}

class StartupHelpKey : public StartProgramRun {
 protected:
  void SetUp() override {
    StartProgramRun::SetUp();
    // Whatever ran before in this process: no help key until the start-up
    // installs one.
    RemoveHelpKey();
    viewer_.Open = [this](const QUrl& url) {
      pages << QFileInfo(url.toLocalFile()).fileName();
      return true;
    };
    viewer_.Missing = [this](const QString& path) { pages << "missing " + path; };
    SetHelpViewer(&viewer_);
  }
  void TearDown() override {
    SetHelpViewer(nullptr);
    SetHelpFolder(QString());
    SetFileChooser(nullptr);
    StartProgramRun::TearDown();
  }
  THelpViewer viewer_;
  QStringList pages;  // the pages handed to the desktop
};

}  // namespace

// The welcome window, the open dialog of a default file "Browse" and the
// planner settings wizard of "Start a new planner", each shown by the start-up
// as the program shows it: F1 hands the window's own page to the desktop (the
// help contents for the platform's open dialog, which has no page of its own).
TEST_F(StartupHelpKey, F1OpensTheHelpInEveryWindowShownBeforeTheMainWindow) {
  TFileDialogChooser fileDialogs;
  const struct {
    const char* Name;
    const char* Window;
    const char* Page;
    std::function<void()> Arrange;
  } cases[] = {
      {"welcome window", "TfrmWelcome", "context-10.html",
       [this] {
         services.Welcomes.push_back([] { return TProgramStartupServices().RunWelcome(true); });
       }},
      {"open dialog", "QFileDialog", "index.html",
       [this, &fileDialogs] {
         SetDefaultFile("Browse");
         SetFileChooser(&fileDialogs);
       }},
      {"planner settings wizard", "TfrmFileDetails", "context-41.html",
       [this] {
         SetDefaultFile("Welcome");
         Welcome(conWelcomeNew);
         services.Wizard = [] { return TProgramStartupServices().CreateFileDetails(); };
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    RemoveHelpKey();
    pages.clear();
    c.Arrange();
    bool pressed = false;
    PressF1InNextModal(c.Window, &pressed);
    ExpectEndedWithoutWindow(StartProgram({}, services));
    EXPECT_TRUE(pressed);
    EXPECT_EQ(pages, QStringList{c.Page});
  }
}
