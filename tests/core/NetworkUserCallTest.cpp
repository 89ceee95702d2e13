// One call on a network user file: log on, log off, refresh, editing marks
// and who is editing, in a temporary folder with a fixed clock and user name.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "../common/Fifo.h"
#include "Clock.h"
#include "ModDates.h"
#include "ModNetworkUser.h"
#include "TextCodec.h"

namespace {

// The 30 seconds past the minute show that entries keep only the minute: a log-on at this time is
// read back as 12:00 (see the first test), and an entry made 3 minutes earlier comes back as
// 11:57:00.
const QDateTime conNow(QDate(2024, 3, 5), QTime(12, 0, 30));

// Builds an entry whose LastUpdate is minutesAgo minutes before conNow. For example, 25 * 60 gives
// 11:00:30 the day before, which is old enough to be dropped in
// StaleEntriesAreDroppedUnlessEditing.
TNetworkUser Entry(int number, const QString& name, qint64 minutesAgo, bool editing = false) {
  TNetworkUser user;
  user.EntryNo = number;
  user.UserName = name;
  user.Editing = editing;
  user.LastUpdate = DateTimeFromQt(conNow.addSecs(-60 * minutesAgo));
  return user;
}

class NetworkUserCall : public ::testing::Test {
 protected:
  // The user file is only named here, not created, so a test that writes nothing starts with no
  // file at all.
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    file_ = dir_.filePath("Rota.kvf.usr");
  }

  // NetworkUserFileLines gives the header, one scrambled line per entry and the end marker. Each
  // call replaces the whole file. An ASSERT failure here ends only this helper, not the calling
  // test.
  void Write(const std::vector<TNetworkUser>& users) { ASSERT_TRUE(TextCodec::WriteLines(file_, NetworkUserFileLines(users))); }

  // The entries of the file as written, in file order.
  std::vector<TNetworkUser> Read() const {
    QStringList lines;
    EXPECT_EQ(TextCodec::ReadLines(file_, lines), TextCodec::ReadResult::Ok);
    std::vector<TNetworkUser> users;
    // NetworkUserEntryLines leaves out the header and end marker, so only entry lines are decoded.
    for (const QString& line : NetworkUserEntryLines(lines)) {
      TNetworkUser user;
      EXPECT_TRUE(DecodeNetworkUserLine(line, user));
      users.push_back(user);
    }
    return users;
  }

  // Log-on cases pass own = -1. Refresh and editing cases pass the entry number the caller
  // believes it holds, which may be missing from the file.
  TNetworkUserCall Call(int mode, int own = -1, const QString& name = "jsmith") {
    TNetworkUserCall call;
    call.Mode = mode;
    call.FilePath = file_;
    call.UserName = name;
    call.OwnNumber = own;
    // Records each name the call asks about and gives answerYes_ as the answer. The tests show
    // that yes registers a new entry and no takes the existing one over.
    call.RegisterAsNewUser = [this](const QString& user) {
      asked_ << user;
      return answerYes_;
    };
    // The three parts are joined with "|" so a test can check the routine and the file path as a
    // prefix.
    call.InternalError = [this](const QString& routine, const QString& info1, const QString& info2) {
      internal_ << routine + "|" + info1 + "|" + info2;
    };
    return call;
  }

  QTemporaryDir dir_;
  QString file_;
  Clock::Fixed clock_{conNow};
  QStringList asked_, internal_;
  // Defaults to yes. Tests that expect a take-over set it to false before the call.
  bool answerYes_ = true;
};

}  // namespace

