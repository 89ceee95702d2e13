// Processing an update file: the questions, the per-user markers, the setup
// program that is started (through a recording launcher) and the update log.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <map>

#include "../common/Fifo.h"
#include "../common/FullDisk.h"
#include "Clock.h"
#include "ModDates.h"
#include "ModUpdate.h"
#include "TextCodec.h"

namespace {

// One message shown to the user: its code and first info text, which the tests check (for code 911
// that text is the setup program's full path).
struct TMessage {
  int code;
  QString info1;
};

// Launcher that records each start as the program, a space and the space-joined arguments, so a
// start shows up as a single string such as "<path> /S"; `succeeds` lets a test make the start
// fail.
class TRecordingLauncher final : public TSetupLauncher {
 public:
  bool Start(const QString& program, const QStringList& arguments) override {
    started << program + " " + arguments.join(' ');
    return succeeds;
  }
  QStringList started;
  bool succeeds = true;
};

// In-memory host: it keeps the per-user markers, the last-update date, the update number and the
// planner to reopen in plain fields, and records every error it is given, so tests can inspect all
// of them.
class TFakeHost final : public TUpdateHost {
 public:
  bool ProgramIsOnNetwork() override { return programOnNetwork; }
  QString ComputerName() override { return computer; }
  QString UserName() override { return user; }
  // A number counts as done once it is a key in `done`; SetUpdateDone only ever adds keys, and
  // tests clear the map to make updates pending again.
  bool UpdateDone(int number) override { return done.count(number) > 0; }
  void SetUpdateDone(int number) override { done[number] = true; }
  TDateTime LastUpdate() override { return lastUpdate; }
  void SetUpdateNumber(int number) override { updateNumber = number; }
  void SetUpdatedPlannerToOpen(const QString& path) override { plannerToOpen = path; }
  // Codes below 1 are internal errors, kept as "routine|info1|info2" and answered with 0; any
  // other code is a message shown to the user, and only the question 911 returns `answer`, while
  // every other message returns 1.
  int Error(int code, const QString& routine, const QString& info1, const QString& info2, const QString&) override {
    if (code < 1) {
      internal << routine + "|" + info1 + "|" + info2;
      return 0;
    }
    messages.push_back({code, info1});
    // Every message shown to the user must come from ReadKVKFileOK itself.
    EXPECT_EQ(routine, "ReadKVKFileOK");
    return code == 911 ? answer : 1;
  }
  TSetupLauncher& Launcher() override { return launcher; }

  bool programOnNetwork = false;
  QString computer = "PC1", user = "jsmith";
  std::map<int, bool> done;
  TDateTime lastUpdate = 0;
  // -1 means SetUpdateNumber was never called, which the refusal test relies on.
  int updateNumber = -1;
  QString plannerToOpen;
  std::vector<TMessage> messages;
  QStringList internal;
  // With this default the first test sees the setup started; the refusal test sets it to 7.
  int answer = 6;
  TRecordingLauncher launcher;
};

// The log head writes this moment as "5 Mar 2024, 09:07", so the seconds are dropped.
const QDateTime conNow(QDate(2024, 3, 5), QTime(9, 7, 45));

class UpdateCheck : public ::testing::Test {
 protected:
  // The last update is set to 1 Jan 2024 so that the February and March updates the tests write
  // are later and still pending.
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    kvk_ = dir_.filePath("corvbase.kvk");
    setupDir_ = dir_.filePath("setup");
    ASSERT_TRUE(QDir().mkpath(setupDir_));
    host_.lastUpdate = DateToDateTime(QDate(2024, 1, 1));
  }

  // Writes the update file; each entry is a date and a RunSetup folder (may be empty).
  void WriteUpdates(const std::vector<std::pair<QString, QString>>& updates, const std::vector<int>& numbers = {}) {
    QStringList lines;
    for (size_t i = 0; i < updates.size(); ++i) {
      // Without `numbers` the sections are numbered 0, 1, 2...; `numbers` lets a test leave gaps,
      // and the format pads to six digits, so 3 becomes [Update000003].
      const int n = numbers.empty() ? static_cast<int>(i) : numbers[i];
      lines << QStringLiteral("[Update%1]").arg(n, 6, 10, QLatin1Char('0'));
      lines << "Date=" + updates[i].first;
      // An empty folder leaves RunSetup out, so that update has no setup program.
      if (!updates[i].second.isEmpty()) lines << "RunSetup=" + updates[i].second;
    }
    ASSERT_TRUE(TextCodec::WriteLines(kvk_, lines));
  }

