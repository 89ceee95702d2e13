// Allowance arithmetic: first instalment dates, sums at dates, single
// precision at the boundaries, and damaged values that must not hang.
#include <gtest/gtest.h>

#include <QDate>

#include "ModDates.h"
#include "ModTrack.h"

namespace {

// Builds a TDateTime through DateToDateTime so that each case compares values in the same form the
// TTrack functions return.
TDateTime D(int y, int m, int d) { return DateToDateTime(QDate(y, m, d)); }

// One row of the table: the kind of allowance, when the track starts, the weekday weekly
// instalments fall on, the yearly allowance, the amount brought forward, the date the sum is read
// at, and the exact float expected there.
struct AllowanceCase {
  const char* name;
  // One of the conTRACKBY constants; the kind decides both the first instalment date and how the
  // yearly figure is split.
  int applyBy;
  TDateTime start;
  // Weekday number for weekly instalments, counted with Monday as 1 and Sunday as 7 in these
  // cases; the other kinds are given 1.
  int startDay;
  // The yearly figure, divided evenly among the instalments: 20 quarterly gives 5 each, 12 monthly
  // gives 1 each, and 52 weekly gives 1 each.
  float allowance;
  float broughtForward;
  TDateTime at;
  // Compared with EXPECT_EQ, so the float must match bit for bit, which is what the single
  // precision rows rely on.
  float expected;
};

// gtest calls this to print a failing parameter, so a failure shows the case's name instead of the
// struct's raw bytes.
void PrintTo(const AllowanceCase& c, std::ostream* os) { *os << c.name; }

// Holds no state of its own; it only ties the parameter type to the test.
class AllowanceTable : public ::testing::TestWithParam<AllowanceCase> {};

// Each row exercises both functions in a chain: the first instalment date is computed from start
// and startDay, then passed to InstalmentSum.
TEST_P(AllowanceTable, SumAtDate) {
  const AllowanceCase& c = GetParam();
  // For example, monthly from 2 January gives a first instalment on 1 February, so a sum read on
  // 31 January holds nothing.
  const TDateTime first = TTrack::FirstInstalmentDate(c.applyBy, c.start, c.startDay);
  EXPECT_EQ(TTrack::InstalmentSum(c.applyBy, first, c.allowance, c.broughtForward, c.at), c.expected) << c.name;
}

// 2024-01-01 is a Monday.
INSTANTIATE_TEST_SUITE_P(
    Track, AllowanceTable,
    ::testing::Values(
        AllowanceCase{"yearly from 15 March: nothing before next January", conTRACKBYYEAR, D(2024, 3, 15), 1, 20, 0,
                      D(2024, 12, 31), 0},
        AllowanceCase{"yearly from 15 March: 20 from 1 January on", conTRACKBYYEAR, D(2024, 3, 15), 1, 20, 0,
                      D(2025, 1, 1), 20},
        AllowanceCase{"yearly from 1 January counts that day", conTRACKBYYEAR, D(2024, 1, 1), 1, 20, 0, D(2024, 1, 1),
                      20},
        AllowanceCase{"yearly, second year", conTRACKBYYEAR, D(2024, 1, 1), 1, 20, 0, D(2025, 6, 1), 40},
        AllowanceCase{"yearly, day before start", conTRACKBYYEAR, D(2024, 1, 1), 1, 20, 2, D(2023, 12, 31), 2},
        AllowanceCase{"monthly 12 from 1 January at 15 March", conTRACKBYMONTH, D(2024, 1, 1), 1, 12, 0,
                      D(2024, 3, 15), 3},
        AllowanceCase{"monthly: last day of a month", conTRACKBYMONTH, D(2024, 1, 1), 1, 12, 0, D(2024, 1, 31), 1},
        AllowanceCase{"monthly: an instalment counts from its own date", conTRACKBYMONTH, D(2024, 1, 1), 1, 12, 0,
                      D(2024, 2, 1), 2},
        AllowanceCase{"monthly from the 2nd starts next month", conTRACKBYMONTH, D(2024, 1, 2), 1, 12, 0,
                      D(2024, 1, 31), 0},
        AllowanceCase{"monthly with days brought forward", conTRACKBYMONTH, D(2024, 1, 1), 1, 12, 2.5f,
                      D(2024, 1, 15), 3.5f},
        AllowanceCase{"monthly, brought forward only before the first", conTRACKBYMONTH, D(2024, 1, 20), 1, 12, 2.5f,
                      D(2024, 1, 31), 2.5f},
        AllowanceCase{"quarterly from 1 April", conTRACKBYQUARTER, D(2024, 4, 1), 1, 20, 0, D(2024, 4, 1), 5},
        AllowanceCase{"quarterly: end of the quarter", conTRACKBYQUARTER, D(2024, 4, 1), 1, 20, 0, D(2024, 6, 30), 5},
        AllowanceCase{"quarterly: next quarter", conTRACKBYQUARTER, D(2024, 4, 1), 1, 20, 0, D(2024, 7, 1), 10},
        AllowanceCase{"quarterly from 2 April starts in July", conTRACKBYQUARTER, D(2024, 4, 2), 1, 20, 0,
                      D(2024, 6, 30), 0},
        AllowanceCase{"quarterly from November starts in January", conTRACKBYQUARTER, D(2024, 11, 15), 1, 20, 0,
                      D(2025, 1, 1), 5},
        AllowanceCase{"weekly from a Wednesday, weeks from Monday", conTRACKBYWEEK, D(2024, 1, 3), 1, 52, 0,
                      D(2024, 1, 7), 0},
        AllowanceCase{"weekly: first Monday", conTRACKBYWEEK, D(2024, 1, 3), 1, 52, 0, D(2024, 1, 8), 1},
        AllowanceCase{"weekly: second Monday", conTRACKBYWEEK, D(2024, 1, 3), 1, 52, 0, D(2024, 1, 15), 2},
        AllowanceCase{"weekly: 53 Mondays in 2024", conTRACKBYWEEK, D(2024, 1, 1), 1, 52, 0, D(2024, 12, 31), 53},
        AllowanceCase{"weekly: weeks from Sunday", conTRACKBYWEEK, D(2024, 1, 1), 7, 52, 0, D(2024, 1, 6), 0},
        AllowanceCase{"weekly: first Sunday", conTRACKBYWEEK, D(2024, 1, 1), 7, 52, 0, D(2024, 1, 7), 1},
        // Single precision: twelve twelfths of 1 stay below 1, twelve twelfths
        // of 7 end above 7 (in double precision both sides would differ).
        AllowanceCase{"monthly 1 after a year", conTRACKBYMONTH, D(2024, 1, 1), 1, 1, 0, D(2024, 12, 1),
                      0.99999988079071044921875f},
        AllowanceCase{"monthly 7 after a year", conTRACKBYMONTH, D(2024, 1, 1), 1, 7, 0, D(2024, 12, 1),
                      7.00000047683715820312500f},
        AllowanceCase{"weekly 1 after 52 weeks", conTRACKBYWEEK, D(2024, 1, 1), 1, 1, 0, D(2024, 12, 23),
                      1.00000047683715820312500f}),
    [](const ::testing::TestParamInfo<AllowanceCase>& info) { return "case" + std::to_string(info.index); });

// A start on a period boundary is kept, and any other start moves to the next boundary. The
// overall total returns the start unchanged.
TEST(TrackAllowance, FirstInstalmentDates) {
  EXPECT_EQ(TTrack::FirstInstalmentDate(conTRACKBYTOTAL, D(2024, 3, 15), 1), D(2024, 3, 15));
  EXPECT_EQ(TTrack::FirstInstalmentDate(conTRACKBYYEAR, D(2024, 1, 1), 1), D(2024, 1, 1));
  EXPECT_EQ(TTrack::FirstInstalmentDate(conTRACKBYYEAR, D(2024, 1, 2), 1), D(2025, 1, 1));
  EXPECT_EQ(TTrack::FirstInstalmentDate(conTRACKBYQUARTER, D(2024, 10, 1), 1), D(2024, 10, 1));
  EXPECT_EQ(TTrack::FirstInstalmentDate(conTRACKBYQUARTER, D(2024, 2, 1), 1), D(2024, 4, 1));
  // The next quarter boundary after 31 December lies in the following year.
  EXPECT_EQ(TTrack::FirstInstalmentDate(conTRACKBYQUARTER, D(2024, 12, 31), 1), D(2025, 1, 1));
  EXPECT_EQ(TTrack::FirstInstalmentDate(conTRACKBYMONTH, D(2024, 12, 2), 1), D(2025, 1, 1));
  EXPECT_EQ(TTrack::FirstInstalmentDate(conTRACKBYWEEK, D(2024, 1, 1), 1), D(2024, 1, 1));
  // With Monday as the start day, Tuesday 2 January moves on to Monday 8 January.
  EXPECT_EQ(TTrack::FirstInstalmentDate(conTRACKBYWEEK, D(2024, 1, 2), 1), D(2024, 1, 8));
  // Start day 3 is Wednesday, so Tuesday 2 January moves only one day, to 3 January.
  EXPECT_EQ(TTrack::FirstInstalmentDate(conTRACKBYWEEK, D(2024, 1, 2), 3), D(2024, 1, 3));
}

// Even six years after the start, the sum is 5, the brought-forward amount; the allowance of 10 is
// not added.
TEST(TrackAllowance, OverallTotalIgnoresDates) {
  // The overall total has no instalments of its own: only what is brought
  // forward; TTrack::AllowanceAtDate adds the allowance.
  EXPECT_EQ(TTrack::InstalmentSum(conTRACKBYTOTAL, D(2024, 1, 1), 10, 5, D(2030, 1, 1)), 5);
}

// Damaged values (an enumeration out of range, a start day out of range, a
// date at the end of the calendar, a span of thousands of years) end at once.
TEST(TrackAllowance, DamagedValuesEnd) {
  // An ApplyBy value outside the enumeration adds no instalments, so only the brought-forward 1
  // remains.
  EXPECT_EQ(TTrack::InstalmentSum(99, D(2024, 1, 1), 12, 1, D(2025, 1, 1)), 1);
  EXPECT_EQ(TTrack::InstalmentSum(-1, D(2024, 1, 1), 12, 1, D(2025, 1, 1)), 1);
  // For an unknown kind there is no next date: the argument comes back unchanged.
  EXPECT_EQ(TTrack::NextInstalmentDate(99, D(2024, 1, 1)), D(2024, 1, 1));
  // Wednesday 3 January with start day 0.
  const TDateTime first = TTrack::FirstInstalmentDate(conTRACKBYWEEK, D(2024, 1, 3), 0);
  EXPECT_EQ(first, D(2024, 1, 8));  // an unknown start day reads as Monday
  // A start day far above 7 is read as Monday as well.
  EXPECT_EQ(TTrack::FirstInstalmentDate(conTRACKBYWEEK, D(2024, 1, 3), 250), D(2024, 1, 8));
  // From year 1 to a date far past the calendar: bounded, every week counted.
  const float sum = TTrack::InstalmentSum(conTRACKBYWEEK, D(1, 1, 1), 52, 0, 1.0e12);
  // Each weekly instalment adds 52/52 = 1, so more than 400000 means several thousand years of
  // weeks were counted rather than cut off early.
  EXPECT_GT(sum, 400000.0f);
  // A raw value far past the calendar comes back unchanged instead of being stepped.
  EXPECT_EQ(TTrack::NextInstalmentDate(conTRACKBYYEAR, 1.0e9), 1.0e9);
  // The first monthly date is also left unchanged for such a value.
  EXPECT_EQ(TTrack::FirstInstalmentDate(conTRACKBYMONTH, 1.0e9, 1), 1.0e9);
}

}  // namespace
