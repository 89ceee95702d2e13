// The edit lock of a network planner through the network user file: who
// holds the planner, and giving the lock back.
#include <gtest/gtest.h>

#include <QFile>
#include <memory>

#include "../common/MessageRecorder.h"
#include "Clock.h"
#include "FileAttributes.h"
#include "LockFile.h"
#include "ModDates.h"
#include "ModNetworkUser.h"
#include "ModNetworkUserEnvironment.h"
#include "ModPlanner.h"
#include "ModPlannerLockFile.h"
#include "NetworkPaths.h"
#include "SettingsFixture.h"
#include "TextCodec.h"
#include "UserInfo.h"

namespace {

class TNames final : public UserInfo::Service {
 public:
  QString LoginName() const override { return login; }
  QString ComputerName() const override { return machine; }
  QString login = "jsmith";
  QString machine = "PC1";
};

const QDateTime conNow(QDate(2024, 3, 5), QTime(12, 0));

TNetworkUser Entry(int number, const QString& name, bool editing) {
  TNetworkUser user;
  user.EntryNo = number;
  user.UserName = name;
  user.Editing = editing;
  user.LastUpdate = DateTimeFromQt(conNow.addSecs(-120));
  return user;
}

class NetworkUserEnvironment : public SettingsFixture {
 protected:
  void SetUp() override {
    SettingsFixture::SetUp();
    ASSERT_TRUE(share_.isValid());
    mark_ = std::make_unique<NetworkPaths::ScopedMark>(share_.path());
    prog_ = std::make_unique<TProg>();
    recorder_ = std::make_shared<TMessageRecorder>();
    prog_->SetPresenter(recorder_);
    Prog = prog_.get();
    UserInfo::Install(&names_);
    environment_ = std::make_unique<TNetworkPlannerEnvironment>(*prog_, *ini);
    SetPlannerEnvironment(environment_.get());
    path_ = share_.filePath("Rota.kvf");
    QFile f(path_);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    planner_.SetFilePath(path_);
    ASSERT_TRUE(planner_.IsOnNetwork());
    SetNetworkUserCurrentPlanner([this] { return &planner_; });
  }
  void TearDown() override {
    SetNetworkUserCurrentPlanner({});
    SetPlannerEnvironment(nullptr);
    UserInfo::Install(nullptr);
    Prog = nullptr;
    FileAttributes::SetReadOnly(path_, false);
    mark_.reset();
    SettingsFixture::TearDown();
  }

  QTemporaryDir share_;
  std::unique_ptr<NetworkPaths::ScopedMark> mark_;
  std::unique_ptr<TProg> prog_;
  std::shared_ptr<TMessageRecorder> recorder_;
  TNames names_;
  std::unique_ptr<TNetworkPlannerEnvironment> environment_;
  QString path_;
  TPlanner planner_;
  Clock::Fixed clock_{conNow};
};

}  // namespace

TEST_F(NetworkUserEnvironment, LockHeldElsewhereNamesTheEditorInMessage21) {
  ASSERT_TRUE(TextCodec::WriteLines(path_ + ".usr", NetworkUserFileLines({Entry(2, "other", true)})));
  ASSERT_TRUE(FileAttributes::SetReadOnly(path_, true));
  planner_.SetUpdateable(false);
  planner_.OpenForEditing();
  EXPECT_FALSE(planner_.Updateable());
  ASSERT_EQ(recorder_->Shown.size(), 1u);
  EXPECT_EQ(recorder_->Shown[0].Code, 21);
  EXPECT_TRUE(recorder_->Shown[0].Text.contains("[other]")) << recorder_->Shown[0].Text.toStdString();
}

