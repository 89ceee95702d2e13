// UpdateNetworkUserFile as the program calls it: the program object's
// message routine and entry number, the planner's entry number and lock, the
// login name, and the main window's hooks.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <memory>

#include "../common/MessageRecorder.h"
#include "Clock.h"
#include "ModDates.h"
#include "ModFileAbort.h"
#include "ModFiles.h"
#include "ModNetworkUser.h"
#include "ModPlanner.h"
#include "ModProg.h"
#include "NetworkPaths.h"
#include "TextCodec.h"
#include "UserInfo.h"

namespace {

// Supplies the login and computer names through UserInfo::Install. The login is a field so a test
// can clear or change it before a call.
class TNames final : public UserInfo::Service {
 public:
  QString LoginName() const override { return login; }
  QString ComputerName() const override { return "PC1"; }
  QString login = "jsmith";
};

const QDateTime conNow(QDate(2024, 3, 5), QTime(12, 0));

// Entries are ten minutes old, so none is dropped as stale.
TNetworkUser Entry(int number, const QString& name, bool editing = false) {
  TNetworkUser user;
  user.EntryNo = number;
  user.UserName = name;
  user.Editing = editing;
  user.LastUpdate = DateTimeFromQt(conNow.addSecs(-600));
  return user;
}

class NetworkUserProgram : public ::testing::Test {
 protected:
  // Prog, the presenter, the names and the program folder are installed globally, so
  // GetNetworkUserFilePath("") points into dir_. The hooks return current_ as the current planner
  // and record each timer switch in timer_.
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    prog_ = std::make_unique<TProg>();
    recorder_ = std::make_shared<TMessageRecorder>();
    prog_->SetPresenter(recorder_);
    Prog = prog_.get();
    UserInfo::Install(&names_);
    SetProgramFolder(dir_.path());
    SetNetworkUserCurrentPlanner([this] { return current_; });
    SetNetworkUserRefreshTimer([this](bool on) { timer_ << on; });
  }
  // Removes every hook and global set in SetUp, so that later tests find none installed.
  void TearDown() override {
    SetNetworkUserCurrentPlanner({});
    SetNetworkUserRefreshTimer({});
    SetProgramFolder(QString());
    UserInfo::Install(nullptr);
    Prog = nullptr;
  }

  void WriteUsers(const QString& userFile, const std::vector<TNetworkUser>& users) {
    ASSERT_TRUE(TextCodec::WriteLines(userFile, NetworkUserFileLines(users)));
  }
  // Undecodable lines are skipped here, so sizes count only real entries.
  std::vector<TNetworkUser> ReadUsers(const QString& userFile) {
    QStringList lines;
    EXPECT_EQ(TextCodec::ReadLines(userFile, lines), TextCodec::ReadResult::Ok);
    std::vector<TNetworkUser> users;
    for (const QString& line : NetworkUserEntryLines(lines)) {
      TNetworkUser u;
      if (DecodeNetworkUserLine(line, u)) users.push_back(u);
    }
    return users;
  }

  QTemporaryDir dir_;
  std::unique_ptr<TProg> prog_;
  std::shared_ptr<TMessageRecorder> recorder_;
  TNames names_;
  TPlanner* current_ = nullptr;
  QList<bool> timer_;
  Clock::Fixed clock_{conNow};
};

}  // namespace

// Message 410 names the matching user, and the answer no takes entry 3 over. Because that entry
// was editing, the planner becomes updateable. No entry is added.
TEST_F(NetworkUserProgram, PlannerLogOnAsksAndNoTakesOverTheEditingEntry) {
  const QString path = dir_.filePath("Rota.kvf");
  WriteUsers(path + ".usr", {Entry(3, "jsmith", true), Entry(7, "other")});
  TPlanner planner;
  planner.SetUpdateable(false);
  recorder_->Answers = {mrNo};
  UpdateNetworkUserFile(conNUMLogOn, path, &planner);
  ASSERT_EQ(recorder_->Shown.size(), 1u);
  EXPECT_EQ(recorder_->Shown[0].Code, 410);
  EXPECT_TRUE(recorder_->Shown[0].Text.contains("[jsmith]"));
  EXPECT_EQ(planner.UserKey(), 3);
  EXPECT_TRUE(planner.Updateable());
  EXPECT_EQ(ReadUsers(path + ".usr").size(), 2u);
}

