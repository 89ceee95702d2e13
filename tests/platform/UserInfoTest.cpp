/*
 * Checks that the system login name comes from the process's own account and the computer name
 * from the kernel's host name. It checks that the tracer pid is parsed from status text,
 * defaulting to 0 when the field is missing or unreadable. It also checks that either service can
 * be replaced by a fake through Install, and that Install(nullptr) stops the static accessors from
 * answering with that fake.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include "Debugger.h"
#include "UserInfo.h"

// The expected name comes from `id -un`, which reports the process's account. USER is then set to
// another name, so a lookup that trusted the environment would not match.
TEST(UserInfo, LoginNameIsTheAccountOfTheProcessNotTheEnvironment) {
  const QString id = QStandardPaths::findExecutable("id");
  if (id.isEmpty()) GTEST_SKIP() << "no id command";
  QProcess p;
  p.start(id, {"-un"});
  ASSERT_TRUE(p.waitForFinished(10000));
  const QString expected = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
  ASSERT_FALSE(expected.isEmpty());
  // Both the value and whether USER existed are kept, so the end of the test can restore an unset
  // variable as unset rather than as empty. EXPECT_EQ does not leave the test, so the restore
  // still runs when the check fails.
  const QByteArray old = qgetenv("USER");
  const bool had = qEnvironmentVariableIsSet("USER");
  qputenv("USER", "somebody-else");
  EXPECT_EQ(UserInfo::SystemNames().LoginName(), expected);
  if (had)
    qputenv("USER", old);
  else
    qunsetenv("USER");
}

// The kernel's host name file ends in a newline, hence the trim; the test is skipped where the
// file cannot be opened.
TEST(UserInfo, ComputerNameIsTheHostName) {
  QFile f("/proc/sys/kernel/hostname");
  if (!f.open(QIODevice::ReadOnly)) GTEST_SKIP() << "no host name file";
  EXPECT_EQ(UserInfo::SystemNames().ComputerName(), QString::fromLocal8Bit(f.readAll()).trimmed());
}

TEST(UserInfo, InstalledServiceReplacesTheSystemOne) {
  struct Fake : UserInfo::Service {
    QString LoginName() const override { return "anna"; }
    QString ComputerName() const override { return "WARD-PC"; }
  } fake;
  UserInfo::Install(&fake);
  EXPECT_EQ(UserInfo::LoginName(), "anna");
  EXPECT_EQ(UserInfo::ComputerName(), "WARD-PC");
  UserInfo::Install(nullptr);
  EXPECT_NE(UserInfo::ComputerName(), "WARD-PC");
}

// Only a non-negative number after the colon counts: a missing field, letters, a minus sign and
// empty text all give 0. Spaces instead of a tab, and a field without a closing newline, are
// accepted.
TEST(Debugger, TracerPidFromStatusText) {
  const struct {
    const char* text;
    qint64 pid;
  } cases[] = {
      {"Name:\tx\nState:\tR\nTracerPid:\t0\nUid:\t0\n", 0},
      {"Name:\tx\nTracerPid:\t4321\nUid:\t0\n", 4321},
      {"TracerPid:  77", 77},
      {"Name:\tx\n", 0},
      {"TracerPid:\tabc\n", 0},
      {"TracerPid:\t-3\n", 0},
      {"", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(Debugger::TracerPid(c.text), c.pid) << c.text;
}

TEST(Debugger, PlainTestRunHasNoDebuggerAndServiceCanBeReplaced) {
  // The tests are not run under a debugger; this reads the real status file.
  EXPECT_FALSE(Debugger::SystemProbe().IsPresent());
  struct Fake : Debugger::Service {
    bool IsPresent() const override { return true; }
  } fake;
  Debugger::Install(&fake);
  EXPECT_TRUE(Debugger::IsPresent());
  Debugger::Install(nullptr);
  EXPECT_FALSE(Debugger::IsPresent());
}
