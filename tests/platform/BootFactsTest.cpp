#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>

#include "BootFacts.h"

#ifdef Q_OS_LINUX
// The facts of this machine's run as the system itself gives them, with no
// test's facts installed: the boot began before now (when the system's own
// count of the seconds since the boot says), it has an id, and this process
// has a process-number space.
TEST(BootFacts, TheSystemsOwnFactsAreRead) {
  BootFacts::Install(nullptr);
  const BootFacts::Facts& facts = BootFacts::Current();
  const QDateTime now = QDateTime::currentDateTimeUtc();

  ASSERT_TRUE(facts.BootTime.isValid()) << "the boot's start is read from the system";
  EXPECT_LT(facts.BootTime, now);
  QFile uptime(QStringLiteral("/proc/uptime"));
  ASSERT_TRUE(uptime.open(QIODevice::ReadOnly));
  bool ok = false;
  const double secsSinceBoot = uptime.readAll().split(' ').value(0).toDouble(&ok);
  ASSERT_TRUE(ok);
  EXPECT_NEAR(double(facts.BootTime.secsTo(now)), secsSinceBoot, 60.0);

  EXPECT_EQ(facts.BootId.size(), 36) << facts.BootId.constData();
  EXPECT_TRUE(facts.PidNamespace.startsWith("pid:[")) << facts.PidNamespace.constData();

  EXPECT_TRUE(BootFacts::BeforeThisBoot(facts.BootTime.addSecs(-1)));
  EXPECT_FALSE(BootFacts::BeforeThisBoot(now));
}
#endif