// No file exists, so the log-on writes exactly three lines: the header, the one new entry numbered
// 1, and the end marker.
TEST_F(NetworkUserCall, LogOnIntoNoFileCreatesTheFirstEntry) {
  TNetworkUserCall call = Call(conNUMLogOn);
  RunNetworkUserCall(call);
  EXPECT_EQ(call.Error, 0);
  EXPECT_TRUE(call.NewUserKey);
  EXPECT_EQ(call.UserKey, 1);

  QStringList lines;
  ASSERT_EQ(TextCodec::ReadLines(file_, lines), TextCodec::ReadResult::Ok);
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(lines[0], CommentMarker + "DO NOT MODIFY THIS FILE");
  EXPECT_EQ(lines[2], CommentMarker + EndMarker);
  const auto users = Read();
  ASSERT_EQ(users.size(), 1u);
  EXPECT_EQ(users[0].EntryNo, 1);
  EXPECT_EQ(users[0].UserName, "jsmith");
  EXPECT_FALSE(users[0].Editing);
  EXPECT_EQ(DateTimeToQt(users[0].LastUpdate), QDateTime(QDate(2024, 3, 5), QTime(12, 0)));  // to the minute
}

// The new number is one above the highest, whatever the file order. Once that would pass 99999,
// the lowest unused number is taken: {99999} gives 1 and {1, 2, 4, 99999} gives 3.
TEST_F(NetworkUserCall, NewNumberIsOneAboveTheHighestWhileItFitsFiveDigits) {
  struct Case {
    std::vector<int> numbers;
    int expected;
  } cases[] = {
      {{3, 7}, 8},
      {{7, 3}, 8},
      {{99998}, 99999},
      {{99999}, 1},
      {{1, 2, 4, 99999}, 3},
  };
  // Write replaces the file on each round, so no case sees the entries of the one before.
  for (const Case& c : cases) {
    std::vector<TNetworkUser> users;
    for (int n : c.numbers) users.push_back(Entry(n, QString("u%1").arg(n), 1));
    Write(users);
    TNetworkUserCall call = Call(conNUMLogOn);
    RunNetworkUserCall(call);
    EXPECT_EQ(call.UserKey, c.expected);
    const auto after = Read();
    // The new entry is appended after the existing ones, in file order.
    ASSERT_EQ(after.size(), c.numbers.size() + 1);
    EXPECT_EQ(after.back().EntryNo, c.expected);
  }
}

// Entry 3 has the same name, is two hours old and is editing. Answering no takes it over: the key
// becomes 3, the editing mark is kept, the call goes on as a refresh, and the entry's time moves
// to 12:00.
TEST_F(NetworkUserCall, SameNameOnAPlannerFileAsksAndNoTakesTheEntryOver) {
  Write({Entry(3, "jsmith", 2 * 60, true), Entry(7, "other", 1)});
  answerYes_ = false;
  TNetworkUserCall call = Call(conNUMLogOn);
  RunNetworkUserCall(call);
  EXPECT_EQ(asked_, QStringList{"jsmith"});
  EXPECT_TRUE(call.TookOver);
  EXPECT_TRUE(call.TakenOverEditing);
  EXPECT_EQ(call.UserKey, 3);
  EXPECT_EQ(call.ModeInForce, conNUMRefresh);
  const auto users = Read();
  ASSERT_EQ(users.size(), 2u);
  EXPECT_EQ(users[0].EntryNo, 3);
  EXPECT_TRUE(users[0].Editing);
  EXPECT_EQ(DateTimeToQt(users[0].LastUpdate), QDateTime(QDate(2024, 3, 5), QTime(12, 0)));  // refreshed
}

// Answering yes keeps entry 3 and appends a new one, numbered 8, one above the highest (7).
TEST_F(NetworkUserCall, SameNameOnAPlannerFileYesRegistersANewEntry) {
  Write({Entry(3, "jsmith", 5), Entry(7, "other", 1)});
  TNetworkUserCall call = Call(conNUMLogOn);
  RunNetworkUserCall(call);
  EXPECT_EQ(asked_, QStringList{"jsmith"});
  EXPECT_FALSE(call.TookOver);
  EXPECT_EQ(call.UserKey, 8);
  const auto users = Read();
  ASSERT_EQ(users.size(), 3u);
  EXPECT_EQ(users[2].EntryNo, 8);
  EXPECT_EQ(users[2].UserName, "jsmith");
}

// Of three entries with the same name, only 4 is editing, and the take-over picks it over the
// earlier entry 2.
TEST_F(NetworkUserCall, SameNamePrefersAnEditingEntry) {
  Write({Entry(2, "jsmith", 5), Entry(4, "jsmith", 5, true), Entry(6, "jsmith", 5)});
  answerYes_ = false;
  TNetworkUserCall call = Call(conNUMLogOn);
  RunNetworkUserCall(call);
  EXPECT_EQ(call.UserKey, 4);
}

