#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "../common/Fifo.h"
#include "../common/FullDisk.h"
#include "../common/LongPaths.h"
#include "LockFile.h"

namespace {

QByteArray Content(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QStringList Names(const QTemporaryDir& dir) { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }

}  // namespace

TEST(LockFile, HolderReadsBackAsWritten) {
  LockFile::Holder h;
  h.User = QStringLiteral("anne\nmachine=evil");  // a line break cannot add a key
  h.Machine = QStringLiteral("desk-7");
  h.Process = 4242;
  h.ProcessStart = QStringLiteral("boot:123");
  h.Entry = 17;
  h.Taken = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7, 8), Qt::UTC);
  h.Space = QStringLiteral("5ca1ab1e");
  h.Refresh = 60;
  const std::optional<LockFile::Holder> back = LockFile::Decode(LockFile::Encode(h));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->User, "annemachine=evil");
  EXPECT_EQ(back->Machine, "desk-7");
  EXPECT_EQ(back->Process, 4242);
  EXPECT_EQ(back->ProcessStart, "boot:123");
  EXPECT_EQ(back->Entry, 17);
  EXPECT_EQ(back->Taken, h.Taken);
  EXPECT_EQ(back->Space, "5ca1ab1e");
  EXPECT_EQ(back->Refresh, 60);

  const LockFile::Holder me = LockFile::ThisProcess(3);
  EXPECT_EQ(me.Process, QCoreApplication::applicationPid());
  EXPECT_EQ(me.Entry, 3);
  EXPECT_EQ(LockFile::Decode(LockFile::Encode(me)), me);
}

TEST(LockFile, TextWithoutMachineAndProcessNamesNoHolder) {
  const char* texts[] = {"", "junk", "\n\n", "machine=m\n", "process=12\n", "machine=m\nprocess=0\n",
                         "machine=m\nprocess=x\n", "machine=\nprocess=5\n", "machine=m\nprocess=-3\n"};
  for (const char* text : texts) EXPECT_FALSE(LockFile::Decode(text)) << text;
  const std::optional<LockFile::Holder> h = LockFile::Decode("machine=m\r\nprocess=7\r\n");
  ASSERT_TRUE(h);
  EXPECT_EQ(h->Machine, "m");
  EXPECT_EQ(h->Process, 7);
  EXPECT_EQ(h->Entry, 0);
}

// A process space is read only in the form this program writes it (eight
// lowercase hexadecimal digits, not the unknown space's); anything else is
// read as no space, so that its holder is judged by its process.
TEST(LockFile, ASpaceNotOfThisProgramsFormIsReadAsNone) {
  const struct {
    const char* name;
    QString space;
    QString read;
  } cases[] = {
      {"this program's form", "0123abcd", "0123abcd"},
      {"60,000 characters", QString(60000, QLatin1Char('a')), ""},
      {"capitals", "0123ABCD", ""},
      {"not hexadecimal", "0123abcg", ""},
      {"seven digits", "0123abc", ""},
      {"the unknown space", "00000000", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray text = "machine=m\nprocess=7\nspace=" + c.space.toUtf8() + "\n";
    const std::optional<LockFile::Holder> h = LockFile::Decode(text);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->Space, c.read);
  }
}

TEST(LockFile, OnlyTheFirstCreationSucceeds) {
  QTemporaryDir dir;
  const QString path = dir.filePath("Plan.kvf.lck");
  EXPECT_EQ(LockFile::Create(path, "first"), LockFile::CreateResult::Created);
  EXPECT_EQ(Content(path), "first");
  EXPECT_EQ(LockFile::Create(path, "second"), LockFile::CreateResult::Exists);
  EXPECT_EQ(Content(path), "first") << "the holder's file is never overwritten";
  EXPECT_EQ(LockFile::Read(path), QByteArray("first"));

  // A folder of that name exists too; a missing folder is a failure.
  ASSERT_TRUE(QDir(dir.path()).mkdir("Other.kvf.lck"));
  EXPECT_EQ(LockFile::Create(dir.filePath("Other.kvf.lck"), "x"), LockFile::CreateResult::Exists);
  QString error;
  EXPECT_EQ(LockFile::Create(dir.filePath("none/Plan.kvf.lck"), "x", &error), LockFile::CreateResult::Failed);
  EXPECT_FALSE(error.isEmpty());
  EXPECT_FALSE(LockFile::Read(dir.filePath("none/Plan.kvf.lck")));
}

