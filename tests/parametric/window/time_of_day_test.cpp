// The calendar rules of the time-of-day run: the next day, the first target day, and when a
// run is due.

#include "parametric/window/time_of_day.h"

#include <gtest/gtest.h>

#include <ostream>

#include "tests/support/virtual_clock.h"

namespace {

using test_support::LocalTimeAt;
// The day to start from and the day expected after it. The second date is given without a time, so
// the hour is checked against the first one.
struct DayCase {
  platform::LocalTime date;
  platform::LocalTime next;
};

// Readable names for the test list.
void PrintTo(const DayCase& c, std::ostream* out) {
  *out << c.date.year << '-' << c.date.month << '-' << c.date.day;
}

class NextDayTest : public ::testing::TestWithParam<DayCase> {};

// The expected hour comes from the starting date: 15 January at 9 must give 16 January, still at
// 9. Only the calendar fields move on.
TEST_P(NextDayTest, RollsOverMonthAndYearEnds) {
  const platform::LocalTime next = parametric::NextDay(GetParam().date);
  EXPECT_EQ(next.year, GetParam().next.year);
  EXPECT_EQ(next.month, GetParam().next.month);
  EXPECT_EQ(next.day, GetParam().next.day);
  EXPECT_EQ(next.hour, GetParam().date.hour);
}

// February covers the leap-year rule: 2024 divides by 4 and has a 29th, 1900 divides by 100 but
// not by 400 and goes straight to 1 March, and 2000 divides by 400 and has a 29th again.
INSTANTIATE_TEST_SUITE_P(
    Dates, NextDayTest,
    ::testing::Values(DayCase{LocalTimeAt(2024, 1, 15, 9), LocalTimeAt(2024, 1, 16)},
                      DayCase{LocalTimeAt(2024, 1, 31, 9), LocalTimeAt(2024, 2, 1)},
                      DayCase{LocalTimeAt(2024, 2, 28), LocalTimeAt(2024, 2, 29)},
                      DayCase{LocalTimeAt(2023, 2, 28), LocalTimeAt(2023, 3, 1)},
                      DayCase{LocalTimeAt(1900, 2, 28), LocalTimeAt(1900, 3, 1)},
                      DayCase{LocalTimeAt(2000, 2, 28), LocalTimeAt(2000, 2, 29)},
                      DayCase{LocalTimeAt(2024, 4, 30), LocalTimeAt(2024, 5, 1)},
                      DayCase{LocalTimeAt(2024, 12, 31), LocalTimeAt(2025, 1, 1)}));

// The target supplies only the day; the chosen time of day stands apart in hour and minute.
struct DueCase {
  platform::LocalTime target;
  int hour;
  int minute;
  platform::LocalTime now;
  bool due;
};

// Readable names for the test list.
void PrintTo(const DueCase& c, std::ostream* out) {
  *out << c.target.month << '-' << c.target.day << " at " << c.hour << ':' << c.minute << ", now "
       << c.now.month << '-' << c.now.day << ' ' << c.now.hour << ':' << c.now.minute;
}

class TargetTimeTest : public ::testing::TestWithParam<DueCase> {};

TEST_P(TargetTimeTest, ComparesTheDayFirstThenTheChosenMinute) {
  const DueCase& c = GetParam();
  EXPECT_EQ(parametric::IsTargetTimeReached(c.target, c.hour, c.minute, c.now), c.due);
}

// Several rows would fail if one field were compared alone. At 7:59 the minute 59 is past 30 but
// the hour is too early; at 9:10 the minute 10 is below 30 but the hour is later. 1 April is after
// 31 March although 1 is less than 31.
INSTANTIATE_TEST_SUITE_P(
    Times, TargetTimeTest,
    ::testing::Values(
        // On the target day: from the chosen minute on.
        DueCase{LocalTimeAt(2024, 3, 5), 8, 30, LocalTimeAt(2024, 3, 5, 8, 29, 59), false},
        DueCase{LocalTimeAt(2024, 3, 5), 8, 30, LocalTimeAt(2024, 3, 5, 8, 30), true},
        DueCase{LocalTimeAt(2024, 3, 5), 8, 30, LocalTimeAt(2024, 3, 5, 9, 10), true},
        DueCase{LocalTimeAt(2024, 3, 5), 8, 30, LocalTimeAt(2024, 3, 5, 7, 59), false},
        // A later target day, even at a later time of today; an earlier one, at any time.
        DueCase{LocalTimeAt(2024, 3, 6), 8, 30, LocalTimeAt(2024, 3, 5, 23, 59), false},
        DueCase{LocalTimeAt(2024, 4, 1), 0, 0, LocalTimeAt(2024, 3, 31, 23, 59), false},
        DueCase{LocalTimeAt(2025, 1, 1), 0, 0, LocalTimeAt(2024, 12, 31, 23, 59), false},
        DueCase{LocalTimeAt(2024, 3, 4), 8, 30, LocalTimeAt(2024, 3, 5, 0, 0), true},
        DueCase{LocalTimeAt(2023, 12, 31), 23, 59, LocalTimeAt(2024, 1, 1, 0, 0), true}));

TEST(FirstTargetDateTest, IsTomorrowOnlyWhenTheChosenMinuteHasPassed) {
  // Seconds don't count: 8:30:10 is still within the chosen minute 8:30, so the target stays
  // today, and the due check above already accepts that minute.
  EXPECT_EQ(parametric::FirstTargetDate(LocalTimeAt(2024, 1, 31, 8, 30, 10), 8, 30).day, 31);
  EXPECT_EQ(parametric::FirstTargetDate(LocalTimeAt(2024, 1, 31, 8, 29), 8, 30).day, 31);
  // One minute later the target moves on from 31 January, so both month and day must roll over.
  const platform::LocalTime tomorrow =
      parametric::FirstTargetDate(LocalTimeAt(2024, 1, 31, 8, 31), 8, 30);
  EXPECT_EQ(tomorrow.month, 2);
  EXPECT_EQ(tomorrow.day, 1);
  // The minutes are equal here, 0 and 0, so the hour alone decides that the time has passed.
  EXPECT_EQ(parametric::FirstTargetDate(LocalTimeAt(2024, 1, 31, 9, 0), 8, 0).month, 2);
}

// The second argument supplies the date, replacing the first one's 2 January.
TEST(WithDateOfTest, TakesTodaysDay) {
  const platform::LocalTime moved =
      parametric::WithDateOf(LocalTimeAt(2024, 1, 2), LocalTimeAt(2024, 3, 4, 5, 6));
  EXPECT_EQ(moved.year, 2024);
  EXPECT_EQ(moved.month, 3);
  EXPECT_EQ(moved.day, 4);
}

}  // namespace
