#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#ifndef Q_OS_WIN
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "../common/MessageRecorder.h"
#include "../common/OwnerMarks.h"
#include "../common/QStringPrinter.h"
#include "BootFacts.h"
#include "ModDates.h"
#include "ModProg.h"
#include "ModProgEnvironment.h"
#include "SettingsFixture.h"
#include "FileAttributes.h"
#include "LockFile.h"
#include "ModPlanner.h"
#include "ModPlannerLockFile.h"
#include "StaleTemporaryFiles.h"
#include "UserInfo.h"

namespace {

// Every program object of these tests talks on a channel of its own.
class ModProg : public SettingsFixture {
 protected:
  void SetUp() override {
    SettingsFixture::SetUp();
    TProg::InstanceName = dir.filePath("instance");
  }
  void TearDown() override {
    TProg::InstanceName.clear();
    SettingsFixture::TearDown();
  }
};

// Restores the default locale of the tests.
struct LocaleGuard {
  explicit LocaleGuard(const QLocale& l) { QLocale::setDefault(l); }
  ~LocaleGuard() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
};

TDateTime Day(int y, int m, int d) { return DateToDateTime(QDate(y, m, d)); }

}  // namespace

TEST_F(ModProg, CopiesItsSettingsAtCreation) {
  ini->SetAutoSave(3);
  ini->SetStartScale(130);
  ini->SetOverwriteWarning(true);
  ini->WriteString("Defaults", "ShowEmptyCellTooltip", "True");
  ini->SetUseNewKeyboardShortcuts(false);
  ini->SetSelectionColour(77);
  ini->WriteString("Colours", "VerticalColour", "7");
  TProg prog(*ini);
  EXPECT_EQ(prog.AutoSave, 3);
  EXPECT_EQ(prog.Scale, 130);
  EXPECT_TRUE(prog.OverwriteWarning);
  EXPECT_TRUE(prog.ShowEmptyCellTooltip);
  EXPECT_FALSE(prog.UseNewKeyboardShortcuts);
  EXPECT_EQ(prog.SymbolsPerColumn, 20);
  EXPECT_EQ(prog.RunFrom, conRFNONE);
  EXPECT_EQ(prog.SelectionColour, 77);
  EXPECT_EQ(prog.VerticalColour, 0x0000FF);
  EXPECT_EQ(prog.HorizontalColour, 0xFFFFFF);

  ini->SetSelectionColour(88);
  EXPECT_EQ(prog.SelectionColour, 77);  // a copy until reloaded
  prog.SetUpColours();
  EXPECT_EQ(prog.SelectionColour, 88);

  prog.SetScale(120);
  EXPECT_EQ(prog.Scale, 120);
  EXPECT_EQ(ini->GetStartScale(), 120);
}

TEST_F(ModProg, ClosingMethods) {
  TProg prog;
  EXPECT_TRUE(prog.ClosingNormally());
  prog.SetClosingFromTray(true);
  EXPECT_TRUE(prog.ClosingFromTray());
  prog.SetClosingFromMenu(false);  // false changes nothing
  EXPECT_TRUE(prog.ClosingFromTray());
  prog.SetClosingFromMenu(true);
  EXPECT_TRUE(prog.ClosingFromMenu());
  prog.SetClosingFromTray(false);
  EXPECT_TRUE(prog.ClosingFromMenu());
  prog.ClearClosingMethod();
  EXPECT_TRUE(prog.ClosingNormally());
}