TEST(LockFile, RemovesOnlyTheContentItWasGiven) {
  QTemporaryDir dir;
  const QString path = dir.filePath("Plan.kvf.lck");
  ASSERT_EQ(LockFile::Create(path, "holder A"), LockFile::CreateResult::Created);
  EXPECT_FALSE(LockFile::RemoveIfUnchanged(path, "holder B"));
  EXPECT_EQ(Content(path), "holder A");
  EXPECT_EQ(Names(dir), QStringList{"Plan.kvf.lck"}) << "the file moved aside is put back";
  EXPECT_TRUE(LockFile::RemoveIfUnchanged(path, "holder A"));
  EXPECT_TRUE(Names(dir).isEmpty());
  EXPECT_FALSE(LockFile::RemoveIfUnchanged(path, "holder A")) << "nothing left to remove";
}

TEST(LockFile, ProcessesThatEndedOrWereReplacedDoNotRun) {
  const qint64 me = QCoreApplication::applicationPid();
  EXPECT_TRUE(LockFile::ProcessRunning(me, LockFile::ProcessStartOf(me)));
  EXPECT_TRUE(LockFile::ProcessRunning(me, QString()));
  EXPECT_FALSE(LockFile::ProcessRunning(0, QString()));
  EXPECT_FALSE(LockFile::ProcessRunning(-1, QString()));

  QProcess child;
  child.start(QStringLiteral("sleep"), {QStringLiteral("30")});
  ASSERT_TRUE(child.waitForStarted());
  const qint64 pid = child.processId();
  const QString started = LockFile::ProcessStartOf(pid);
  EXPECT_TRUE(LockFile::ProcessRunning(pid, started));
#ifdef Q_OS_LINUX
  EXPECT_FALSE(started.isEmpty());
  EXPECT_NE(started, LockFile::ProcessStartOf(me));
  // The same id given to a later process: the start time tells them apart.
  EXPECT_FALSE(LockFile::ProcessRunning(pid, started + QStringLiteral("0")));
#endif
  child.kill();
  ASSERT_TRUE(child.waitForFinished());
  EXPECT_FALSE(LockFile::ProcessRunning(pid, started));
  EXPECT_FALSE(LockFile::ProcessRunning(pid, QString()));
}

// A FIFO in the lock file's place is never opened: its read would wait for
// a writer for ever.
TEST(LockFile, WhatIsNoRegularFileIsNotRead) {
  QTemporaryDir dir;
  const QString fifo = dir.filePath("a.kvf.lck");
  ASSERT_TRUE(MakeFifo(fifo));
  for (const QString& path : {fifo, dir.path()}) {
    SCOPED_TRACE(path.toStdString());
    EXPECT_FALSE(RunBesideFifo(fifo, [&] { return LockFile::Read(path); }).has_value());
  }
  EXPECT_EQ(LockFile::Create(fifo, "x"), LockFile::CreateResult::Exists);
}

// A lock file that could not be made says why: the disk is full, the path is
// longer than the system takes, or anything else (no such folder).
TEST(LockFile, ACreationThatFailedSaysWhy) {
  QTemporaryDir dir;
  QString error;
  EXPECT_EQ(LockFile::Create(dir.filePath("none/Plan.kvf.lck"), "x", &error), LockFile::CreateResult::Failed);
  EXPECT_FALSE(error.isEmpty());

  const QString deep = FolderForPathOf(dir.path(), 8, 4093);
  ASSERT_FALSE(deep.isEmpty());
  error.clear();
  EXPECT_EQ(LockFile::Create(deep + "/Plan.kvf.lck", "x", &error), LockFile::CreateResult::NameTooLong);
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(LockFile::Create(deep + "/Plan.lck", "x"), LockFile::CreateResult::Created);

  TSmallFileSystem disk(64);
  if (!disk.Mounted()) GTEST_SKIP() << "no right to mount a small file system here";
  ASSERT_TRUE(disk.Fill(0));
  error.clear();
  EXPECT_EQ(LockFile::Create(disk.Path("Plan.kvf.lck"), QByteArray(200, 'h'), &error), LockFile::CreateResult::NoRoom);
  EXPECT_FALSE(error.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(disk.Path("Plan.kvf.lck"))) << "nothing is left of it";
}

// A lock file whose name is as long as the file system takes is removed: the
// name it is moved aside under is cut short to fit.
TEST(LockFile, ALockFileWithALongNameIsRemoved) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QString(251, QLatin1Char('r')) + ".lck");
  ASSERT_EQ(LockFile::Create(path, "holder A"), LockFile::CreateResult::Created);
  EXPECT_FALSE(LockFile::RemoveIfUnchanged(path, "holder B"));
  EXPECT_EQ(Content(path), "holder A");
  EXPECT_TRUE(LockFile::RemoveIfUnchanged(path, "holder A"));
  EXPECT_TRUE(Names(dir).isEmpty());
}
