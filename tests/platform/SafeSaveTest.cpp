// The one save routine: every byte reaches the file or the old file stays
// whole, on a disk that fills up (the routine's own limit and a real small
// file system), the permissions the new file gets, and appending.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#ifndef Q_OS_WIN
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <memory>
#endif

#include "../common/FullDisk.h"
#include "../common/OwnerMarks.h"
#include "BootFacts.h"
#include "FileAttributes.h"
#include "SafeSave.h"
#include "StaleTemporaryFiles.h"

namespace {

constexpr QFileDevice::Permissions kOwnerGroupRead =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
constexpr QFileDevice::Permissions kAllRead = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;

QByteArray Bytes(qsizetype size, char seed) {
  QByteArray out(size, Qt::Uninitialized);
  for (qsizetype i = 0; i < size; ++i) out[i] = static_cast<char>(seed + i % 61);
  return out;
}

QFileDevice::Permissions ModeOf(const QString& path) {
  return QFileInfo(path).permissions() & FileAttributes::kModeBits;
}

void Put(const QString& path, const QByteArray& bytes, QFileDevice::Permissions permissions) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  ASSERT_EQ(f.write(bytes), bytes.size());
  f.close();
  ASSERT_TRUE(QFile::setPermissions(path, permissions));
}

class SafeSaveTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  void TearDown() override {
    SafeSave::SetRoomForTests(-1);
    SafeSave::SetBeforeReplaceForTests(nullptr);
  }
  QString Path(const QString& name) const { return dir_.filePath(name); }
  QTemporaryDir dir_;
};

// Sizes below, at and far above what a save buffer holds, with the disk
// taking nothing, all but one byte, or every byte.
struct RoomCase {
  qsizetype size;
  qint64 room;
};
const RoomCase kRoomCases[] = {
    {100, 0},          {100, 99},           {100, 100},
    {10 * 1024, 4096}, {10 * 1024, 10 * 1024 - 1}, {10 * 1024, 10 * 1024},
    {40000, 16384},    {3 * 1024 * 1024 + 7, 1024 * 1024}, {3 * 1024 * 1024 + 7, 3 * 1024 * 1024 + 6},
    {3 * 1024 * 1024 + 7, 3 * 1024 * 1024 + 7},
};

#ifndef Q_OS_WIN
// Saves to target in a child process that is killed just before the save's
// rename; the child's number, 0 when it was not killed.
pid_t KilledSave(const QString& target) {
  const pid_t child = ::fork();
  if (child < 0) return 0;
  if (child == 0) {
    SafeSave::SetBeforeReplaceForTests([](const QString&, const QString&) { ::raise(SIGKILL); });
    SafeSave::Replace(target, "cut short");
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFSIGNALED(status) ? child : 0;
}
#endif

}  // namespace