// Answering yes registers a new entry, numbered one above the highest (7).
TEST_F(NetworkUserProgram, PlannerLogOnYesRegistersANewEntry) {
  const QString path = dir_.filePath("Rota.kvf");
  WriteUsers(path + ".usr", {Entry(3, "jsmith"), Entry(7, "other")});
  TPlanner planner;
  recorder_->Answers = {mrYes};
  UpdateNetworkUserFile(conNUMLogOn, path, &planner);
  EXPECT_EQ(planner.UserKey(), 8);
  EXPECT_EQ(ReadUsers(path + ".usr").size(), 3u);
}

// An empty planner path means the program's own user file, in the program folder. The match is
// taken over without a message and sets Prog->UserKey, and log-off then removes the entry.
TEST_F(NetworkUserProgram, ProgramFileTakesOverWithoutAskingAndSetsTheProgramsKey) {
  const QString userFile = GetNetworkUserFilePath(QString());
  EXPECT_TRUE(userFile.startsWith(dir_.path())) << userFile.toStdString();
  WriteUsers(userFile, {Entry(5, "jsmith")});
  UpdateNetworkUserFile(conNUMLogOn, QString());
  EXPECT_TRUE(recorder_->Shown.empty());
  EXPECT_EQ(Prog->UserKey, 5);
  UpdateNetworkUserFile(conNUMLogOff, QString());
  EXPECT_TRUE(ReadUsers(userFile).empty());
}

// An empty login is stored as "Unknown". It is never matched, so no question is asked and a new
// entry 3 is added.
TEST_F(NetworkUserProgram, NoLoginNameIsUnknownAndNeverMatched) {
  names_.login.clear();
  const QString path = dir_.filePath("Rota.kvf");
  WriteUsers(path + ".usr", {Entry(2, "Unknown")});
  TPlanner planner;
  UpdateNetworkUserFile(conNUMLogOn, path, &planner);
  EXPECT_TRUE(recorder_->Shown.empty());
  EXPECT_EQ(planner.UserKey(), 3);
  EXPECT_EQ(ReadUsers(path + ".usr").back().UserName, "Unknown");
}

// The write fails because the folder is missing. Message 10 names the user file, EAbort carries
// "10", and the planner's key stays 0.
TEST_F(NetworkUserProgram, FailedLogOnShowsItsMessageAndAborts) {
  const QString path = dir_.filePath("missing/Rota.kvf");
  TPlanner planner;
  try {
    UpdateNetworkUserFile(conNUMLogOn, path, &planner);
    FAIL() << "no abort";
  } catch (const EAbort& e) {
    EXPECT_EQ(e.Text, "10");
  }
  EXPECT_EQ(planner.UserKey(), 0);  // no entry was written, so no number is taken
  ASSERT_EQ(recorder_->Shown.size(), 1u);
  EXPECT_EQ(recorder_->Shown[0].Code, 10);
  EXPECT_TRUE(recorder_->Shown[0].Text.contains("[" + path + ".usr]"));

  // A refresh or log off of the same file fails quietly.
  recorder_->Shown.clear();
  // After a failed log-on, refresh and log-off of the same file show no message and throw nothing.
  EXPECT_NO_THROW(UpdateNetworkUserFile(conNUMRefresh, path, &planner));
  EXPECT_NO_THROW(UpdateNetworkUserFile(conNUMLogOff, path, &planner));
  EXPECT_TRUE(recorder_->Shown.empty());
}

// No planner is passed, so the current planner hook supplies one. It is on the network, so it gets
// key 1 and the timer is switched on.
TEST_F(NetworkUserProgram, CurrentPlannerStandsInAndTheTimerFollowsTheNetwork) {
  QTemporaryDir share;
  NetworkPaths::ScopedMark mark(share.path());
  TPlanner planner;
  planner.SetFilePath(share.filePath("Rota.kvf"));
  ASSERT_TRUE(planner.IsOnNetwork());
  current_ = &planner;
  UpdateNetworkUserFile(conNUMLogOn, planner.FilePath());
  EXPECT_EQ(planner.UserKey(), 1);
  ASSERT_FALSE(timer_.isEmpty());
  EXPECT_TRUE(timer_.back());

  TPlanner local;
  local.SetFilePath(dir_.filePath("Local.kvf"));
  current_ = &local;
  // With a local planner now current, the timer is left as the program's own place says.
  UpdateNetworkUserFile(conNUMLogOff, planner.FilePath(), &planner);
  EXPECT_EQ(timer_.back(), Prog->ProgramIsOnNetwork());
}

