#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <functional>

#include "../common/EditLockCopy.h"
#include "BootFacts.h"
#include "FileAttributes.h"
#include "LockFile.h"
#include "ModPlanner.h"
#include "ModPlannerLockFile.h"
#include "ModDates.h"
#include "ModNetworkUser.h"
#include "ModNetworkUserFile.h"
#include "PlannerTestSupport.h"
#include "TextCodec.h"

namespace {

// A planner file that a copy of the program (the driver) takes for editing
// as a local planner is taken when it is opened, and this process then
// opening it as another start of the program would, with the boot and
// process space each is given.
class EditLockAcrossBoots : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = dir_.filePath("Rota.kvf");
    QFile f(path_);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Corvalen v4.0\r\n");
  }
  void TearDown() override { BootFacts::Install(nullptr); }
  QString LockPath() const { return EditLockFilePath(path_); }
  // This process as a start of the program with these facts.
  void RunAs(const BootFacts::Facts& facts) {
    facts_ = facts;
    BootFacts::Install(&facts_);
  }
  // Makes the lock file look untouched for twenty minutes.
  bool Untouched() {
    QFile f(LockPath());
    return f.open(QIODevice::ReadOnly) &&
           f.setFileTime(QDateTime::currentDateTime().addSecs(-20 * 60), QFileDevice::FileModificationTime);
  }
  // Waits until the copy holding the lock has set its file's time anew.
  bool TouchedAgain() {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < kEditLockReplyMs) {
      if (QFileInfo(LockPath()).lastModified().secsTo(QDateTime::currentDateTime()) < 60) return true;
      QThread::msleep(20);
    }
    return false;
  }
  // Opens the planner as a start of the program does, answering Yes to 409.
  bool OpensForEditing() {
    env_.Messages.clear();
    env_.Answers = {mrYes};
    TPlanner p;
    p.SetFilePath(path_);
    p.SetUpUpdateable(true);
    const bool held = p.Updateable();
    if (held) {
      const std::optional<LockFile::Holder> named = EditLockHolder(path_);
      EXPECT_TRUE(named && named->Process == QCoreApplication::applicationPid()) << "the lock file names this copy";
      p.CloseForEditing();
    }
    return held;
  }

  QTemporaryDir dir_;
  QString path_;
  TRecordingEnvironment env_;
  BootFacts::Facts facts_;
};

}  // namespace