TEST_F(SafeSaveTest, ReplaceWritesEveryByteOrLeavesTheOldFileWhole) {
  const QByteArray old = Bytes(5000, 'a');
  for (const RoomCase& c : kRoomCases) {
    SCOPED_TRACE(testing::Message() << c.size << " bytes, room " << c.room);
    const QString file = Path("plan.kvf");
    QFile::setPermissions(file, kOwnerGroupRead);
    Put(file, old, kOwnerGroupRead);
    const QByteArray fresh = Bytes(c.size, 'k');
    QString error;
    bool saved = false;
    {
      TRoomLimit room(c.room);
      saved = SafeSave::Replace(file, fresh, &error);
    }
    const bool fits = c.room >= c.size;
    EXPECT_EQ(saved, fits);
    EXPECT_EQ(FileContent(file) == fresh, fits);
    if (!fits) {
      EXPECT_EQ(FileContent(file), old) << "the old file is whole";
      EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_EQ(ModeOf(file), kOwnerGroupRead) << "the permissions the file had";
    EXPECT_EQ(FolderEntries(dir_.path()), QStringList{"plan.kvf"}) << "no temporary file is left";
  }
}

// A file written a piece at a time: the old file stays whole until the
// commit, whether the disk runs out in any piece or the writer is given up
// before it is committed, and nothing is left beside it.
TEST_F(SafeSaveTest, AWriterInPiecesReplacesTheFileOnlyWhenCommittedWhole) {
  const QByteArray old = Bytes(5000, 'a');
  const QString file = Path("plan.kvf");
  for (const RoomCase& c : kRoomCases) {
    for (const bool commit : {true, false}) {
      SCOPED_TRACE(testing::Message() << c.size << " bytes, room " << c.room << (commit ? "" : ", given up"));
      Put(file, old, kOwnerGroupRead);
      const QByteArray fresh = Bytes(c.size, 'k');
      bool written = true, committed = false;
      {
        TRoomLimit room(c.room);
        SafeSave::TWriter writer(file);
        // Pieces of uneven sizes, as a buffer of lines gives them.
        for (qsizetype at = 0, piece = 1; at < fresh.size(); at += piece, piece = piece * 3 + 1)
          written = writer.Write(fresh.constData() + at, std::min(piece, fresh.size() - at)) && written;
        EXPECT_EQ(FileContent(file), old) << "nothing is replaced before the commit";
        if (commit) committed = writer.Commit();
        EXPECT_EQ(writer.Error().isEmpty(), committed || (!commit && written));
      }
      const bool fits = c.room >= c.size;
      EXPECT_EQ(written, fits);
      EXPECT_EQ(committed, fits && commit);
      EXPECT_EQ(FileContent(file), committed ? fresh : old);
      EXPECT_EQ(ModeOf(file), kOwnerGroupRead);
      EXPECT_EQ(FolderEntries(dir_.path()), QStringList{"plan.kvf"}) << "no temporary file is left";
    }
  }
}

TEST_F(SafeSaveTest, AppendWritesEveryByteOrCutsTheFileBack) {
  const QByteArray old = Bytes(300, 'a');
  for (const RoomCase& c : kRoomCases) {
    SCOPED_TRACE(testing::Message() << c.size << " bytes, room " << c.room);
    const QString log = Path("updates.log");
    const QString fresh = Path("new.log");
    QFile::remove(fresh);
    Put(log, old, kOwnerGroupRead);
    const QByteArray more = Bytes(c.size, 'k');
    QString error;
    bool appended = false, created = false;
    {
      TRoomLimit room(c.room);
      appended = SafeSave::Append(log, more, &error);
    }
    {
      TRoomLimit room(c.room);
      created = SafeSave::Append(fresh, more);
    }
    const bool fits = c.room >= c.size;
    EXPECT_EQ(appended, fits);
    EXPECT_EQ(created, fits);
    EXPECT_EQ(FileContent(log), fits ? old + more : old);
    EXPECT_EQ(QFile::exists(fresh), fits) << "a log that could not be started is not left empty";
    if (!fits) {
      EXPECT_FALSE(error.isEmpty());
    }
  }
}

TEST_F(SafeSaveTest, ReadOnlyReplacesAFileWithoutEverMakingItWritable) {
  // Before the rename the new file is complete, synced and read-only, and
  // the old file has not been touched: whenever the save is cut short, the
  // file in place is read-only.
  const struct {
    QFileDevice::Permissions before;
    SafeSave::Attribute attribute;
    QFileDevice::Permissions after;
  } cases[] = {
      {kAllRead, SafeSave::Attribute::ReadOnly, kAllRead},
      {kOwnerGroupRead, SafeSave::Attribute::ReadOnly, QFileDevice::ReadOwner | QFileDevice::ReadGroup},
      {kOwnerGroupRead, SafeSave::Attribute::Keep, kOwnerGroupRead},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << int(c.before) << " " << int(c.after));
    const QString file = Path("held.kvf");
    QFile::setPermissions(file, kOwnerGroupRead);
    Put(file, "old lines", c.before);
    int seen = 0;
    SafeSave::SetBeforeReplaceForTests([&](const QString& temporary, const QString& target) {
      ++seen;
      EXPECT_EQ(target, file);
      EXPECT_EQ(QFileInfo(temporary).absolutePath(), QFileInfo(file).absolutePath()) << "beside the target";
      EXPECT_EQ(FileContent(temporary), "new lines");
      EXPECT_EQ(ModeOf(temporary), c.after);
      EXPECT_EQ(ModeOf(target), c.before) << "the old file is never made writable";
      EXPECT_EQ(FileContent(target), "old lines");
    });
    ASSERT_TRUE(SafeSave::Replace(file, "new lines", nullptr, c.attribute));
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(FileContent(file), "new lines");
    EXPECT_EQ(ModeOf(file), c.after);
    EXPECT_EQ(FileAttributes::IsReadOnly(file), c.attribute == SafeSave::Attribute::ReadOnly);
  }
}

