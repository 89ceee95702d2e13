// The edit lock of a network planner through the network user file: who
// holds the planner, and giving the lock back.
#include <gtest/gtest.h>

#include <QFile>
#include <memory>

#include "../common/MessageRecorder.h"
#include "Clock.h"
#include "FileAttributes.h"
#include "ModDates.h"
#include "ModNetworkUser.h"
#include "ModNetworkUserEnvironment.h"
#include "ModPlanner.h"
#include "NetworkPaths.h"
#include "SettingsFixture.h"
#include "TextCodec.h"
#include "UserInfo.h"

namespace {

class TNames final : public UserInfo::Service {
 public:
  QString LoginName() const override { return "jsmith"; }
  QString ComputerName() const override { return "PC1"; }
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
