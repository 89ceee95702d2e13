/*
 * Checks day numbers, where day 1 is 31 December 1899 and the fraction is the time of day, that
 * Today and Now read the Clock override, and what Trim removes.
 */
#include <gtest/gtest.h>

#include "Clock.h"
#include "ModDates.h"

TEST(ModDates, DayNumbersMatchTheirCalendarDates) {
  struct Case {
    QDate date;
    TDateTime day;
  } cases[] = {{QDate(1899, 12, 31), 1}, {QDate(1900, 3, 1), 61}, {QDate(2024, 1, 1), 45292}, {QDate(2024, 2, 29), 45351}};
  for (const auto& c : cases) {
    EXPECT_EQ(DateToDateTime(c.date), c.day);
    EXPECT_EQ(DateTimeToDate(c.day), c.date);
    EXPECT_EQ(DateTimeToDate(c.day + 0.75), c.date);
  }
  // Day 0 has no valid date, and an invalid date maps back to 0.
  EXPECT_FALSE(DateTimeToDate(0).isValid());
  EXPECT_EQ(DateToDateTime(QDate()), 0);
}

TEST(ModDates, TodayComesFromTheClock) {
  Clock::Fixed at(QDateTime(QDate(2024, 3, 5), QTime(18, 0)));
  // 18:00 is three quarters of a day, so Now is day 45356 plus 0.75.
  EXPECT_EQ(Today(), 45356);
  EXPECT_DOUBLE_EQ(Now(), 45356.75);
}

TEST(ModDates, TrimRemovesControlsAndBlanksAtBothEnds) {
  EXPECT_EQ(Trim(QString("\t a b \r\n") + QChar(1)), "a b");
  EXPECT_EQ(Trim("  "), "");
  // A no-break space is not trimmed; only control characters and plain blanks are.
  EXPECT_EQ(Trim(QString::fromUtf8("\u00a0x\u00a0")), QString::fromUtf8("\u00a0x\u00a0"));
}