TEST_F(SafeSaveTest, ANewFileGetsTheUsualPermissionsOrNoWriteBit) {
  ASSERT_TRUE(SafeSave::Replace(Path("plain.txt"), "x"));
  QFile usual(Path("usual.txt"));
  ASSERT_TRUE(usual.open(QIODevice::WriteOnly));
  usual.close();
  EXPECT_EQ(ModeOf(Path("plain.txt")), ModeOf(Path("usual.txt"))) << "as any new file of this process";
  ASSERT_TRUE(SafeSave::Replace(Path("locked.kvf"), "x", nullptr, SafeSave::Attribute::ReadOnly));
  EXPECT_EQ(ModeOf(Path("locked.kvf")), ModeOf(Path("usual.txt")) & ~FileAttributes::kWriteBits);
}

TEST_F(SafeSaveTest, ALinkKeepsLeadingToTheFileItReplaces) {
  ASSERT_TRUE(QDir().mkpath(Path("real")));
  Put(Path("real/plan.kvf"), "old", kOwnerGroupRead);
  ASSERT_TRUE(QFile::link(Path("real/plan.kvf"), Path("link.kvf")));
  ASSERT_TRUE(SafeSave::Replace(Path("link.kvf"), "new"));
  EXPECT_TRUE(QFileInfo(Path("link.kvf")).isSymLink());
  EXPECT_EQ(FileContent(Path("real/plan.kvf")), "new");
}

