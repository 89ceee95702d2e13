// Today's date from the one clock: the system's local date, or the pinned
// clock's date the moment a test pins it.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QThread>

#include "Clock.h"

namespace {

// The local date now, as the system clock gives it.
QDate SystemToday() { return QDateTime::currentDateTime().date(); }

// Sets the TZ variable for the life of the object.
class TTimeZone {
 public:
  explicit TTimeZone(const char* zone) : had_(qEnvironmentVariableIsSet("TZ")), old_(qgetenv("TZ")) {
    qputenv("TZ", zone);
  }
  ~TTimeZone() {
    if (had_)
      qputenv("TZ", old_);
    else
      qunsetenv("TZ");
  }
  TTimeZone(const TTimeZone&) = delete;
  TTimeZone& operator=(const TTimeZone&) = delete;

 private:
  bool had_;
  QByteArray old_;
};

}  // namespace

TEST(ClockToday, IsTheSystemsLocalDate) {
  for (int i = 0; i < 3; ++i) {
    const QDate before = SystemToday();
    const QDate today = Clock::Today();
    const QDate after = SystemToday();
    EXPECT_TRUE(today == before || today == after) << today.toString(Qt::ISODate).toStdString();
  }
}

TEST(ClockToday, FollowsAPinnedClockAtOnceAndTheSystemAfter) {
  // The system's date is known first, then the clock is pinned twice and let go.
  ASSERT_TRUE(Clock::Today().isValid());
  {
    const Clock::Fixed pinned(QDateTime(QDate(2024, 1, 15), QTime(23, 59, 59)));
    EXPECT_EQ(Clock::Today(), QDate(2024, 1, 15));
    Clock::SetSource([] { return QDateTime(QDate(2024, 1, 16), QTime(0, 0)); });
    EXPECT_EQ(Clock::Today(), QDate(2024, 1, 16));
  }
  const QDate before = SystemToday();
  const QDate today = Clock::Today();
  EXPECT_TRUE(today == before || today == SystemToday()) << today.toString(Qt::ISODate).toStdString();
}

TEST(ClockToday, FollowsAChangeOfTimeZoneWithinASecond) {
  // Twenty-six hours apart: the two zones never share a date. Each is in
  // force for more than a second before today is asked for.
  QDate west, east;
  {
    const TTimeZone zone("WST+12");
    QThread::msleep(1100);
    west = Clock::Today();
    EXPECT_EQ(west, SystemToday());
  }
  {
    const TTimeZone zone("EST-14");
    QThread::msleep(1100);
    east = Clock::Today();
    EXPECT_EQ(east, SystemToday());
  }
  EXPECT_NE(west, east);
}