  // The default permissions give the owner read, write and execute and others only read and
  // execute, the form the tests treat as startable.
  QString MakeSetup(const QString& name, QFile::Permissions perms = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                                     QFile::ReadOther | QFile::ExeOther) {
    const QString path = QDir(setupDir_).filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n");
    f.close();
    EXPECT_TRUE(QFile::setPermissions(path, perms));
    return path;
  }

  // A missing or unopenable log gives empty bytes, so tests can compare without checking whether
  // the file exists first.
  QByteArray LogBytes() const {
    QFile f(kvk_ + ".log");
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
  }

  QTemporaryDir dir_;
  QString kvk_, setupDir_;
  TFakeHost host_;
  Clock::Fixed clock_{conNow};
};

// Each log block opens with CRLF, then the date, computer and user lines and the heading line; the
// line for the outcome follows.
const QByteArray conBlockHead = "\r\nDate: 5 Mar 2024, 09:07\r\nComputer: PC1\r\nUser: jsmith\r\nUpdates made:\r\n";

}  // namespace

// Both updates are pending, but the question is asked once; the later one (1) is marked, the
// earlier (0) becomes the update number, and the false result tells the caller to end the program.
TEST_F(UpdateCheck, TwoPendingUpdatesAskOnceAndStartTheSetupProgram) {
  const QString setup = MakeSetup("kv4setup.exe");
  WriteUpdates({{"20240201", setupDir_}, {"20240301", setupDir_}});
  EXPECT_FALSE(ReadKVKFileOK(kvk_, "/srv/plans/Rota.kvf", host_));

  ASSERT_EQ(host_.messages.size(), 1u);
  EXPECT_EQ(host_.messages[0].code, 911);
  EXPECT_EQ(QDir::fromNativeSeparators(host_.messages[0].info1), setup);  // the full path is shown
  EXPECT_EQ(host_.launcher.started, QStringList{QDir::toNativeSeparators(setup) + " /S"});
  EXPECT_FALSE(host_.UpdateDone(0));
  EXPECT_TRUE(host_.UpdateDone(1));
  EXPECT_EQ(host_.updateNumber, 0);
  EXPECT_EQ(host_.plannerToOpen, "/srv/plans/Rota.kvf");
  EXPECT_EQ(LogBytes(), conBlockHead + "Corvalen program is being updated.\r\n");
}

// Both dates fall on or before 2 Mar, so both updates are marked without a question, no start and
// no log.
TEST_F(UpdateCheck, UpdatesNotAfterTheLastUpdateAreMarkedSilently) {
  MakeSetup("kv4setup.exe");
  WriteUpdates({{"20240201", setupDir_}, {"20240301", setupDir_}});
  host_.lastUpdate = DateToDateTime(QDate(2024, 3, 2));
  EXPECT_TRUE(ReadKVKFileOK(kvk_, "", host_));
  EXPECT_TRUE(host_.messages.empty());
  EXPECT_TRUE(host_.UpdateDone(0));
  EXPECT_TRUE(host_.UpdateDone(1));
  EXPECT_TRUE(host_.launcher.started.isEmpty());
  EXPECT_FALSE(QFile::exists(kvk_ + ".log"));
}

TEST_F(UpdateCheck, ProgramOnTheNetworkNeverActsOnOrMarksSetupUpdates) {
  MakeSetup("setup.exe");
  WriteUpdates({{"20240201", setupDir_}, {"20240202", ""}});
  host_.programOnNetwork = true;
  EXPECT_TRUE(ReadKVKFileOK(kvk_, "", host_));
  EXPECT_TRUE(host_.messages.empty());
  EXPECT_FALSE(host_.UpdateDone(0));
  EXPECT_FALSE(host_.UpdateDone(1));  // without a setup folder an update is never marked either
  EXPECT_FALSE(QFile::exists(kvk_ + ".log"));
}