TEST_F(ModProg, TheTemporaryFileLivesAsLongAsTheProgramObject) {
  QString first, second;
  {
    TProg a(*ini);
    TProg b(*ini);
    first = a.TempFile;
    second = b.TempFile;
    EXPECT_NE(first, second);
    for (const QString& f : {first, second}) {
      const QFileInfo info(f);
      EXPECT_TRUE(info.exists()) << f.toStdString();
      EXPECT_TRUE(info.fileName().startsWith("kv4")) << f.toStdString();
      EXPECT_TRUE(info.fileName().endsWith(".tmp")) << f.toStdString();
      EXPECT_EQ(info.absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
    }
    // The planner writer replaces the file; it is still removed at the end.
    QFile::remove(first);
    QFile out(first);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("planner");
  }
  EXPECT_FALSE(QFileInfo::exists(first));
  EXPECT_FALSE(QFileInfo::exists(second));
}

TEST_F(ModProg, ASecondCopySeesTheFirstUntilItEnds) {
  {
    TProg first(*ini);
    EXPECT_FALSE(first.AnotherInstance);
    TProg second(*ini);
    EXPECT_TRUE(second.AnotherInstance);
    EXPECT_FALSE(first.ActivateRunningInstance());  // the first copy has nobody to ask
  }
  TProg later(*ini);
  EXPECT_FALSE(later.AnotherInstance);
}

TEST_F(ModProg, ASecondCopyCanBringTheFirstForward) {
  TProg first(*ini);
  int asked = 0;
  first.OnActivateRequest = [&] { ++asked; };
  TProg second(*ini);
  ASSERT_TRUE(second.AnotherInstance);
  EXPECT_TRUE(second.ActivateRunningInstance());
  QDeadlineTimer deadline(10000);
  while (asked == 0 && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_EQ(asked, 1);
}

TEST_F(ModProg, WhatACrashLeftAtTheChannelDoesNotBlockStartUp) {
  {
    QFile left(TProg::InstanceName);
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
  }
  TProg prog(*ini);
  EXPECT_FALSE(prog.AnotherInstance);
  TProg second(*ini);
  EXPECT_TRUE(second.AnotherInstance);  // the new copy answers in its place
}

#ifndef Q_OS_WIN
// Another user reaches the channel neither through its folder nor through
// the socket itself: a folder closed to others (as the user's runtime
// folder is) keeps them out; in a folder open to others, the socket does.
TEST_F(ModProg, OnlyTheOwnerCanReachTheChannel) {
  const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                      QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
  const auto owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
  const auto closedToOthers = [&](const QString& path) {
    return (QFileInfo(path).permissions() & others) == QFileDevice::Permissions();
  };
  struct TCase {
    const char* Folder;
    QFileDevice::Permissions Permissions;
  };
  for (const TCase& c : {TCase{"open", owner | QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                           QFileDevice::ReadOther | QFileDevice::ExeOther},
                         TCase{"closed", owner}}) {
    SCOPED_TRACE(c.Folder);
    const QString folder = dir.filePath(QString::fromLatin1(c.Folder));
    ASSERT_TRUE(QDir().mkdir(folder));
    ASSERT_TRUE(QFile::setPermissions(folder, c.Permissions));
    TProg::InstanceName = folder + QStringLiteral("/instance");
    TProg prog(*ini);
    ASSERT_TRUE(QFileInfo::exists(TProg::InstanceName));
    ASSERT_EQ(closedToOthers(folder), c.Permissions == owner);
    // Where the folder lets others in, the socket itself keeps them out.
    if (!closedToOthers(folder)) {
      EXPECT_TRUE(closedToOthers(TProg::InstanceName));
    }
    // The channel answers the owner's next copy.
    TProg second(*ini);
    EXPECT_TRUE(second.AnotherInstance);
  }
}
#endif

TEST(ProgDates, DateOrderOfLongDateTexts) {
  struct Case {
    const char* text;
    int order;
  } cases[] = {
      {"02/03/1998", 0},  {"03/02/1998", 1},     {"1998-03-02", 2}, {"Monday, March 02, 1998", 0},
      {"2 March 1998", 0}, {"98/03/02", 2},      {"", 2},           {"Montag, 2. März 1998", 0},
      {"3.2.98", 1},       {"1998年3月2日", 2},
  };
  for (const auto& c : cases) EXPECT_EQ(TProg::DateOrderOf(QString::fromUtf8(c.text)), c.order) << c.text;
}

TEST(ProgDates, DateOrderFollowsTheLocale) {
  {
    TProg prog;  // English (UK): "Monday, 2 March 1998"
    EXPECT_EQ(prog.DateOrder, 0);
  }
  {
    LocaleGuard g(QLocale(QLocale::English, QLocale::UnitedStates));
    TProg prog;
    EXPECT_EQ(prog.DateOrder, 0);  // the month spelled out gives no "3"
  }
  {
    LocaleGuard g(QLocale(QLocale::Chinese, QLocale::China));
    TProg prog;
    EXPECT_EQ(prog.DateOrder, 2);
  }
}

TEST_F(ModProg, DateTextsForTheThreeOrders) {
  struct Case {
    int order;
    const char *shortText, *medium, *longText;
  } cases[] = {
      {0, "5 Jul 2004", "Mon, 5 Jul 2004", "Monday, 5 July 2004"},
      {1, "Jul 5, 2004", "Mon, Jul 5, 2004", "Monday, July 5, 2004"},
      {2, "2004 Jul 5", "2004 Jul 5, Mon", "2004 July 5, Monday"},
  };
  TProg prog(*ini);
  const TDateTime date = Day(2004, 7, 5) + 0.5;
  for (const auto& c : cases) {
    prog.DateOrder = c.order;
    EXPECT_EQ(prog.FormatDateShort(date), c.shortText);
    EXPECT_EQ(prog.FormatDateMedium(date), c.medium);
    EXPECT_EQ(prog.FormatDateLong(date), c.longText);
    EXPECT_EQ(prog.FormatDateOrWeek(date), c.shortText);
  }
  EXPECT_EQ(prog.FormatDateShort(0), "");
}

TEST_F(ModProg, WeekTextsFollowTheSettingAtEachCall) {
  TProg prog(*ini);
  ini->SetShowWeekNo(true);
  EXPECT_EQ(prog.FormatDateOrWeek(Day(2003, 12, 29)), "2004/Week 1");
  EXPECT_EQ(prog.FormatDateOrWeek(Day(2021, 1, 1)), "2020/Week 53");
  EXPECT_EQ(prog.FormatDateOrWeek(Day(2004, 7, 5)), "2004/Week 28");
  ini->SetShowWeekNo(false);
  EXPECT_EQ(prog.FormatDateOrWeek(Day(2003, 12, 29)), "29 Dec 2003");
}

TEST(ProgDates, OldDatePatternsInQtNotation) {
  struct Case {
    const char *oldPattern, *qt;
  } cases[] = {
      {"d mmm yyyy", "d MMM yyyy"},
      {"hh:nn", "hh:mm"},
      {"yyyymmdd", "yyyyMMdd"},
      {"dddd, mmmm d, yyyy", "dddd, MMMM d, yyyy"},
      {"dd/mm/yyyy hh:mm", "dd/MM/yyyy hh:mm"},
      {"h:nn am/pm", "h:mm AP"},
      {"yyyy \"Week\" w", "yyyy' \"Week\" w'"},
  };
  for (const auto& c : cases) EXPECT_EQ(QtDatePattern(c.oldPattern), c.qt) << c.oldPattern;
}

TEST_F(ModProg, ThePlannerModelAndTheUpdateCheckReachTheRun) {
  auto recorder = std::make_shared<TMessageRecorder>();
  recorder->Answers = {mrNo};
  TProg prog(*ini);
  prog.SetPresenter(recorder);
  ini->SetVerticalColour(0x0000FF);
  prog.SetUpColours();

  TProgPlannerEnvironment env(prog, *ini);
  EXPECT_EQ(env.Error(409, "SetUpUpdateable", "/p/a.kvf"), mrNo);
  ASSERT_EQ(recorder->Shown.size(), 1u);
  EXPECT_EQ(env.VerticalColour(), QColor(255, 0, 0));
  EXPECT_EQ(env.TempFile(), prog.TempFile);
  env.SetView("/p/a.kvf", 2, "N");
  EXPECT_EQ(ini->GetView("/p/a.kvf", 2), "N");
  env.SetQuickPrintReport("/p/a.kvf", "Weekly");
  EXPECT_EQ(env.GetQuickPrintReport("/p/a.kvf"), "Weekly");

  TProgUpdateHost host(prog, *ini);
  EXPECT_FALSE(host.UpdateDone(3));
  host.SetUpdateDone(3);
  EXPECT_TRUE(host.UpdateDone(3));
  host.SetUpdateNumber(3);
  host.SetUpdatedPlannerToOpen("/p/a.kvf");
  ini->ClearUpdated();
  EXPECT_EQ(ini->GetUpdateNumber(), -1);
  EXPECT_EQ(host.Error(0, "ReadKVKFileOK", "x"), mrNone);
  EXPECT_EQ(prog.ErrorLog, "Internal error in ReadKVKFileOK, [x]\r\n\r\n");
}

#ifndef Q_OS_WIN
// A copy that was killed leaves its undo copy in the temporary folder, with
// the save routine's hidden file beside it when the kill came mid-save. The
// next start removes both; the files of a copy that still runs, of another
// machine, and names this program does not make stay.
TEST_F(ModProg, StartRemovesTheUndoCopiesOfKilledCopies) {
  QTemporaryDir temp;
  ASSERT_TRUE(temp.isValid());
  const QByteArray oldTemp = qgetenv("TMPDIR");
  qputenv("TMPDIR", temp.path().toLocal8Bit());
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ASSERT_GT(child, 0);
  ::waitpid(child, nullptr, 0);
  // The mark of the ended process, of a running one (process 1), of another machine.
  const QString own = StaleTemporaryFiles::OwnerMark();
  const QString mine = QString(own).replace("~" + QString::number(QCoreApplication::applicationPid()) + "~",
                                            "~" + QString::number(child) + "~");
  const QString running = QString(own).replace("~" + QString::number(QCoreApplication::applicationPid()) + "~", "~1~");
  const QString stale = "kv4" + mine + "Ab3dE9.tmp";
  const QStringList kept{"kv4" + running + "Zz9yX8.tmp", "kv4corv~00000000~" + QString::number(child) + "~Qw3rty.tmp",
                         "kv4Ab3dE9.tmp", "notes.txt"};
  for (const QString& name : kept + QStringList{stale, "." + stale + "." + mine + "x7k2"})
    QFile(temp.filePath(name)).open(QIODevice::WriteOnly);
  {
    TProg prog(*ini);
    EXPECT_TRUE(QFileInfo(prog.TempFile).fileName().startsWith("kv4" + own)) << prog.TempFile.toStdString();
    QStringList left = QDir(temp.path()).entryList(QDir::Files | QDir::Hidden);
    left.removeAll(QFileInfo(prog.TempFile).fileName());
    left.sort();
    QStringList expected = kept;
    expected.sort();
    EXPECT_EQ(left, expected);
  }
  if (oldTemp.isNull())
    qunsetenv("TMPDIR");
  else
    qputenv("TMPDIR", oldTemp);
}

// The machine was restarted while copies ran: their undo copies in the
// temporary folder, and what a save of theirs left, were last written before
// this boot began. The next start removes them, in another process space
// (each boot has its own) or named before names carried the space, whatever
// runs now under their process numbers. What a copy of another space wrote
// in this boot, and this space's files of a running process, stay.
TEST_F(ModProg, StartRemovesWhatCopiesOfAnEarlierBootLeft) {
  QTemporaryDir temp;
  ASSERT_TRUE(temp.isValid());
  const QByteArray oldTemp = qgetenv("TMPDIR");
  qputenv("TMPDIR", temp.path().toLocal8Bit());
  BootFacts::Facts facts = BootFacts::Current();
  facts.BootTime = QDateTime::currentDateTimeUtc().addSecs(-3600);
  BootFacts::Install(&facts);
  const struct {
    QString name;
    qint64 writtenSecsAgo;
    bool removed;
  } files[] = {
      {"kv4" + MarkOfAnotherSpace(1) + "Ab3dE9.tmp", 7200, true},
      {"kv4" + MarkWithoutSpace(1) + "Cd4eF0.tmp", 7200, true},
      {".Rota.kvf." + MarkOfAnotherSpace(1) + "k1", 7200, true},
      {"kv4" + MarkOfAnotherSpace(1) + "Gh5iJ6.tmp", 600, false},
      {"kv4" + MarkOfProcess(1) + "Kl7mN8.tmp", 7200, false},
      {"kv4corv~00000000~1~Qw3rty.tmp", 7200, false},
  };
  for (const auto& f : files) ASSERT_TRUE(PutWrittenAgo(temp.filePath(f.name), f.writtenSecsAgo));
  {
    TProg prog(*ini);
    for (const auto& f : files)
      EXPECT_EQ(QFile::exists(temp.filePath(f.name)), !f.removed) << f.name.toStdString();
  }
  BootFacts::Install(nullptr);
  if (oldTemp.isNull())
    qunsetenv("TMPDIR");
  else
    qputenv("TMPDIR", oldTemp);
}

#ifdef Q_OS_LINUX
namespace {

// When this boot began, from the system's own count of the seconds since
// (not through the program's boot facts).
QDateTime BootTimeFromUptime() {
  QFile uptime(QStringLiteral("/proc/uptime"));
  if (!uptime.open(QIODevice::ReadOnly)) return {};
  bool ok = false;
  const double secs = uptime.readAll().split(' ').value(0).toDouble(&ok);
  return ok ? QDateTime::currentDateTimeUtc().addMSecs(-qint64(secs * 1000)) : QDateTime();
}

}  // namespace

// The machine was restarted while a copy held a planner and saved it: the
// copy's undo copy in the temporary folder, its save's temporary file beside
// the planner and its lock file (written before lock files were kept fresh)
// were last written before this boot began, as the system itself tells it:
// no boot facts are installed. The next start removes the undo copy and,
// taking the planner, the save's file and the lock, asking 409 for the
// read-only file.
TEST_F(ModProg, StartRemovesWhatAnEarlierBootLeftByTheSystemsOwnBoot) {
  BootFacts::Install(nullptr);
  const QDateTime booted = BootTimeFromUptime();
  ASSERT_TRUE(booted.isValid());
  const QDateTime before = booted.addSecs(-3600);
  QTemporaryDir temp, planners;
  ASSERT_TRUE(temp.isValid() && planners.isValid());
  const QByteArray oldTemp = qgetenv("TMPDIR");
  qputenv("TMPDIR", temp.path().toLocal8Bit());
  const auto writtenAt = [](const QString& path, const QByteArray& text, const QDateTime& at) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size() && f.flush() &&
           f.setFileTime(at, QFileDevice::FileModificationTime);
  };
  const QString planner = planners.filePath("Rota.kvf");
  const QString undoCopy = temp.filePath("kv4" + MarkOfAnotherSpace(4242) + "Ab3dE9.tmp");
  const QString saveLeft = planners.filePath(".Rota.kvf." + MarkOfAnotherSpace(4242) + "k1");
  LockFile::Holder earlier;
  earlier.User = UserInfo::LoginName();
  earlier.Machine = UserInfo::ComputerName();
  earlier.Process = 4242;
  earlier.ProcessStart = QStringLiteral("0f1e2d3c-0000-4000-8000-00000000b001:1234");
  earlier.Space = QStringLiteral("5ca1ab1e");
  earlier.Taken = before;
  ASSERT_TRUE(writtenAt(planner, "Corvalen v4.0\r\n", before));
  ASSERT_TRUE(writtenAt(undoCopy, "partial", before));
  ASSERT_TRUE(writtenAt(saveLeft, "partial", before));
  ASSERT_TRUE(writtenAt(EditLockFilePath(planner), LockFile::Encode(earlier), before));
  ASSERT_TRUE(FileAttributes::SetReadOnly(planner, true));
  {
    auto recorder = std::make_shared<TMessageRecorder>();
    recorder->Answers = {mrYes};
    TProg prog(*ini);
    prog.SetPresenter(recorder);
    EXPECT_FALSE(QFile::exists(undoCopy)) << "the undo copy of the earlier boot";
    TProgPlannerEnvironment env(prog, *ini);
    SetPlannerEnvironment(&env);
    TPlanner p;
    p.SetFilePath(planner);
    p.SetUpUpdateable(true);
    EXPECT_TRUE(p.Updateable()) << "the planner is taken from the earlier boot's copy";
    ASSERT_EQ(recorder->Shown.size(), 1u);
    EXPECT_EQ(recorder->Shown[0].Code, 409);
    EXPECT_FALSE(QFile::exists(saveLeft)) << "the save's temporary file of the earlier boot";
    const std::optional<LockFile::Holder> now = EditLockHolder(planner);
    EXPECT_TRUE(now && now->Process == QCoreApplication::applicationPid()) << "the lock file names this copy";
    p.CloseForEditing();
    SetPlannerEnvironment(nullptr);
  }
  if (oldTemp.isNull())
    qunsetenv("TMPDIR");
  else
    qputenv("TMPDIR", oldTemp);
}
#endif
#endif