TEST_F(NetworkUserEnvironment, GivingTheLockBackClearsTheOwnEditingMark) {
  ASSERT_TRUE(TextCodec::WriteLines(path_ + ".usr", NetworkUserFileLines({Entry(2, "other", false), Entry(5, "jsmith", true)})));
  planner_.SetUserKey(5);
  planner_.SetUpdateable(true);
  planner_.CloseForEditing();
  EXPECT_FALSE(planner_.Updateable());
  QString editing = "unchanged";
  UpdateNetworkUserFile(conNUMWhoIsEditing, path_, &planner_, editing);
  EXPECT_EQ(editing, "");
  EXPECT_TRUE(recorder_->Shown.empty());
}

// Another machine's copy holds the planner: its user file holds its login
// name only cut to 30 characters or, for a long name the code page cannot
// hold, as a hash, while its lock file holds the name itself. Message 21
// names the holder by the lock file's name (cut to 64 characters and
// cleaned, as the caption shows it) when the editing entry is the holder's,
// and an entry the lock file does not name as the user file holds it. A
// holder not yet marked editing is named by its lock file alone.
TEST_F(NetworkUserEnvironment, Message21NamesTheEditorByTheNameItsLockFileHolds) {
  const QString lukasz = QString::fromUtf8("Łukasz Wojciechowski-Brzęczyszczykiewicz");
  const struct {
    const char* name;
    QString login;
    QString shown;
    bool editing;            // the holder's entry is marked editing (and the file read-only)
    bool lockNamesTheEntry;  // the lock file names the holder's entry number
  } cases[] = {
      {"a name the code page holds, over 30 characters", "Maximiliane Alexandra von Hohenzollern",
       "Maximiliane Alexandra von Hohenzollern", true, true},
      {"a long name the code page cannot hold", lukasz, lukasz, true, true},
      {"a short name the code page cannot hold", QString::fromUtf8("Дмитрий"), QString::fromUtf8("Дмитрий"), true,
       true},
      {"a name of 70 characters", QString::fromUtf8("Ł").repeated(70), QString::fromUtf8("Ł").repeated(64), true,
       true},
      {"format and control characters", QString::fromUtf8("\u202EŁukasz\u2028 Wojciechowski-Brzęczyszczykiewicz"),
       QString::fromUtf8("Łukasz Wojciechowski-Brzęczyszczykiewicz"), true, true},
      {"a lock file that names another entry", lukasz, NetworkUserNameInFile(lukasz).left(30), true, false},
      {"not marked editing, format characters", QString::fromUtf8("\u202EŁukasz\u2028 Wojciechowski"),
       QString::fromUtf8("Łukasz Wojciechowski"), false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(path_ + ".usr");
    // The other copy logs on and takes the planner, on its own machine.
    names_.login = c.login;
    names_.machine = "PC2";
    TPlanner holder;
    ASSERT_NO_THROW(UpdateNetworkUserFile(conNUMLogOn, path_, &holder));
    if (c.editing) {
      ASSERT_NO_THROW(UpdateNetworkUserFile(conNUMStartEditing, path_, &holder));
    }
    LockFile::Holder h = LockFile::ThisProcess(holder.UserKey() + (c.lockNamesTheEntry ? 0 : 1));
    ASSERT_EQ(LockFile::Create(EditLockFilePath(path_), LockFile::Encode(h)), LockFile::CreateResult::Created);
    ASSERT_TRUE(FileAttributes::SetReadOnly(path_, c.editing));
    names_.login = "jsmith";
    names_.machine = "PC1";
    recorder_->Shown.clear();

    planner_.SetUpdateable(false);
    planner_.OpenForEditing();
    EXPECT_FALSE(planner_.Updateable());
    ASSERT_EQ(recorder_->Shown.size(), 1u);
    EXPECT_EQ(recorder_->Shown[0].Code, 21);
    EXPECT_TRUE(recorder_->Shown[0].Text.contains("[" + c.shown + "]")) << recorder_->Shown[0].Text.toStdString();
    ASSERT_TRUE(FileAttributes::SetReadOnly(path_, false));
    ASSERT_TRUE(QFile::remove(EditLockFilePath(path_)));
  }
}
