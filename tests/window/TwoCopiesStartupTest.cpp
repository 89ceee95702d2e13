// Two and three running copies of the program, each the real start-up
// routine and main window in a process of its own (the startup driver built
// with the tests): the second copy asks message 900, Yes brings the first one
// forward, No gives two copies; a copy of another user is never answered.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>

#include "../common/QStringPrinter.h"

namespace {

// Generous: the machine may be loaded by other builds.
constexpr int conLineWaitMs = 60000;
// A copy brought forward must show within this long.
constexpr int conComeForwardMs = 5000;

class TCopy {
 public:
  void Start(const QProcessEnvironment& env, const QStringList& args, const QString& user = QString()) {
    process_.setProcessEnvironment(env);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (user.isEmpty()) {
      process_.start(QStringLiteral(CORV_STARTUP_DRIVER), args);
    } else {
      process_.start(QStandardPaths::findExecutable(QStringLiteral("setpriv")),
                     QStringList{QStringLiteral("--reuid=") + user, QStringLiteral("--regid=") + user,
                                 QStringLiteral("--clear-groups"), QStringLiteral(CORV_STARTUP_DRIVER)} +
                         args);
    }
    ASSERT_TRUE(process_.waitForStarted());
  }
  // Waits for a line; false when the copy ended or the time ran out first.
  bool WaitFor(const QString& line, int ms = conLineWaitMs) {
    QElapsedTimer timer;
    timer.start();
    for (;;) {
      while (process_.canReadLine()) {
        const QString got = QString::fromLocal8Bit(process_.readLine()).trimmed();
        lines_ << got;
        if (got == line) return true;
      }
      if (timer.elapsed() > ms) return false;
      if (process_.state() == QProcess::NotRunning && !process_.canReadLine()) {
        process_.waitForReadyRead(0);
        if (!process_.canReadLine()) return false;
        continue;
      }
      process_.waitForReadyRead(50);
    }
  }
  QStringList Lines() const { return lines_; }
  bool Ended(int ms = conLineWaitMs) {
    if (process_.state() == QProcess::NotRunning) return true;
    return process_.waitForFinished(ms);
  }
  void Stop() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.closeWriteChannel();
    if (!process_.waitForFinished(conLineWaitMs)) process_.kill();
  }
  ~TCopy() {
    Stop();
    process_.waitForFinished(1000);
  }

 private:
  QProcess process_;
  QStringList lines_;
};

class TwoCopiesStartup : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    // Every user may read and write here: the copy of another user too.
    ASSERT_TRUE(QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                       QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                                       QFile::ReadOther | QFile::WriteOther | QFile::ExeOther));
    for (const char* sub : {"prog", "home", "runtime", "config"}) ASSERT_TRUE(QDir(dir_.path()).mkpath(sub));
    ASSERT_TRUE(QFile::setPermissions(Path("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    ASSERT_TRUE(QFile::copy(QDir::cleanPath(QStringLiteral(CORV_TEST_DATA "/../../data/v4-small.kvf")),
                            Path("prog/SampleOfficePlanner.kvf")));
    env_ = QProcessEnvironment::systemEnvironment();
    env_.insert("QT_QPA_PLATFORM", "offscreen");
    env_.insert("HOME", Path("home"));
    env_.insert("XDG_RUNTIME_DIR", Path("runtime"));
    env_.insert("XDG_CONFIG_HOME", Path("config"));
  }
  QString Path(const QString& name) const { return dir_.filePath(name); }
  // The copies of this user: the planner folder, then the parameters.
  QStringList Args(const char* answer, const QStringList& more = {}) const {
    return QStringList{QString::fromLatin1(answer), Path("prog")} + more;
  }

  QTemporaryDir dir_;
  QProcessEnvironment env_;
};

}  // namespace