// With ProgramFile set, a same-name entry is taken over without calling RegisterAsNewUser.
TEST_F(NetworkUserCall, ProgramFileTakesTheSameNameOverWithoutAsking) {
  Write({Entry(5, "jsmith", 30)});
  TNetworkUserCall call = Call(conNUMLogOn);
  call.ProgramFile = true;
  RunNetworkUserCall(call);
  EXPECT_TRUE(asked_.isEmpty());
  EXPECT_TRUE(call.TookOver);
  EXPECT_EQ(call.UserKey, 5);
  ASSERT_EQ(Read().size(), 1u);
}

// "Unknown" is not matched against the existing entry, so no question is asked and the new entry
// gets 6.
TEST_F(NetworkUserCall, UnknownUserNameIsNeverTakenOver) {
  Write({Entry(5, "Unknown", 30)});
  TNetworkUserCall call = Call(conNUMLogOn, -1, "Unknown");
  RunNetworkUserCall(call);
  EXPECT_TRUE(asked_.isEmpty());
  EXPECT_EQ(call.UserKey, 6);
}

// Entries 25 hours old are dropped and entries 24.5 hours old are kept, so the age limit lies
// between the two. Editing entries stay even after 30 days. The own entry 4 is refreshed in place.
TEST_F(NetworkUserCall, StaleEntriesAreDroppedUnlessEditing) {
  Write({Entry(1, "old", 25 * 60), Entry(2, "recent", 24 * 60 + 30), Entry(3, "editor", 30 * 24 * 60, true),
         Entry(4, "me", 1)});
  TNetworkUserCall call = Call(conNUMRefresh, 4, "me");
  RunNetworkUserCall(call);
  ASSERT_EQ(call.Error, 0);
  const auto users = Read();
  ASSERT_EQ(users.size(), 3u);
  EXPECT_EQ(users[0].UserName, "recent");
  EXPECT_EQ(users[1].UserName, "editor");
  EXPECT_EQ(users[2].UserName, "me");
  EXPECT_FALSE(call.NewUserKey);
}

// The 25-hour-old entry is dropped before names are matched, so nothing is offered. The file is
// then empty, and the new entry is 1, not 10.
TEST_F(NetworkUserCall, AStaleSameNameEntryIsNotOfferedForTakeOver) {
  Write({Entry(9, "jsmith", 25 * 60)});
  TNetworkUserCall call = Call(conNUMLogOn);
  RunNetworkUserCall(call);
  EXPECT_TRUE(asked_.isEmpty());
  EXPECT_FALSE(call.TookOver);
  EXPECT_EQ(call.UserKey, 1);
  const auto users = Read();
  ASSERT_EQ(users.size(), 1u);
  EXPECT_EQ(users[0].EntryNo, 1);
}

// Own number 12 is not in the file, so a new entry is added with the next number, 4. Start editing
// always marks it and stop editing never does. Refresh marks it only when the planner is
// updateable.
TEST_F(NetworkUserCall, LostEntryIsAddedAgainAsTheModeOrTheLockSays) {
  struct Case {
    int mode;
    bool updateable;
    bool editing;
  } cases[] = {
      {conNUMRefresh, false, false},
      {conNUMRefresh, true, true},
      {conNUMStartEditing, false, true},
      {conNUMStopEditing, true, false},
  };
  for (const Case& c : cases) {
    Write({Entry(3, "other", 1)});
    TNetworkUserCall call = Call(c.mode, 12);
    call.PlannerUpdateable = c.updateable;
    RunNetworkUserCall(call);
    EXPECT_TRUE(call.NewUserKey);
    EXPECT_EQ(call.UserKey, 4);
    const auto users = Read();
    ASSERT_EQ(users.size(), 2u);
    EXPECT_EQ(users[1].EntryNo, 4);
    EXPECT_EQ(users[1].Editing, c.editing) << c.mode;
  }
}