// Section 2 is absent, so update 3 stays unmarked although its date is before the last update.
TEST_F(UpdateCheck, ReadingStopsAtTheFirstMissingSection) {
  WriteUpdates({{"20240201", setupDir_}, {"20240202", setupDir_}, {"20240204", setupDir_}}, {0, 1, 3});
  host_.lastUpdate = DateToDateTime(QDate(2024, 6, 1));
  EXPECT_TRUE(ReadKVKFileOK(kvk_, "", host_));
  EXPECT_TRUE(host_.UpdateDone(0));
  EXPECT_TRUE(host_.UpdateDone(1));
  EXPECT_FALSE(host_.UpdateDone(3));
}

TEST_F(UpdateCheck, ProcessedUpdatesAreSkippedEvenWithoutTheirSection) {
  // Section 1 has an empty date; because update 1 is already marked it is skipped, and reading
  // goes on to update 2.
  WriteUpdates({{"20240201", setupDir_}, {"", ""}, {"20240203", setupDir_}});
  host_.lastUpdate = DateToDateTime(QDate(2024, 6, 1));
  host_.SetUpdateDone(1);
  EXPECT_TRUE(ReadKVKFileOK(kvk_, "", host_));
  EXPECT_TRUE(host_.UpdateDone(2));
}

// A missing setup program gives message 23 and leaves the update unmarked, so the next run asks
// again and appends a second identical block.
TEST_F(UpdateCheck, MissingSetupProgramIsReportedLoggedAndAskedAgain) {
  WriteUpdates({{"20240201", setupDir_}});
  for (int run = 1; run <= 2; ++run) {
    EXPECT_TRUE(ReadKVKFileOK(kvk_, "", host_));
    ASSERT_EQ(host_.messages.size(), static_cast<size_t>(run));
    EXPECT_EQ(host_.messages.back().code, 23);
    EXPECT_FALSE(host_.UpdateDone(0));
  }
  const QByteArray block = conBlockHead + "Corvalen program update could not be carried out.\r\n";
  EXPECT_EQ(LogBytes(), block + block);
  EXPECT_TRUE(host_.launcher.started.isEmpty());
}

// After the refusal the later update is still marked, but no update number is set and nothing is
// started.
TEST_F(UpdateCheck, RefusalIsLoggedAndEndsActingForThisCall) {
  MakeSetup("setup.exe");
  WriteUpdates({{"20240201", setupDir_}, {"20240301", setupDir_}});
  host_.answer = 7;
  EXPECT_TRUE(ReadKVKFileOK(kvk_, "", host_));
  EXPECT_EQ(host_.messages.size(), 1u);
  EXPECT_FALSE(host_.UpdateDone(0));
  EXPECT_TRUE(host_.UpdateDone(1));
  EXPECT_EQ(host_.updateNumber, -1);
  EXPECT_TRUE(host_.launcher.started.isEmpty());
  EXPECT_EQ(LogBytes(), conBlockHead + "Corvalen program update refused.\r\n");
}

TEST_F(UpdateCheck, LogIsAppendedAfterWhatOthersWrote) {
  WriteUpdates({{"20240201", setupDir_}});
  // The earlier text ends without a line break, so one CRLF is added before the new block, whose
  // own leading CRLF follows it.
  const QByteArray earlier = "\r\nDate: 1 Mar 2024, 08:00\r\nComputer: PC9\r\nUser: other\r\nUpdates made:\r\nlast line without break";
  QFile log(kvk_ + ".log");
  ASSERT_TRUE(log.open(QIODevice::WriteOnly));
  log.write(earlier);
  log.close();
  // Empty computer and user names are logged as "<Unknown>".
  host_.computer.clear();
  host_.user.clear();
  EXPECT_TRUE(ReadKVKFileOK(kvk_, "", host_));
  EXPECT_EQ(LogBytes(), earlier + "\r\n\r\nDate: 5 Mar 2024, 09:07\r\nComputer: <Unknown>\r\nUser: <Unknown>\r\nUpdates made:\r\n"
                                  "Corvalen program update could not be carried out.\r\n");
}

