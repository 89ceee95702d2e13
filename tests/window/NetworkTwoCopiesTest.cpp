// Two running copies of the program on one planner in a folder marked as
// network: this test is copy A; copy B is this test program run again for
// the test OtherCopy, driven line by line through its standard input.
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <iostream>
#include <string>

#include "../common/QStringPrinter.h"
#include "FileCommandsFixture.h"
#include "ModNetworkUser.h"
#include "ModNetworkUserEnvironment.h"
#include "NetworkPaths.h"
#include "UserInfo.h"

namespace {

constexpr const char* conOtherCopyFolder = "CORV_OTHER_COPY_FOLDER";

class TNamedUser : public UserInfo::Service {
 public:
  explicit TNamedUser(QString name) : name_(std::move(name)) {}
  QString LoginName() const override { return name_; }
  QString ComputerName() const override { return QStringLiteral("desk"); }

 private:
  QString name_;
};

// A copy of the program: the user, the folder marked as network, the
// program's environment with the network user file, the planner opened.
class NetworkTwoCopies : public FileCommandsFixture {
 protected:
  void StartCopy(const QString& user, const QString& folder) {
    user_ = std::make_unique<TNamedUser>(user);
    UserInfo::Install(user_.get());
    mark_ = std::make_unique<NetworkPaths::ScopedMark>(folder);
    programEnv_ = std::make_unique<TNetworkPlannerEnvironment>(*prog, *settings);
    SetPlannerEnvironment(programEnv_.get());
    Open("GA");
    window->OpenAnotherPlanner(folder + "/shared.kvf", false);
  }
  void TearDown() override {
    window.reset();
    SetPlannerEnvironment(&env);
    UserInfo::Install(nullptr);
    FileCommandsFixture::TearDown();
  }

  std::unique_ptr<TNamedUser> user_;
  std::unique_ptr<NetworkPaths::ScopedMark> mark_;
  std::unique_ptr<TNetworkPlannerEnvironment> programEnv_;
};

// Copy B: answers each command line with "done <command> <status>".
TEST_F(NetworkTwoCopies, OtherCopy) {
  const QString folder = qEnvironmentVariable(conOtherCopyFolder);
  if (folder.isEmpty()) GTEST_SKIP() << "run by TwoCopiesShareTheLock";
  StartCopy("userb", folder);
  std::string line;
  while (std::getline(std::cin, line)) {
    const QString command = QString::fromStdString(line).trimmed();
    if (command == "quit") break;
    if (command == "take" || command == "giveback") Action("actTrafficLight")->trigger();
    if (command == "save") Edit("GZ");
    if (command == "save") Action("actSave")->trigger();
    std::cout << "done " << command.toStdString() << " " << window->NetworkStatus() << std::endl;
  }
}

// Copy A. CORV_SHARED_FOLDER names a real network folder to run it on (an
// sshfs mount, say); by default a folder of the test's own marked as network.
TEST_F(NetworkTwoCopies, TwoCopiesShareTheLock) {
  QString folder = qEnvironmentVariable("CORV_SHARED_FOLDER");
  if (folder.isEmpty()) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("net"));
    folder = Path("net");
  }
  QFile::remove(folder + "/shared.kvf");
  QFile::remove(GetNetworkUserFilePath(folder + "/shared.kvf"));
  WritePlanner(folder + "/shared.kvf", "GB");
  StartCopy("usera", folder);
  ASSERT_EQ(window->Planner()->FilePath(), folder + "/shared.kvf");
  EXPECT_FALSE(window->Planner()->Updateable());
  EXPECT_EQ(window->NetworkStatus(), 14);

  QProcess b;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(conOtherCopyFolder, folder);
  b.setProcessEnvironment(environment);
  b.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  b.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=NetworkTwoCopies.OtherCopy"});
  ASSERT_TRUE(b.waitForStarted(30000));
  // Sends a command to B and gives B's network status afterwards.
  auto send = [&b](const char* command) {
    b.write(QByteArray(command) + "\n");
    const QByteArray expected = QByteArray("done ") + command + " ";
    QByteArray out;
    while (b.state() == QProcess::Running || b.bytesAvailable() > 0) {
      if (!b.canReadLine() && !b.waitForReadyRead(60000)) break;
      while (b.canReadLine()) {
        const QByteArray line = b.readLine().trimmed();
        if (line.startsWith(expected)) return line.mid(expected.size()).toInt();
      }
    }
    return -1;
  };

  EXPECT_EQ(send("take"), 16);
  // A's take is refused, naming B.
  recorder->Shown.clear();
  Action("actTrafficLight")->trigger();
  ASSERT_EQ(Codes(), std::vector<int>{21});
  EXPECT_TRUE(recorder->Shown[0].Text.contains("[userb]"));
  EXPECT_FALSE(window->Planner()->Updateable());
  EXPECT_EQ(window->NetworkStatus(), 14);

  // B saves; A's next tick offers the newer file.
  EXPECT_EQ(send("save"), 16);
  window->timNetworkFileUpdatedTimer();
  EXPECT_EQ(window->NetworkStatus(), 15);
  EXPECT_EQ(Action("actTrafficLight")->text(), "Refresh the planner");

  // B gives the lock back; A refreshes and takes it.
  EXPECT_EQ(send("giveback"), 14);
  Action("actTrafficLight")->trigger();
  EXPECT_EQ(Code(), "GZ");
  EXPECT_EQ(window->NetworkStatus(), 14);
  recorder->Shown.clear();
  Action("actTrafficLight")->trigger();
  EXPECT_TRUE(recorder->Shown.empty());
  EXPECT_TRUE(window->Planner()->Updateable());
  EXPECT_EQ(window->NetworkStatus(), 16);

  b.write("quit\n");
  b.closeWriteChannel();
  EXPECT_TRUE(b.waitForFinished(60000));
  EXPECT_EQ(b.exitCode(), 0);
}

}  // namespace
