/*
 * Checks the date and helper functions of the wardtool global module. Date-time text is written in
 * the current locale's short date with a four-digit year, and read back in that locale's day and
 * month order; a test writes and reads each value in several locales and expects it back.
 * LocaleGuard sets a locale for one block. Clock::Fixed sets the present time, against which the
 * reading test places two-digit years. The helper test covers six-digit padding, trimming trailing
 * path delimiters, comparing directories by the platform's case rule, and clearing an update
 * structure.
 */
#include <gtest/gtest.h>

#include "Clock.h"
#include "ModDates.h"
#include "ModWardtoolGlobal.h"
#include "WardtoolTestSupport.h"

namespace {

// A TDateTime's whole part is the day and its fraction the time of day, so adding 0.25, 0.5 or
// 0.75 to a day gives 06:00, noon or 18:00.
TDateTime Day(int y, int m, int d) { return DateToDateTime(QDate(y, m, d)); }

}  // namespace

TEST(WardtoolDates, WrittenInTheLocaleShortDateWithFourDigitYear) {
  EXPECT_EQ(Wardtool::DateTimeText(Day(2026, 3, 1)), "01/03/2026");
  // A time is written only when the fraction is not zero; noon adds " 12:00:00" after the date.
  EXPECT_EQ(Wardtool::DateTimeText(Day(2026, 12, 14) + 0.5), "14/12/2026 12:00:00");
  {
    // The locale's own pattern has a two-digit year, but the text still carries four digits, while
    // the unpadded M/d order is kept.
    LocaleGuard us(QLocale(QLocale::English, QLocale::UnitedStates));  // short date "M/d/yy"
    EXPECT_EQ(Wardtool::DateTimeText(Day(2026, 3, 1)), "3/1/2026");
  }
  {
    LocaleGuard de(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(Wardtool::DateTimeText(Day(2026, 3, 1)), "01.03.2026");
  }
}

TEST(WardtoolDates, ReadBackInTheLocaleOrder) {
  // With the present set in 2026, "1/3/26" reads as 2026 and "1/3/77" as 1977.
  Clock::Fixed at(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
  struct Case {
    const char* text;
    TDateTime expected;  // 0: cannot be read
  } gb[] = {
      {"01/03/2026", Day(2026, 3, 1)},
      {"1/3/2026", Day(2026, 3, 1)},
      {" 14.12.2026 ", Day(2026, 12, 14)},
      {"14-12-2026", Day(2026, 12, 14)},
      {"1/3/26", Day(2026, 3, 1)},
      {"1/3/77", Day(1977, 3, 1)},
      {"14/12/2026 12:00:00", Day(2026, 12, 14) + 0.5},
      {"14/12/2026 6:00", Day(2026, 12, 14) + 0.25},
      {"14/12/2026 6:00:00 PM", Day(2026, 12, 14) + 0.75},
      {"14/12/2026 12:00 am", Day(2026, 12, 14)},
      {"12/14/2026", 0},  // month 14
      {"31/02/2026", 0},
      {"14/12/2026 25:00", 0},
      {"14/12/2026 13:00 PM", 0},
      {"14/12", 0},
      {"", 0},
      {"yesterday", 0},
      {"30/12/1899", 0},  // the zero date is no date
      {"99999/1/1", 0},
  };
  for (const auto& c : gb) {
    // Seeded with -1, so a failed read that left the value untouched would show; a failed read
    // must set it to 0, the expected value of every unreadable case.
    TDateTime v = -1;
    EXPECT_EQ(Wardtool::ReadDateTimeText(c.text, v), c.expected != 0) << c.text;
    EXPECT_DOUBLE_EQ(v, c.expected) << c.text;
  }
  LocaleGuard us(QLocale(QLocale::English, QLocale::UnitedStates));
  TDateTime v = 0;
  EXPECT_TRUE(Wardtool::ReadDateTimeText("12/14/2026", v));
  EXPECT_DOUBLE_EQ(v, Day(2026, 12, 14));
  EXPECT_TRUE(Wardtool::ReadDateTimeText("3/1/26", v));
  EXPECT_DOUBLE_EQ(v, Day(2026, 3, 1));
  // A date written under the British order cannot be read under the American one.
  EXPECT_FALSE(Wardtool::ReadDateTimeText("14/12/2026", v));
}

TEST(WardtoolDates, EveryWrittenDateReadsBackInTheSameLocale) {
  const QLocale locales[] = {QLocale(QLocale::English, QLocale::UnitedKingdom),
                             QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German),
                             QLocale(QLocale::Japanese, QLocale::Japan), QLocale(QLocale::Dutch)};
  // The last value carries 18:00, so the time part must also survive the trip, to within 1e-6 of a
  // day.
  const TDateTime values[] = {Day(2000, 1, 1), Day(2026, 2, 28), Day(2031, 12, 31) + 0.75};
  for (const QLocale& l : locales) {
    LocaleGuard guard(l);
    for (TDateTime value : values) {
      TDateTime back = 0;
      const QString text = Wardtool::DateTimeText(value);
      EXPECT_TRUE(Wardtool::ReadDateTimeText(text, back)) << l.name().toStdString() << " " << text.toStdString();
      EXPECT_NEAR(back, value, 1e-6) << l.name().toStdString() << " " << text.toStdString();
    }
  }
}

TEST(WardtoolHelpers, NumbersDelimitersAndDirectoryCase) {
  // Numbers are padded with zeros to six digits; a longer number is kept whole, not cut.
  EXPECT_EQ(Wardtool::SixDigits(0), "000000");
  EXPECT_EQ(Wardtool::SixDigits(1), "000001");
  EXPECT_EQ(Wardtool::SixDigits(123456), "123456");
  EXPECT_EQ(Wardtool::SixDigits(1234567), "1234567");

  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"/srv/setup/", "/srv/setup"}, {"/srv/setup//", "/srv/setup"}, {"/srv/setup", "/srv/setup"},
               {"\\\\server\\setup\\", "\\\\server\\setup"}, {"/", "/"}, {"C:\\", "C:\\"}, {"", ""}};
  // All trailing separators go, of either kind, but a root such as "/" or "C:\" keeps its own.
  for (const auto& c : cases) EXPECT_EQ(Wardtool::WithoutTrailingDelimiter(c.in), c.out) << c.in;

  EXPECT_TRUE(Wardtool::SameDirectory("/srv/Plan", "/srv/Plan"));
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
  EXPECT_TRUE(Wardtool::SameDirectory("/srv/Plan", "/srv/plan"));
#else
  EXPECT_FALSE(Wardtool::SameDirectory("/srv/Plan", "/srv/plan"));
#endif

  // ClearUpdateStructure resets the date to 0 and empties RunSetup.
  TUpdateStructure u{45000, "x"};
  ClearUpdateStructure(u);
  EXPECT_EQ(u.Date, 0);
  EXPECT_TRUE(u.RunSetup.isEmpty());
}