// With writing room for only 40 bytes the block cannot be appended whole, and the earlier bytes
// are left exactly as they were.
TEST_F(UpdateCheck, ALogBlockThatDoesNotFitIsAnInternalErrorAndLeavesTheLogWhole) {
  WriteUpdates({{"20240201", setupDir_}});
  const QByteArray earlier = "\r\nDate: 1 Mar 2024, 08:00\r\nComputer: PC9\r\nUser: other\r\nUpdates made:\r\n";
  QFile log(kvk_ + ".log");
  ASSERT_TRUE(log.open(QIODevice::WriteOnly));
  log.write(earlier);
  log.close();
  {
    TRoomLimit full(40);  // a part of the block
    EXPECT_TRUE(ReadKVKFileOK(kvk_, "", host_));
  }
  EXPECT_EQ(host_.internal.size(), 2);  // the missing setup program and the log
  EXPECT_EQ(LogBytes(), earlier);
}

// Each case is refused with message 23 and one internal error, and the update stays unmarked; all
// three cases write the same kv4setup.exe, overwriting the previous one.
TEST_F(UpdateCheck, OnlyASafeSetupProgramByAnAbsolutePathIsStarted) {
  struct Case {
    const char* what;
    QString runSetup;
    QFile::Permissions perms;
  } cases[] = {
      {"writable by others", setupDir_,
       QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::WriteOther | QFile::ExeOther},
      {"not executable", setupDir_, QFile::ReadOwner | QFile::WriteOwner},
      {"relative folder", "setup", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner},
  };
  for (const Case& c : cases) {
    MakeSetup("kv4setup.exe", c.perms);
    MakeSetup("setup.exe");  // a safe fallback is not taken in place of the refused one
    WriteUpdates({{"20240201", c.runSetup}});
    host_.messages.clear();
    host_.internal.clear();
    EXPECT_TRUE(ReadKVKFileOK(kvk_, "", host_)) << c.what;
    ASSERT_EQ(host_.messages.size(), 1u) << c.what;
    EXPECT_EQ(host_.messages[0].code, 23) << c.what;
    EXPECT_EQ(host_.internal.size(), 1) << c.what;
    EXPECT_TRUE(host_.launcher.started.isEmpty()) << c.what;
    EXPECT_FALSE(host_.UpdateDone(0));
  }
}

// The lookup prefers kv4setup.exe, then setup.exe, then setup; each newly written name takes over,
// and an empty folder gives an empty path.
TEST_F(UpdateCheck, SetupFallsBackToTheOtherNames) {
  EXPECT_EQ(FindSetupProgram(setupDir_), "");
  const QString plain = MakeSetup("setup");
  EXPECT_EQ(QDir::fromNativeSeparators(FindSetupProgram(setupDir_)), plain);
  const QString exe = MakeSetup("setup.exe");
  EXPECT_EQ(QDir::fromNativeSeparators(FindSetupProgram(setupDir_)), exe);
  const QString kv4 = MakeSetup("kv4setup.exe");
  EXPECT_EQ(QDir::fromNativeSeparators(FindSetupProgram(setupDir_)), kv4);
  ASSERT_TRUE(QDir(setupDir_).mkdir("folder"));
  EXPECT_EQ(FindSetupProgram(QDir(setupDir_).filePath("folder")), "");
}

// A start that fails is an internal error: the update stays unmarked, the call returns true and
// the log records that the update could not be carried out.
TEST_F(UpdateCheck, SetupThatDoesNotStartKeepsTheProgramRunning) {
  MakeSetup("kv4setup.exe");
  WriteUpdates({{"20240201", setupDir_}});
  host_.launcher.succeeds = false;
  EXPECT_TRUE(ReadKVKFileOK(kvk_, "", host_));
  EXPECT_EQ(host_.launcher.started.size(), 1);
  EXPECT_EQ(host_.internal.size(), 1);
  EXPECT_FALSE(host_.UpdateDone(0));
  EXPECT_EQ(LogBytes(), conBlockHead + "Corvalen program update could not be carried out.\r\n");
}

// A missing update file is no error at all, while one that cannot be read is a single internal
// error.
TEST_F(UpdateCheck, MissingOrUnreadableUpdateFileChangesNothing) {
  EXPECT_TRUE(ReadKVKFileOK(kvk_, "", host_));
  EXPECT_TRUE(host_.internal.isEmpty());
  EXPECT_TRUE(ReadKVKFileOK(dir_.path(), "", host_));  // a folder: cannot be read
  EXPECT_EQ(host_.internal.size(), 1);
  EXPECT_TRUE(host_.messages.empty());
  EXPECT_TRUE(host_.done.empty());
}