TEST_F(TwoCopiesStartup, YesBringsTheFirstCopyForwardFromMinimisedAndFromTheNotificationArea) {
  for (const char* mode : {"/m", "/s"}) {
    SCOPED_TRACE(mode);
    TCopy first;
    first.Start(env_, Args("yes", {mode}));
    ASSERT_TRUE(first.WaitFor("started")) << first.Lines().join(" | ").toStdString();
    TCopy second;
    second.Start(env_, Args("yes"));
    ASSERT_TRUE(second.WaitFor("asked 900")) << second.Lines().join(" | ").toStdString();
    // From the question answered Yes to the first copy's window on screen.
    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(first.WaitFor("shown", conLineWaitMs)) << first.Lines().join(" | ").toStdString();
    const qint64 ms = timer.elapsed();
    std::cout << "first copy shown " << ms << " ms after the second copy was answered Yes (" << mode << ")"
              << std::endl;
    EXPECT_TRUE(second.WaitFor("ended"));
    EXPECT_TRUE(second.Ended());
    EXPECT_FALSE(second.Lines().contains("started"));
    EXPECT_LT(ms, conComeForwardMs);
  }
}

TEST_F(TwoCopiesStartup, NoStartsASecondCopy) {
  TCopy first;
  first.Start(env_, Args("yes"));
  ASSERT_TRUE(first.WaitFor("started"));
  TCopy second;
  second.Start(env_, Args("no"));
  ASSERT_TRUE(second.WaitFor("asked 900"));
  EXPECT_TRUE(second.WaitFor("started")) << second.Lines().join(" | ").toStdString();
}

TEST_F(TwoCopiesStartup, WithAFileOrADebuggerNobodyAsks) {
  TCopy first;
  first.Start(env_, Args("yes"));
  ASSERT_TRUE(first.WaitFor("started"));
  const QStringList withFile = Args("yes", {Path("prog/SampleOfficePlanner.kvf")});
  const QStringList withDebugger = QStringList{"yes", Path("prog"), "--debugger"};
  for (const QStringList& args : {withFile, withDebugger}) {
    TCopy second;
    second.Start(env_, args);
    EXPECT_TRUE(second.WaitFor("started")) << second.Lines().join(" | ").toStdString();
    EXPECT_FALSE(second.Lines().contains("asked 900"));
  }
}

// A copy of another user at the same channel name is neither answered nor
// asked: each user's copies keep to themselves.
TEST_F(TwoCopiesStartup, ACopyOfAnotherUserIsNotAnswered) {
  if (QStandardPaths::findExecutable("setpriv").isEmpty())
    GTEST_SKIP() << "needs setpriv";
  // One channel name for all, in a folder every user may reach.
  const QString channel = Path("channel");
  QProcessEnvironment other = env_;
  ASSERT_TRUE(QDir(dir_.path()).mkpath("other/runtime"));
  ASSERT_TRUE(QDir(dir_.path()).mkpath("other/config"));
  for (const QString& sub : {Path("other"), Path("other/runtime"), Path("other/config")})
    ASSERT_TRUE(QFile::setPermissions(sub, QFile::permissions(dir_.path())));
  other.insert("HOME", Path("other"));
  other.insert("XDG_RUNTIME_DIR", Path("other/runtime"));
  other.insert("XDG_CONFIG_HOME", Path("other/config"));
  const QStringList args = QStringList{"yes", Path("prog"), "--instance", channel};
  {
    // Another user's copy first, this user's second.
    TCopy first;
    first.Start(other, args, "65534");
    if (!first.WaitFor("started")) GTEST_SKIP() << "the other user's copy did not start: " << first.Lines().join(" | ").toStdString();
    TCopy second;
    second.Start(env_, args);
    EXPECT_TRUE(second.WaitFor("started")) << second.Lines().join(" | ").toStdString();
    EXPECT_FALSE(second.Lines().contains("asked 900"));
    first.Stop();
    EXPECT_FALSE(first.Lines().contains("shown"));
  }
  QFile::remove(channel);
  {
    // This user's copy first, another user's second.
    TCopy first;
    first.Start(env_, args);
    ASSERT_TRUE(first.WaitFor("started"));
    TCopy second;
    second.Start(other, args, "65534");
    EXPECT_TRUE(second.WaitFor("started")) << second.Lines().join(" | ").toStdString();
    EXPECT_FALSE(second.Lines().contains("asked 900"));
  }
}