// The machine lost power while a copy held the planner: the lock file names
// a copy of an earlier boot, which has ended whatever its process number is
// now. The next start asks 409 for the read-only file and takes the planner.
// A copy of another boot that took the lock after this boot began is
// another machine of this host name: its lock stays.
TEST_F(EditLockAcrossBoots, ALockOfAnEarlierBootIsTakenOverAfterAsking) {
  const struct {
    const char* name;
    qint64 bootedSecsAgo;  // when this boot began, seen from now
    bool taken;
  } cases[] = {
      {"this boot began after the lock was taken", 0, true},
      {"the other boot's lock was taken after this boot began", 3600, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BootFacts::Install(nullptr);
    ASSERT_TRUE(FileAttributes::SetReadOnly(path_, false));
    {
      TCopy before(path_, "setup", {}, {"--boot", "3b3a4c1e-0000-4000-8000-00000000b007"});
      ASSERT_TRUE(before.Started());
      before.Send("take " + QByteArray::number(QDateTime::currentMSecsSinceEpoch()));
      ASSERT_EQ(before.Reply(), "held");
      before.Kill();
    }
    ASSERT_TRUE(FileAttributes::IsReadOnly(path_));
    const QByteArray left = LockFile::Read(LockPath()).value_or(QByteArray());
    ASSERT_FALSE(left.isEmpty());
    QThread::msleep(10);  // this boot begins after the lock was taken

    BootFacts::Facts now = BootFacts::Current();
    now.BootId = "9e1f7d42-0000-4000-8000-00000000b008";
    now.BootTime = QDateTime::currentDateTimeUtc().addSecs(-c.bootedSecsAgo);
    RunAs(now);
    EXPECT_EQ(OpensForEditing(), c.taken);
    EXPECT_EQ(env_.CountCode(409), c.taken ? 1 : 0);
    if (!c.taken) {
      EXPECT_EQ(LockFile::Read(LockPath()), left) << "the holder's lock file stays as it was";
    }
    QFile::remove(LockPath());
  }
}

// A copy in another process-number space of this boot (a sandbox): its
// process number tells nothing here. While it runs it keeps its lock file's
// time, and keeps the planner however long it holds it; once it is gone and
// its lock file has not been touched for long, the next start asks 409 and
// takes the planner.
TEST_F(EditLockAcrossBoots, ACopyInAnotherSpaceKeepsItsLockOnlyWhileItKeepsItsFile) {
  TCopy sandbox(path_, "setup", {}, {"--pidspace", "pid:[4026599999]", "--refresh-ms", "100"});
  ASSERT_TRUE(sandbox.Started());
  sandbox.Send("take " + QByteArray::number(QDateTime::currentMSecsSinceEpoch()));
  ASSERT_EQ(sandbox.Reply(), "held");
  const QByteArray held = LockFile::Read(LockPath()).value_or(QByteArray());
  const std::optional<LockFile::Holder> holder = LockFile::Decode(held);
  ASSERT_TRUE(holder);
  ASSERT_NE(holder->Space, LockFile::OwnSpace());
  ASSERT_EQ(LockFile::BootOf(*holder), QString::fromLatin1(BootFacts::Current().BootId));

  ASSERT_TRUE(Untouched());
  ASSERT_TRUE(TouchedAgain()) << "the copy that holds the lock keeps its file's time";
  EXPECT_FALSE(OpensForEditing());
  EXPECT_EQ(env_.CountCode(409), 0);
  EXPECT_EQ(LockFile::Read(LockPath()), held) << "the holder's lock file stays as it was";

  sandbox.Kill();
  ASSERT_TRUE(Untouched());
  EXPECT_TRUE(OpensForEditing());
  EXPECT_EQ(env_.CountCode(409), 1);
}

// A copy of this host name (another machine given the same name, on a
// shared folder) that took the lock before this machine booted keeps an
// entry in the planner's network user file: it is judged by its entry, not
// by the boots. Logged on, it holds the planner; logged off, its lock file
// is left behind and the planner is taken after asking 409.
TEST_F(EditLockAcrossBoots, AHolderWithANetworkEntryIsJudgedByItsEntryWhateverItsBoot) {
  const struct {
    const char* name;
    int entryInFile;
    bool taken;
  } cases[] = {
      {"its entry is logged on", 4, false},
      {"its entry is gone", 5, true},
  };
  BootFacts::Facts now = BootFacts::Current();
  now.BootTime = QDateTime::currentDateTimeUtc().addSecs(-60);
  RunAs(now);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LockFile::Holder other = LockFile::ThisProcess(4);
    other.User = QStringLiteral("carol");
    other.Process = 4242;
    other.ProcessStart = QStringLiteral("0f1e2d3c-0000-4000-8000-00000000b001:1234");
    other.Space = QStringLiteral("5ca1ab1e");
    other.Refresh = conEditLockRefreshSecs;
    other.Taken = now.BootTime.addSecs(-3600);
    const QByteArray text = LockFile::Encode(other);
    ASSERT_TRUE(LockFile::Create(LockPath(), text) == LockFile::CreateResult::Created);
    ASSERT_TRUE(FileAttributes::SetReadOnly(path_, true));
    TNetworkUser entry;
    entry.EntryNo = c.entryInFile;
    entry.UserName = NetworkUserNameInFile(other.User);
    entry.LastUpdate = Now();
    ASSERT_TRUE(TextCodec::WriteLines(GetNetworkUserFilePath(path_), NetworkUserFileLines({entry})));

    EXPECT_EQ(OpensForEditing(), c.taken);
    EXPECT_EQ(env_.CountCode(409), c.taken ? 1 : 0);
    if (!c.taken) {
      EXPECT_EQ(LockFile::Read(LockPath()), text) << "the holder's lock file stays as it was";
    }
    QFile::remove(LockPath());
    QFile::remove(GetNetworkUserFilePath(path_));
    ASSERT_TRUE(FileAttributes::SetReadOnly(path_, false));
  }
}