TEST_F(UpdateCheck, UnwritableLogIsAnInternalErrorOnly) {
  WriteUpdates({{"20240201", setupDir_}});
  ASSERT_TRUE(QDir().mkpath(kvk_ + ".log"));  // a folder where the log should be
  EXPECT_TRUE(ReadKVKFileOK(kvk_, "", host_));
  EXPECT_EQ(host_.messages.size(), 1u);
  EXPECT_EQ(host_.internal.size(), 2);  // the missing setup program and the log
}

// An update file that is a FIFO (its read would wait for a writer for ever),
// a device or far larger than any real one is refused unread: an internal
// error naming it, nothing asked or marked. So is an update log that is a
// FIFO, which the block would be appended to.
TEST_F(UpdateCheck, FifoOrOversizedUpdateFileOrLogIsRefusedUnread) {
  const QString fifo = dir_.filePath("fifo");
  ASSERT_TRUE(MakeFifo(fifo));
  const QString large = dir_.filePath("large.kvk");
  // The file opens with a valid section and is padded to one byte past kSideFileLimit, so only its
  // size is refused.
  ASSERT_TRUE(MakeLargeFile(large, "[Update000000]\r\nDate=20240201\r\nRunSetup=" + setupDir_.toLocal8Bit() + "\r\n",
                            TextCodec::kSideFileLimit + 1));
  for (const QString& path : {fifo, QStringLiteral("/dev/zero"), large}) {
    SCOPED_TRACE(path.toStdString());
    host_.internal.clear();
    EXPECT_TRUE(RunBesideFifo(fifo, [&] { return ReadKVKFileOK(path, "", host_); }));
    ASSERT_EQ(host_.internal.size(), 1);
    // The internal error names the routine first and then the refused path.
    EXPECT_TRUE(host_.internal[0].startsWith("ReadKVKFileOK|" + path + "|")) << host_.internal[0].toStdString();
    EXPECT_TRUE(host_.messages.empty());
    EXPECT_TRUE(host_.done.empty());
  }

  // The log beside the update file is a FIFO.
  WriteUpdates({{"20240201", setupDir_}});
  ASSERT_TRUE(MakeFifo(kvk_ + ".log"));
  host_.internal.clear();
  EXPECT_TRUE(RunBesideFifo(kvk_ + ".log", [&] { return ReadKVKFileOK(kvk_, "", host_); }));
  ASSERT_EQ(host_.internal.size(), 2);  // the missing setup program and the log
  // The second internal error is the log's, and it says the log is not a regular file.
  EXPECT_TRUE(host_.internal[1].contains("not a regular file")) << host_.internal[1].toStdString();
}

// The update file, and the log that a processed update is appended to (its
// setup program is missing), each swapped between a FIFO and a regular file
// while the update check runs again and again: none of the checks waits on
// a FIFO it happened to open.
TEST_F(UpdateCheck, UpdateFileOrLogTurningIntoAFifoNeverHangs) {
  WriteUpdates({{"20240201", setupDir_}});
  QFile written(kvk_);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  // The written bytes are kept so that the swapper can put them back as the update file's content.
  const QByteArray updates = written.readAll();
  written.close();
  for (const QString& swapped : {kvk_, kvk_ + ".log"}) {
    SCOPED_TRACE(swapped.toStdString());
    QFile::remove(kvk_);
    const TFifoSwapper swapper(swapped, swapped == kvk_ ? updates : QByteArray("Updates made:\r\n"));
    ASSERT_TRUE(swapper.Ready());
    // The update file was removed above, so when the log is the path being swapped, the update
    // file must be written again.
    if (swapped != kvk_) WriteUpdates({{"20240201", setupDir_}});
    // The markers are cleared each round so that the update stays pending and every round reaches
    // the log.
    RaceBesideFifo(swapper, 150, [&](int) {
      host_.done.clear();
      EXPECT_TRUE(ReadKVKFileOK(kvk_, "", host_));
    });
  }
}