TEST_F(SafeSaveTest, WhatIsNoFileOrHasNoFolderIsRefused) {
  ASSERT_TRUE(QDir().mkpath(Path("folder.kvf")));
  QString error;
  EXPECT_FALSE(SafeSave::Replace(Path("folder.kvf"), "x", &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_TRUE(QFileInfo(Path("folder.kvf")).isDir());
  EXPECT_FALSE(SafeSave::Append(Path("folder.kvf"), "x"));
  EXPECT_FALSE(SafeSave::Replace(Path("no/such/folder/x.kvf"), "x"));
  EXPECT_FALSE(SafeSave::Append(Path("no/such/folder/x.log"), "x"));
  EXPECT_FALSE(SafeSave::Replace(QString(), "x"));
}

TEST_F(SafeSaveTest, AFullFileSystemFailsTheSaveAndKeepsTheOldFile) {
  TSmallFileSystem disk(256);
  if (!disk.Mounted()) GTEST_SKIP() << "no right to mount a small file system here";
  const QByteArray old = Bytes(10 * 1024, 'a');
  const QByteArray fresh = Bytes(12 * 1024, 'k');
  // An old log that ends at a block's end, so nothing more fits in it.
  const QByteArray log = Bytes(8 * 1024, 'l');
  Put(disk.Path("plan.kvf"), old, kOwnerGroupRead);
  Put(disk.Path("big.kvf"), old, kOwnerGroupRead);
  Put(disk.Path("updates.log"), log, kOwnerGroupRead);
  // Room for a part of the new file, then for none of it.
  for (qint64 leave : {qint64(4096), qint64(0)}) {
    SCOPED_TRACE(leave);
    ASSERT_TRUE(disk.Fill(leave));
    QString error;
    EXPECT_FALSE(SafeSave::Replace(disk.Path("plan.kvf"), fresh, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(SafeSave::Replace(disk.Path("big.kvf"), Bytes(2 * 1024 * 1024, 'b'), nullptr,
                                   SafeSave::Attribute::ReadOnly));
    EXPECT_FALSE(SafeSave::Append(disk.Path("updates.log"), Bytes(leave + 100, 'm')));
    EXPECT_EQ(FileContent(disk.Path("plan.kvf")), old);
    EXPECT_EQ(FileContent(disk.Path("big.kvf")), old);
    EXPECT_EQ(FileContent(disk.Path("updates.log")), log);
    EXPECT_EQ(FolderEntries(disk.Path(".")), (QStringList{"big.kvf", "filler", "plan.kvf", "updates.log"}));
  }
  // With room again the same save goes through.
  QFile::remove(disk.Path("filler"));
  EXPECT_TRUE(SafeSave::Replace(disk.Path("plan.kvf"), fresh));
  EXPECT_EQ(FileContent(disk.Path("plan.kvf")), fresh);
}

#ifndef Q_OS_WIN
// A save killed just before its rename leaves its hidden temporary file
// beside the target; the next save in that folder removes it. A temporary
// file of a save that still runs (process 1 here), of another machine, or of
// a name this program does not make stays.
TEST_F(SafeSaveTest, TheNextSaveRemovesWhatAKilledSaveLeft) {
  const QString target = Path("plan.kvf");
  Put(target, "old", kOwnerGroupRead);
  const pid_t child = KilledSave(target);
  ASSERT_GT(child, 0);
  const QStringList left = QDir(dir_.path()).entryList({".plan.kvf.*"}, QDir::Files | QDir::Hidden);
  ASSERT_EQ(left.size(), 1) << "the killed save left its file";
  EXPECT_TRUE(left[0].contains("~" + QString::number(child) + "~")) << left[0].toStdString();

  const QString own = QString::number(QCoreApplication::applicationPid());
  const QString running = StaleTemporaryFiles::OwnerMark().replace("~" + own + "~", "~1~");
  const QStringList kept{".plan.kvf." + running + "r2d2", ".plan.kvf.corv~00000000~" + QString::number(child) + "~c3po",
                         ".plan.kvf.x1y2z3", "plan.kvf"};
  for (const QString& name : kept.mid(0, 3)) Put(Path(name), "other", kOwnerGroupRead);
  ASSERT_TRUE(SafeSave::Replace(Path("other.kvf"), "new"));
  QStringList now = QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden);
  now.removeAll("other.kvf");
  now.sort();
  QStringList expected = kept;
  expected.sort();
  EXPECT_EQ(now, expected);
  EXPECT_EQ(QFileInfo(target).size(), 3) << "the old file stayed whole";
}

// A temporary file is removed only when it is certainly this machine's and
// dead: a process of this process-number space that ended, or a save's file
// older than any save can take. A copy in another process-number space on a
// machine of this host name (a container, or a machine given this
// installation's host name) is mid-save as far as anyone here can tell, and
// so is a copy whose name was made before it carried its space; the undo
// copy of another space, and anything of another host name, stay whatever
// their age.
TEST_F(SafeSaveTest, OnlyTemporaryFilesThatAreCertainlyDeadAreRemoved) {
  // A boot of a month ago, so that every file here is of this boot: what an
  // earlier boot left is removed whatever its space, and is not the case.
  BootFacts::Facts facts = BootFacts::Current();
  facts.BootTime = QDateTime::currentDateTimeUtc().addDays(-30);
  BootFacts::Install(&facts);
  const std::unique_ptr<void, void (*)(void*)> restore(&facts, [](void*) { BootFacts::Install(nullptr); });
  const qint64 ended = EndedProcess();
  ASSERT_GT(ended, 0);
  constexpr qint64 kTwoDays = 2 * 24 * 60 * 60;
  const struct {
    const char* name;
    QString file;
    qint64 age;
    bool removed;
  } cases[] = {
      {"this space, ended", ".plan.kvf." + MarkOfProcess(ended) + "a1", 0, true},
      {"this space, running", ".plan.kvf." + MarkOfProcess(1) + "a2", 0, false},
      {"this space, running, two days old", ".plan.kvf." + MarkOfProcess(1) + "a3", kTwoDays, true},
      {"another space", ".plan.kvf." + MarkOfAnotherSpace(ended) + "a4", 0, false},
      {"another space, two days old", ".plan.kvf." + MarkOfAnotherSpace(ended) + "a5", kTwoDays, true},
      {"no space", ".plan.kvf." + MarkWithoutSpace(ended) + "a6", 0, false},
      {"no space, two days old", ".plan.kvf." + MarkWithoutSpace(ended) + "a7", kTwoDays, true},
      {"another host name, two days old", ".plan.kvf.corv~00000000~5ca1ab1e~" + QString::number(ended) + "~a8",
       kTwoDays, false},
      {"undo copy, this space, ended", "kv4" + MarkOfProcess(ended) + "Ab3dE9.tmp", 0, true},
      {"undo copy, another space, two days old", "kv4" + MarkOfAnotherSpace(ended) + "Zz9yX8.tmp", kTwoDays,
       false},
      {"undo copy, no space, ended", "kv4" + MarkWithoutSpace(ended) + "Qw3rty.tmp", 0, false},
  };
  for (const auto& c : cases) ASSERT_TRUE(PutWrittenAgo(Path(c.file), c.age)) << c.name;
  ASSERT_TRUE(SafeSave::Replace(Path("other.kvf"), "new"));
  for (const auto& c : cases) EXPECT_EQ(!QFile::exists(Path(c.file)), c.removed) << c.name;
}

// A file whose name is as long as the file system takes (in bytes of its
// UTF-8 form, with characters of one, three and four bytes) is saved: the
// temporary file's name is cut short to fit. One that a killed save of it
// left still carries its owner's mark and goes with the next save.
TEST_F(SafeSaveTest, ALongNameIsSavedAndWhatAKilledSaveOfItLeftIsKnown) {
  const QString face = QString::fromUcs4(U"\U0001F600");
  const QString names[] = {
      QString(75, QChar(0x8A08)) + ".kvf",  // 229 bytes
      QString(251, QLatin1Char('w')) + ".kvf",  // 255 bytes
      face.repeated(62) + "ab.kvf",  // 254 bytes
  };
  for (const QString& name : names) {
    SCOPED_TRACE(name.toUtf8().size());
    const QString target = Path(name);
    Put(target, "old", kOwnerGroupRead);
    QString error;
    ASSERT_TRUE(SafeSave::Replace(target, "new", &error)) << error.toStdString();
    EXPECT_EQ(FileContent(target), "new");
    EXPECT_EQ(FolderEntries(dir_.path()), QStringList{name});

    const pid_t child = KilledSave(target);
    ASSERT_GT(child, 0);
    QStringList left = FolderEntries(dir_.path());
    left.removeAll(name);
    ASSERT_EQ(left.size(), 1) << "the killed save left its file";
    EXPECT_LE(left[0].toUtf8().size(), 255);
    EXPECT_TRUE(left[0].contains("~" + QString::number(child) + "~")) << left[0].toStdString();
    ASSERT_TRUE(SafeSave::Replace(Path("other.kvf"), "new"));
    left = FolderEntries(dir_.path());
    left.sort();
    QStringList expected{name, "other.kvf"};
    expected.sort();
    EXPECT_EQ(left, expected);
    EXPECT_EQ(FileContent(target), "new") << "the old file stayed whole";
    QFile::remove(target);
    QFile::remove(Path("other.kvf"));
  }
}
#endif
