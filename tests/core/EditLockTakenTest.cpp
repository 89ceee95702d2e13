#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>

#include "../common/EditLockCopy.h"
#include "FileAttributes.h"
#include "LockFile.h"
#include "ModPlanner.h"
#include "ModPlannerLockFile.h"
#include "PlannerTestSupport.h"

#ifdef Q_OS_UNIX
namespace {

struct TTakenCase {
  const char* Name;
  bool Paused;  // the holder is stopped while the other copy takes its lock
};

void PrintTo(const TTakenCase& c, std::ostream* os) { *os << c.Name; }

class EditLockTaken : public ::testing::TestWithParam<TTakenCase> {};

// Makes the lock file look untouched for twenty minutes to the copy that
// looks at it: a clock stepped forward, or a holder that was paused.
bool SetBack(const QString& lockPath) {
  QFile f(lockPath);
  return f.open(QIODevice::ReadOnly) &&
         f.setFileTime(QDateTime::currentDateTime().addSecs(-20 * 60), QFileDevice::FileModificationTime);
}

}  // namespace

// Copy A (in a process space of its own, as a sandbox or container) holds a
// planner and has changed it. To copy B its lock file looks untouched for
// long, so B takes the planner (asking 409), puts a note in it and saves it.
// A, live or paused and continued, never saves over B's work: its keeper or
// its next save finds the lock file no longer its own, and A turns read-only
// and says so once (message 26). B's note stays in the file.
TEST_P(EditLockTaken, ACopyWhoseLockWasTakenSavesNothingOverTheFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath("Rota.kvf");
  ASSERT_TRUE(QFile::copy(QStringLiteral(CORV_TEST_DATA "/v4-small.kvf"), path));
  ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
  // A live holder keeps its file only every ten minutes here: B looks in the
  // minute before its next refresh. A paused one keeps it often while it runs.
  TCopy a(path, "setup", {},
          {"--pidspace", "pid:[4026599999]", "--refresh-ms", GetParam().Paused ? "100" : "600000"});
  ASSERT_TRUE(a.Started());
  a.Send("read");
  ASSERT_EQ(a.Reply(), "read");
  a.Send("take " + QByteArray::number(QDateTime::currentMSecsSinceEpoch()));
  ASSERT_EQ(a.Reply(), "held");
  a.Send("note A's change");
  ASSERT_EQ(a.Reply(), "noted");
  if (GetParam().Paused) {
    ASSERT_EQ(::kill(pid_t(a.Pid()), SIGSTOP), 0);
  }
  ASSERT_TRUE(SetBack(EditLockFilePath(path)));

  {
    TRecordingEnvironment env;
    env.Answers = {mrYes};
    TPlanner b;
    b.SetFilePath(path);
    b.ReadPlanner();
    ASSERT_EQ(b.ErrorFileRead(), 0);
    b.SetUpUpdateable(true);
    ASSERT_TRUE(b.Updateable()) << "B takes the planner whose lock file looks left behind";
    EXPECT_EQ(env.CountCode(409), 1);
    b.Cell(0, 0)->Note = QStringLiteral("B's note");
    b.SetHasChanged(true);
    b.SavePlanner(QString(), true);
    ASSERT_EQ(b.ErrorFileSave(), 0);
    b.SetUpdateable(false);  // B ends without giving the lock back
  }
  const std::optional<QByteArray> bLock = LockFile::Read(EditLockFilePath(path));
  ASSERT_TRUE(bLock);

  if (GetParam().Paused) {
    ASSERT_EQ(::kill(pid_t(a.Pid()), SIGCONT), 0);
    // Continued, A's keeper finds the lock file no longer its own.
    QByteArray state;
    QElapsedTimer waited;
    waited.start();
    do {
      QThread::msleep(50);
      a.Send("state");
      state = a.Reply();
    } while (state == "held" && waited.elapsed() < kEditLockReplyMs);
    EXPECT_EQ(state, "read-only asked 26");
    a.Send("save");
    EXPECT_EQ(a.Reply(), "refused read-only asked 7") << "a save of a read-only planner writes nothing either";
  } else {
    a.Send("save");
    EXPECT_EQ(a.Reply(), "refused read-only asked 26");
  }

  TRecordingEnvironment env;
  TPlanner after;
  after.SetFilePath(path);
  after.ReadPlanner();
  ASSERT_EQ(after.ErrorFileRead(), 0);
  EXPECT_EQ(after.Cell(0, 0)->Note.Text(), QStringLiteral("B's note"));
  EXPECT_EQ(LockFile::Read(EditLockFilePath(path)), bLock) << "B's lock file stays";
  EXPECT_TRUE(FileAttributes::IsReadOnly(path)) << "the file stays read-only for B";
  GiveBackEditLockFile(path);
}

INSTANTIATE_TEST_SUITE_P(Holders, EditLockTaken,
                         ::testing::Values(TTakenCase{"live", false}, TTakenCase{"paused", true}),
                         [](const auto& info) { return std::string(info.param.Name); });
#endif