// Entry 3 is already editing when entry 5 starts editing, and its line is left as it was. Its
// time, 11:57:30 when written, reads back as 11:57:00 because only the minute is kept.
TEST_F(NetworkUserCall, EditingMarksAndLogOffChangeOnlyTheOwnEntry) {
  Write({Entry(3, "other", 3, true), Entry(5, "jsmith", 3)});
  TNetworkUserCall start = Call(conNUMStartEditing, 5);
  RunNetworkUserCall(start);
  auto users = Read();
  ASSERT_EQ(users.size(), 2u);
  EXPECT_TRUE(users[0].Editing);
  EXPECT_EQ(DateTimeToQt(users[0].LastUpdate), conNow.addSecs(-180).addSecs(-30));
  EXPECT_TRUE(users[1].Editing);
  // EditingUser is taken from the file as read, before entry 5 is marked, so it names "other".
  EXPECT_EQ(start.EditingUser, "other");  // read before the change

  TNetworkUserCall stop = Call(conNUMStopEditing, 5);
  RunNetworkUserCall(stop);
  users = Read();
  EXPECT_FALSE(users[1].Editing);

  TNetworkUserCall off = Call(conNUMLogOff, 5);
  RunNetworkUserCall(off);
  users = Read();
  ASSERT_EQ(users.size(), 1u);
  EXPECT_EQ(users[0].EntryNo, 3);

  // Log off once more: the entry is gone, the file is written without it.
  TNetworkUserCall again = Call(conNUMLogOff, 5);
  // Entry 5 is already gone. The log-off still ends without error, and the file keeps its one
  // entry.
  RunNetworkUserCall(again);
  EXPECT_EQ(again.Error, 0);
  EXPECT_EQ(Read().size(), 1u);
}

// Entries 1 and 3 are both editing, and 3 is 30 hours old. The answer is "second", the last
// editing entry in file order, even though it is past the age limit.
TEST_F(NetworkUserCall, WhoIsEditingNamesTheLastEditorAndWritesNothing) {
  Write({Entry(1, "first", 3, true), Entry(2, "plain", 3), Entry(3, "second", 30 * 60, true),
         Entry(4, "stale", 30 * 60)});
  QFile before(file_);
  ASSERT_TRUE(before.open(QIODevice::ReadOnly));
  const QByteArray bytes = before.readAll();
  before.close();

  TNetworkUserCall call = Call(conNUMWhoIsEditing);
  RunNetworkUserCall(call);
  EXPECT_EQ(call.EditingUser, "second");
  QFile after(file_);
  ASSERT_TRUE(after.open(QIODevice::ReadOnly));
  // Who-is-editing only reads: the file's bytes are the same before and after.
  EXPECT_EQ(after.readAll(), bytes);

  // With no file there is nothing to read. The answer is empty and no file is created.
  TNetworkUserCall none = Call(conNUMWhoIsEditing);
  none.FilePath = dir_.filePath("none.usr");
  RunNetworkUserCall(none);
  EXPECT_EQ(none.EditingUser, "");
  EXPECT_FALSE(QFile::exists(none.FilePath));
}

TEST_F(NetworkUserCall, AMalformedLineIsSkippedAndLogged) {
  // The junk line goes in at index 2, between the entries for "before" and "jsmith".
  QStringList lines = NetworkUserFileLines({Entry(3, "before", 2), Entry(5, "jsmith", 2), Entry(7, "after", 2, true)});
  lines.insert(2, "not an entry at all");
  ASSERT_TRUE(TextCodec::WriteLines(file_, lines));

  TNetworkUserCall call = Call(conNUMStartEditing, 5);
  RunNetworkUserCall(call);
  // The damaged line causes no error. It is reported once through InternalError, naming the
  // routine and the file, and left out when the file is written again.
  EXPECT_EQ(call.Error, 0);
  ASSERT_EQ(internal_.size(), 1);
  EXPECT_TRUE(internal_[0].startsWith("UpdateNetworkUserFile|" + file_ + "|")) << internal_[0].toStdString();
  EXPECT_EQ(call.EditingUser, "after");
  const auto users = Read();
  ASSERT_EQ(users.size(), 3u);
  EXPECT_EQ(users[0].UserName, "before");
  EXPECT_EQ(users[1].UserName, "jsmith");
  EXPECT_TRUE(users[1].Editing);
  EXPECT_EQ(users[2].UserName, "after");

  // Another copy still logs on, and its number does not collide.
  TNetworkUserCall other = Call(conNUMLogOn, -1, "newcomer");
  // The remaining entries are 3, 5 and 7, so the newcomer gets 8.
  RunNetworkUserCall(other);
  EXPECT_EQ(other.UserKey, 8);
}

