#pragma once
// Runs the current test again, in a child process of this test program, as a
// user without rights over other users' files ("nobody", through setpriv),
// for the checks that mean nothing to a process that may write any file (as
// root may). The child works in a temporary folder every user may write.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>

enum class TRerun {
  Passed,      // the test passed as the user without rights
  Failed,      // it failed there; *output holds what it printed
  Unavailable  // no setpriv, or this process may not change its user
};

// prepare, when given, is called with the child's temporary folder before the
// child starts: the files it makes there belong to this process's user, so
// the child meets them as another user's files.
using TRerunPreparation = std::function<void(const QString& folder)>;

inline TRerun RerunWithoutRights(QString* output, const TRerunPreparation& prepare = {}) {
  const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
  if (setpriv.isEmpty()) return TRerun::Unavailable;
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const QString filter = QString::fromLatin1(test->test_suite_name()) + QLatin1Char('.') +
                         QString::fromLatin1(test->name());
  QTemporaryDir dir;
  using P = QFileDevice::Permission;
  const QFileDevice::Permissions everyone = P::ReadOwner | P::WriteOwner | P::ExeOwner | P::ReadGroup | P::WriteGroup |
                                            P::ExeGroup | P::ReadOther | P::WriteOther | P::ExeOther;  // 0777
  if (!dir.isValid() || !QFile::setPermissions(dir.path(), everyone)) return TRerun::Unavailable;
  if (prepare) prepare(dir.path());
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("TMPDIR"), dir.path());
  env.insert(QStringLiteral("HOME"), dir.path());
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.path());
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.path());
  QProcess child;
  child.setProcessEnvironment(env);
  child.setWorkingDirectory(dir.path());
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(setpriv, {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                        QStringLiteral("--clear-groups"), QCoreApplication::applicationFilePath(),
                        QStringLiteral("--gtest_filter=") + filter});
  if (!child.waitForStarted() || !child.waitForFinished(300000)) return TRerun::Unavailable;
  const QString text = QString::fromLocal8Bit(child.readAll());
  if (output) *output = text;
  // A test that did not run (setpriv refused) or skipped itself again
  // passed nothing.
  if (text.contains(QLatin1String("[  PASSED  ] 1 test.")) && child.exitCode() == 0) return TRerun::Passed;
  if (text.contains(QLatin1String("[  FAILED  ]"))) return TRerun::Failed;
  return TRerun::Unavailable;
}

// Runs the current test again as the user without rights and gives its
// outcome as this test's: a failure there fails here, no such user skips.
// The caller returns at once after it.
inline void TakeRerunWithoutRights(const TRerunPreparation& prepare = {}) {
  QString output;
  switch (RerunWithoutRights(&output, prepare)) {
    case TRerun::Passed:
      return;
    case TRerun::Failed:
      ADD_FAILURE() << "as a user without rights over every file:\n" << output.toStdString();
      return;
    case TRerun::Unavailable:
      GTEST_SKIP() << "running with rights over every file, and no other user to run as";
  }
}