// The program's place is worked out once, and again whenever the network
// probe changes: a mark on the program's folder, its end, another probe.
TEST_F(NetworkUserProgram, TheProgramsPlaceFollowsTheNetworkProbe) {
  // Taken with no probe installed, as the value that every later check returns to.
  const bool onItsOwn = Prog->ProgramIsOnNetwork();
  {
    NetworkPaths::ScopedMark mark(QCoreApplication::applicationDirPath());
    // Asked twice under the mark, to show that a second query gives the same answer.
    EXPECT_TRUE(Prog->ProgramIsOnNetwork());
    EXPECT_TRUE(Prog->ProgramIsOnNetwork());
  }
  EXPECT_EQ(Prog->ProgramIsOnNetwork(), onItsOwn);
  // A probe that calls every path a network path, so the program's place changes without any mark.
  struct TEverywhere final : NetworkPaths::Service {
    bool IsNetworkPath(const QString&) const override { return true; }
  } everywhere;
  NetworkPaths::Install(&everywhere);
  EXPECT_TRUE(Prog->ProgramIsOnNetwork());
  NetworkPaths::Install(nullptr);
  EXPECT_EQ(Prog->ProgramIsOnNetwork(), onItsOwn);
}

// The damaged line comes before the only entry. It goes to Prog->ErrorLog with the file's path,
// and the entry after it is still read.
TEST_F(NetworkUserProgram, WhoIsEditingAndDamagedLinesGoToTheErrorLog) {
  const QString path = dir_.filePath("Rota.kvf");
  QStringList lines = NetworkUserFileLines({Entry(3, "editor", true)});
  lines.insert(1, "garbage");
  ASSERT_TRUE(TextCodec::WriteLines(path + ".usr", lines));
  TPlanner planner;
  QString editing;
  UpdateNetworkUserFile(conNUMWhoIsEditing, path, &planner, editing);
  EXPECT_EQ(editing, "editor");
  EXPECT_TRUE(Prog->ErrorLog.contains("Internal error in UpdateNetworkUserFile, [" + path + ".usr]"))
      << Prog->ErrorLog.toStdString();
  EXPECT_TRUE(timer_.isEmpty());  // read only: the timer is left alone
}

// A login name that the code page cannot hold: the planner's log-on writes
// its entry, its editing mark names the user by that name, and the same
// user's next log-on finds the entry (message 410 names the user).
TEST_F(NetworkUserProgram, LoginNameOutsideTheCodePageLogsOnAndIsNamedAsItIs) {
  // The Cyrillic login cannot be held by the code page. It is still written, and it is named as
  // "Дмитрий" both to who-is-editing and in message 410.
  const QString path = dir_.filePath("Rota.kvf");
  names_.login = "Дмитрий";
  TPlanner planner;
  ASSERT_NO_THROW(UpdateNetworkUserFile(conNUMLogOn, path, &planner));
  EXPECT_TRUE(recorder_->Shown.empty());
  EXPECT_EQ(planner.UserKey(), 1);
  ASSERT_NO_THROW(UpdateNetworkUserFile(conNUMStartEditing, path, &planner));

  names_.login = "jsmith";
  TPlanner other;
  QString editing;
  UpdateNetworkUserFile(conNUMWhoIsEditing, path, &other, editing);
  EXPECT_EQ(editing, "Дмитрий");

  names_.login = "Дмитрий";
  TPlanner again;
  recorder_->Answers = {mrNo};
  ASSERT_NO_THROW(UpdateNetworkUserFile(conNUMLogOn, path, &again));
  ASSERT_EQ(recorder_->Shown.size(), 1u);
  EXPECT_EQ(recorder_->Shown[0].Code, 410);
  EXPECT_TRUE(recorder_->Shown[0].Text.contains("[Дмитрий]"));
  // Answering no takes entry 1 over. It was editing, so the planner becomes updateable, and the
  // file still holds one entry.
  EXPECT_EQ(again.UserKey(), 1);
  EXPECT_TRUE(again.Updateable());
  EXPECT_EQ(ReadUsers(path + ".usr").size(), 1u);
}