TEST_F(NetworkUserCall, NameIsStoredCutToThirtyCharacters) {
  // A 35-character name is stored as its first 30 characters.
  const QString name(35, u'n');
  TNetworkUserCall call = Call(conNUMLogOn, -1, name);
  RunNetworkUserCall(call);
  const auto users = Read();
  ASSERT_EQ(users.size(), 1u);
  EXPECT_EQ(users[0].UserName, name.left(30));
}

TEST_F(NetworkUserCall, UnreadableOrUnwritableFileGivesItsErrorAndKeepsTheFile) {
  // A folder in place of the file cannot be read.
  TNetworkUserCall unreadable = Call(conNUMLogOn);
  unreadable.FilePath = dir_.path();
  RunNetworkUserCall(unreadable);
  EXPECT_EQ(unreadable.Error, 9);

  // A file in a folder that does not exist cannot be written.
  TNetworkUserCall unwritable = Call(conNUMLogOn);
  unwritable.FilePath = dir_.filePath("missing/Rota.kvf.usr");
  RunNetworkUserCall(unwritable);
  EXPECT_EQ(unwritable.Error, 10);
}

// A user file that is a FIFO (its read would wait for a writer for ever) or
// far larger than any real one (junk) is refused unread, with error 9, and
// left as it is.
TEST_F(NetworkUserCall, FifoOrOversizedUserFileIsRefusedUnread) {
  const QString fifo = dir_.filePath("Fifo.kvf.usr");
  ASSERT_TRUE(MakeFifo(fifo));
  const QString large = dir_.filePath("Large.kvf.usr");
  // The file is one byte over kSideFileLimit and starts with a valid header, so it is refused by
  // its size alone.
  ASSERT_TRUE(MakeLargeFile(large, TextCodec::Encode(CommentMarker + "DO NOT MODIFY THIS FILE\r\n"),
                            TextCodec::kSideFileLimit + 1));
  for (const QString& path : {fifo, large}) {
    for (const int mode : {conNUMLogOn, conNUMRefresh, conNUMWhoIsEditing}) {
      SCOPED_TRACE(path.toStdString() + " mode " + std::to_string(mode));
      TNetworkUserCall call = Call(mode, 3);
      call.FilePath = path;
      RunBesideFifo(fifo, [&] { RunNetworkUserCall(call); });
      EXPECT_EQ(call.Error, 9);
      // The size check after each call shows that the refused file was not rewritten in any mode.
      EXPECT_EQ(QFileInfo(large).size(), TextCodec::kSideFileLimit + 1);
    }
  }
}

// The user file swapped between a FIFO and a regular file while it is read
// again and again: each read takes the entries or is refused with error 9,
// and none waits on the FIFO it happened to open.
TEST_F(NetworkUserCall, UserFileTurningIntoAFifoWhileItIsReadNeverHangs) {
  // The file holds a single editing entry for "ann".
  const TFifoSwapper swapper(
      file_, TextCodec::Encode(TextCodec::JoinLines(NetworkUserFileLines({Entry(3, "ann", 1, true)}))));
  ASSERT_TRUE(swapper.Ready());
  // Each of the 300 rounds runs one who-is-editing call while the swapper changes the file.
  RaceBesideFifo(swapper, 300, [&](int) {
    TNetworkUserCall call = Call(conNUMWhoIsEditing);
    RunNetworkUserCall(call);
    // Read: the editing user is named; refused: error 9.
    EXPECT_EQ(call.Error == 0 ? call.EditingUser : QString::number(call.Error), call.Error == 0 ? "ann" : "9");
  });
}
