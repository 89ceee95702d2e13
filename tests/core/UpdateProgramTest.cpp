// The update check as the program runs it: the user's settings keep the
// markers, the program object asks, the planner's folder on a network share
// holds the update file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "../common/MessageRecorder.h"
#include "Clock.h"
#include "ModDates.h"
#include "ModFileAbort.h"
#include "ModFiles.h"
#include "ModNetworkUser.h"
#include "ModNetworkUserFile.h"
#include "ModPlanner.h"
#include "ModProg.h"
#include "ModUpdate.h"
#include "NetworkPaths.h"
#include "SettingsFixture.h"
#include "TextCodec.h"
#include "UserInfo.h"

namespace {

class TLauncher final : public TSetupLauncher {
 public:
  bool Start(const QString& program, const QStringList& arguments) override {
    started << program + " " + arguments.join(' ');
    return true;
  }
  QStringList started;
};

class TNames final : public UserInfo::Service {
 public:
  QString LoginName() const override { return login; }
  QString ComputerName() const override { return "PC1"; }
  QString login = "jsmith";
};

class UpdateProgram : public SettingsFixture {
 protected:
  void SetUp() override {
    SettingsFixture::SetUp();
    KVIni = ini.get();
    prog_ = std::make_unique<TProg>();
    recorder_ = std::make_shared<TMessageRecorder>();
    prog_->SetPresenter(recorder_);
    Prog = prog_.get();
    UserInfo::Install(&names_);
    SetSetupLauncher(&launcher_);
    ASSERT_TRUE(share_.isValid());
    mark_ = std::make_unique<NetworkPaths::ScopedMark>(share_.path());
    planner_ = share_.filePath("Rota.kvf");
    setupDir_ = share_.filePath("setup");
    ASSERT_TRUE(QDir().mkpath(setupDir_));
    setup_ = QDir(setupDir_).filePath("kv4setup.exe");
    QFile f(setup_);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    ASSERT_TRUE(QFile::setPermissions(setup_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    ASSERT_TRUE(TextCodec::WriteLines(share_.filePath("corvbase.kvk"),
                                      {"[Update000000]", "Date=20240201", "RunSetup=" + setupDir_, "[Update000001]",
                                       "Date=20240301", "RunSetup=" + setupDir_}));
    ini->SetLastUpdate(DateToDateTime(QDate(2024, 1, 15)));
  }
  void TearDown() override {
    SetProgramFolder(QString());
    NetworkPaths::Install(nullptr);
    SetProgramUpdateCloseRequest({});
    SetSetupLauncher(nullptr);
    UserInfo::Install(nullptr);
    mark_.reset();
    Prog = nullptr;
    KVIni = nullptr;
    SettingsFixture::TearDown();
  }

  QTemporaryDir share_;
  std::unique_ptr<NetworkPaths::ScopedMark> mark_;
  QString planner_, setupDir_, setup_;
  std::unique_ptr<TProg> prog_;
  std::shared_ptr<TMessageRecorder> recorder_;
  TNames names_;
  TLauncher launcher_;
  Clock::Fixed clock_{QDateTime(QDate(2024, 3, 5), QTime(9, 7))};
};

}  // namespace

TEST_F(UpdateProgram, StartUpWithANetworkPlannerStartsTheSetupAndEndsTheRun) {
  Prog->PlannerFile = planner_;
  recorder_->Answers = {mrYes};
  EXPECT_THROW(CheckForProgramUpdate(), EAbort);
  ASSERT_EQ(recorder_->Shown.size(), 1u);
  EXPECT_EQ(recorder_->Shown[0].Code, 911);
  EXPECT_TRUE(recorder_->Shown[0].Text.contains(QDir::toNativeSeparators(setup_)));
  EXPECT_EQ(launcher_.started, QStringList{QDir::toNativeSeparators(setup_) + " /S"});
  EXPECT_EQ(ini->GetUpdateDone(0), "");
  EXPECT_EQ(ini->GetUpdateDone(1), "*");
  EXPECT_EQ(ini->GetUpdateNumber(), 0);
  EXPECT_EQ(ini->GetUpdatedPlannerToOpen(), planner_);
  EXPECT_TRUE(QFile::exists(share_.filePath("corvbase.kvk.log")));
}

TEST_F(UpdateProgram, AfterStartUpTheMainWindowIsAskedToClose) {
  Prog->Started = true;
  recorder_->Answers = {mrYes};
  int closes = 0;
  SetProgramUpdateCloseRequest([&closes] { ++closes; });
  EXPECT_FALSE(CheckForProgramUpdate(planner_));
  EXPECT_EQ(closes, 1);
}

TEST_F(UpdateProgram, RefusalKeepsTheProgramRunningAndAsksAgainNextTime) {
  recorder_->Answers = {mrNo, mrNo};
  EXPECT_TRUE(CheckForProgramUpdate(planner_));
  EXPECT_TRUE(CheckForProgramUpdate(planner_));
  EXPECT_EQ(recorder_->Shown.size(), 2u);
  EXPECT_TRUE(launcher_.started.isEmpty());
  EXPECT_EQ(ini->GetUpdateDone(0), "");
}

TEST_F(UpdateProgram, LocalPlannerIsNotChecked) {
  QTemporaryDir local;
  EXPECT_TRUE(CheckForProgramUpdate(local.filePath("Rota.kvf")));
  EXPECT_TRUE(recorder_->Shown.empty());
  EXPECT_EQ(ini->GetUpdateDone(1), "");
}

TEST_F(UpdateProgram, ProgramAndPlannerFoldersOnTheNetworkAreBothRead) {
  class TAllNetwork final : public NetworkPaths::Service {
   public:
    bool IsNetworkPath(const QString&) const override { return true; }
  } allNetwork;
  NetworkPaths::Install(&allNetwork);
  QTemporaryDir program;
  SetProgramFolder(program.path());
  // Neither copy can be read (a folder in its place): one internal error for each, and the program goes on.
  ASSERT_TRUE(QDir().mkpath(program.filePath("corvbase.kvk")));
  ASSERT_TRUE(QFile::remove(share_.filePath("corvbase.kvk")));
  ASSERT_TRUE(QDir().mkpath(share_.filePath("corvbase.kvk")));
  EXPECT_TRUE(CheckForProgramUpdate(planner_));
  const QString log = Prog->ErrorLog;
  const qsizetype programAt = log.indexOf("[" + program.filePath("corvbase.kvk") + "]");
  const qsizetype plannerAt = log.indexOf("[" + share_.filePath("corvbase.kvk") + "]");
  EXPECT_GE(programAt, 0) << log.toStdString();
  EXPECT_GT(plannerAt, programAt) << log.toStdString();  // the program's copy first
  EXPECT_TRUE(recorder_->Shown.empty());
}

// The start-up check of a user whose login name the code page cannot hold:
// the log block on disk names the user as the planner's network user entry
// written by the same start does, never with question marks; a name too long
// for the entry's 30 characters is logged whole in the escaped form, which
// stands for the login name (the entry holds the hashed form).
TEST_F(UpdateProgram, LogNamesTheUserAsTheNetworkUserFileDoes) {
  const struct {
    QString Login;
    QString Logged;  // empty: the same as the user file's entry
    bool Whole = false;  // logged whole, where the entry holds the hashed form
  } cases[] = {
      {"jsmith", "jsmith"},
      {"Дмитрий", ":g0a6eaemzn"},
      {"Łukasz", ""},
      {"Здравствуйте-Дмитрий-Иванович", "", true},  // too long for the entry's Punycode form
  };
  Prog->PlannerFile = planner_;
  const QString logPath = share_.filePath("corvbase.kvk.log");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Login.toStdString());
    names_.login = c.Login;
    QFile::remove(logPath);
    QFile::remove(planner_ + ".usr");
    recorder_->Answers = {mrNo};
    EXPECT_TRUE(CheckForProgramUpdate());
    TPlanner planner;
    ASSERT_NO_THROW(UpdateNetworkUserFile(conNUMLogOn, planner_, &planner));

    QFile log(logPath);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray bytes = log.readAll();
    EXPECT_FALSE(bytes.contains('?')) << bytes.toStdString();
    const QStringList lines = TextCodec::SplitLines(TextCodec::Decode(bytes)).filter(QRegularExpression("^User: "));
    ASSERT_EQ(lines.size(), 1) << bytes.toStdString();

    QStringList userLines;
    ASSERT_EQ(TextCodec::ReadLines(planner_ + ".usr", userLines), TextCodec::ReadResult::Ok);
    const QStringList entries = NetworkUserEntryLines(userLines);
    ASSERT_EQ(entries.size(), 1);
    TNetworkUser entry;
    ASSERT_TRUE(DecodeNetworkUserLine(entries[0], entry));
    if (c.Whole) {
      EXPECT_TRUE(entry.UserName.startsWith(';')) << entry.UserName.toStdString();
      EXPECT_EQ(NetworkUserShownName(lines[0].mid(6)), c.Login) << lines[0].toStdString();
    } else {
      EXPECT_EQ(lines[0], "User: " + entry.UserName);
    }
    if (!c.Logged.isEmpty()) {
      EXPECT_EQ(lines[0], "User: " + c.Logged);
    }
  }
}
