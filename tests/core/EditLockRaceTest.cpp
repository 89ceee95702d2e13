#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>

#include "../common/EditLockCopy.h"
#include "../common/Fifo.h"
#include "FileAttributes.h"
#include "LockFile.h"
#include "ModPlanner.h"
#include "ModPlannerLockFile.h"
#include "PlannerTestSupport.h"

namespace {

constexpr int kRounds = 100;
constexpr int kReplyMs = kEditLockReplyMs;

struct TRace {
  const char* first;
  const char* second;
};

class EditLockRace : public ::testing::TestWithParam<TRace> {};

}  // namespace

// Two copies take the lock of one planner at the same moment, again and
// again: each round exactly one of them holds it, the file is read-only and
// its lock file names the holder; the holder gives it back before the next.
TEST_P(EditLockRace, ExactlyOneCopyHoldsTheLockEachRound) {
  QTemporaryDir dir;
  const QString planner = dir.filePath("Race.kvf");
  {
    QFile f(planner);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Corvalen v4.0\r\n");
  }
  TCopy a(planner, GetParam().first), b(planner, GetParam().second);
  ASSERT_TRUE(a.Started());
  ASSERT_TRUE(b.Started());
  TCopy* copies[] = {&a, &b};

  QByteArray winners;
  for (int round = 0; round < kRounds; ++round) {
    // Both are told the same moment, a little ahead, so they start together.
    const QByteArray take = "take " + QByteArray::number(QDateTime::currentMSecsSinceEpoch() + 25);
    copies[round % 2]->Send(take);
    copies[1 - round % 2]->Send(take);
    const QByteArray replies[] = {a.Reply(), b.Reply()};
    int holder = -1, held = 0;
    for (int i = 0; i < 2; ++i) {
      ASSERT_TRUE(replies[i] == "held" || replies[i] == "refused") << replies[i].constData();
      if (replies[i] == "held") {
        holder = i;
        ++held;
      }
    }
    ASSERT_EQ(held, 1) << "round " << round;
    winners += holder == 0 ? 'A' : 'B';
    EXPECT_TRUE(FileAttributes::IsReadOnly(planner));
    QFile lock(EditLockFilePath(planner));
    ASSERT_TRUE(lock.open(QIODevice::ReadOnly));
    const std::optional<LockFile::Holder> named = LockFile::Decode(lock.readAll());
    ASSERT_TRUE(named);
    EXPECT_EQ(named->Process, copies[holder]->Pid());

    copies[holder]->Send("give");
    ASSERT_EQ(copies[holder]->Reply(), "given");
    EXPECT_FALSE(FileAttributes::IsReadOnly(planner));
    EXPECT_FALSE(QFile::exists(EditLockFilePath(planner)));
  }
  RecordProperty("winners", winners.toStdString());
  std::printf("winners per round (%s, %s): %s\n", GetParam().first, GetParam().second, winners.constData());
}

INSTANTIATE_TEST_SUITE_P(Copies, EditLockRace,
                         ::testing::Values(TRace{"open", "open"}, TRace{"setup", "setup"}, TRace{"setup", "open"}),
                         [](const auto& info) {
                           return std::string(info.param.first) + "_" + info.param.second;
                         });

// The lock file swapped between a FIFO and a regular file again and again
// while the lock is taken: each take is refused (the regular file names a
// copy on another machine that still holds the lock, the FIFO is no lock
// file that can be read), and none waits on the FIFO it happened to open.
TEST(EditLockFifoRace, TakingTheLockWhileItsFileTurnsIntoAFifoNeverHangs) {
  TRecordingEnvironment env;
  QTemporaryDir dir;
  const QString planner = dir.filePath("Race.kvf");
  {
    QFile f(planner);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Corvalen v4.0\r\n");
  }
  LockFile::Holder other;
  other.User = QStringLiteral("bob");
  other.Machine = QStringLiteral("elsewhere");
  other.Process = 4242;
  other.Taken = QDateTime::currentDateTimeUtc();
  const TFifoSwapper swapper(EditLockFilePath(planner), LockFile::Encode(other));
  ASSERT_TRUE(swapper.Ready());
  int held = 0;
  RaceBesideFifo(swapper, 150, [&](int) {
    TPlanner p;
    p.SetFilePath(planner);
    p.SetUpUpdateable(true);
    held += p.Updateable();
  });
  EXPECT_EQ(held, 0);
  EXPECT_FALSE(FileAttributes::IsReadOnly(planner));
}

namespace {

// What runs a program in a process-number space of its own, as a container
// does (its own numbers and its own view of them), on this machine and host
// name; empty where the system lets no user make one.
QStringList InOwnProcessSpace() {
  const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
  if (unshare.isEmpty()) return {};
  const QStringList wrapper{unshare, QStringLiteral("--user"), QStringLiteral("--map-root-user"),
                            QStringLiteral("--pid"), QStringLiteral("--fork"), QStringLiteral("--kill-child"),
                            QStringLiteral("--mount-proc")};
  QProcess probe;
  probe.start(wrapper.first(), wrapper.mid(1) << QStringLiteral("true"));
  if (!probe.waitForFinished(kReplyMs) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
    return {};
  return wrapper;
}

}  // namespace

// Two copies on one machine, one of them in a process-number space of its
// own: each opens the planner (taking its lock as a copy does at start-up,
// clearing the read-only attribute) while the other holds it. The process
// number in the holder's lock file means nothing in the other's space, so
// neither may judge the holder by it: exactly one copy edits, whichever
// took the planner first.
TEST(EditLockAcrossSpaces, ACopyInAnotherProcessSpaceNeverTakesAHeldPlanner) {
  const QStringList ownSpace = InOwnProcessSpace();
  if (ownSpace.isEmpty()) GTEST_SKIP() << "this system lets no user make a process-number space";
  QTemporaryDir dir;
  const QString planner = dir.filePath("Shared.kvf");
  {
    QFile f(planner);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Corvalen v4.0\r\n");
  }
  TCopy inside(planner, "setup", ownSpace), outside(planner, "setup");
  ASSERT_TRUE(inside.Started());
  ASSERT_TRUE(outside.Started());
  const auto now = [] { return "take " + QByteArray::number(QDateTime::currentMSecsSinceEpoch()); };
  struct {
    const char* name;
    TCopy* first;
    TCopy* second;
  } rounds[] = {{"the copy in its own space holds it", &inside, &outside},
                {"the copy outside holds it", &outside, &inside}};
  for (const auto& r : rounds) {
    SCOPED_TRACE(r.name);
    r.first->Send(now());
    ASSERT_EQ(r.first->Reply(), "held");
    const std::optional<QByteArray> lock = LockFile::Read(EditLockFilePath(planner));
    ASSERT_TRUE(lock);
    r.second->Send(now());
    EXPECT_EQ(r.second->Reply(), "refused");
    EXPECT_EQ(LockFile::Read(EditLockFilePath(planner)), lock) << "the holder's lock file stays as it was";
    EXPECT_TRUE(FileAttributes::IsReadOnly(planner));
    r.first->Send("give");
    ASSERT_EQ(r.first->Reply(), "given");
    EXPECT_FALSE(QFile::exists(EditLockFilePath(planner)));
  }
}
