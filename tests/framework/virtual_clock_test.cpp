/*
 * Checks virtual time by exact values, which is possible because the tests move the clock
 * themselves through Advance, Sleep and WaitUntil. The clock gives two readings: ticks, which
 * count elapsed time, and a local calendar, which can be set on its own. Both follow when time is
 * advanced.
 */
#include "tests/support/virtual_clock.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using platform::LocalTime;
using test_support::LocalTimeAt;
using test_support::VirtualClock;

struct AdvanceCase {
  LocalTime start;
  std::chrono::milliseconds step;
  LocalTime expected;
  // Counted from Sunday as 0: 1 January 2024, a Monday, is 1.
  int day_of_week;
};

TEST(VirtualClockTest, AdvanceRollsTheCalendarOver) {
  using std::chrono::hours;
  using std::chrono::minutes;
  // The February rows cover each leap-year rule: 2024 has a 29th and 2023 has not; 2000 has one
  // because it divides by 400, while 2100 divides by 100 only and goes straight to 1 March.
  const AdvanceCase cases[] = {
      {LocalTimeAt(2024, 1, 31, 9, 0), hours(24), LocalTimeAt(2024, 2, 1, 9, 0), 4},
      {LocalTimeAt(2024, 2, 28, 23, 30), minutes(60), LocalTimeAt(2024, 2, 29, 0, 30), 4},
      {LocalTimeAt(2023, 2, 28, 23, 30), minutes(60), LocalTimeAt(2023, 3, 1, 0, 30), 3},
      {LocalTimeAt(2023, 12, 31, 23, 59, 59), std::chrono::seconds(1),
       LocalTimeAt(2024, 1, 1, 0, 0, 0), 1},
      {LocalTimeAt(2000, 2, 28, 12, 0), hours(24), LocalTimeAt(2000, 2, 29, 12, 0), 2},
      {LocalTimeAt(2100, 2, 28, 12, 0), hours(24), LocalTimeAt(2100, 3, 1, 12, 0), 1},
  };
  for (const AdvanceCase& test : cases) {
    VirtualClock clock(test.start);
    clock.Advance(test.step);
    // A copy, since the cases are const; its weekday is then taken from the case's own column.
    LocalTime expected = test.expected;
    expected.day_of_week = test.day_of_week;
    EXPECT_EQ(clock.Now(), expected)
        << test.expected.year << "-" << test.expected.month << "-" << test.expected.day;
  }
}

TEST(VirtualClockTest, SleepMovesTimeAtOnceAndTicksFollow) {
  VirtualClock clock(LocalTimeAt(2024, 5, 6, 8, 30));
  const std::uint64_t before = clock.Ticks();
  clock.Sleep(1500);
  EXPECT_EQ(clock.Ticks() - before, 1500u);
  const LocalTime now = clock.Now();
  EXPECT_EQ(now.minute, 30);
  EXPECT_EQ(now.second, 1);
  EXPECT_EQ(now.milliseconds, 500);
}

TEST(VirtualClockTest, SetLocalTimeChangesTheCalendarButNotTheTicks) {
  VirtualClock clock;
  clock.Advance(std::chrono::minutes(5));
  clock.SetLocalTime(LocalTimeAt(2025, 3, 1, 7, 0));
  // Five minutes are 5 * 60,000 ticks, and the jump to 2025 adds none. The next minute counts on
  // from the new calendar time, 7:00 to 7:01.
  EXPECT_EQ(clock.Ticks(), 300'000u);
  clock.Advance(std::chrono::minutes(1));
  EXPECT_EQ(clock.Now().hour, 7);
  EXPECT_EQ(clock.Now().minute, 1);
  EXPECT_EQ(clock.Now().day, 1);
}

TEST(VirtualClockTest, WaitUntilReachesTheDeadlineWithoutBlocking) {
  VirtualClock clock;
  std::mutex mutex;
  std::condition_variable signal;
  std::unique_lock<std::mutex> lock(mutex);
  // Nothing notifies the signal and the predicate stays false, so this returns only because the
  // clock moves itself to the deadline.
  clock.WaitUntil(900'000, signal, lock, [] { return false; });
  EXPECT_EQ(clock.Ticks(), 900'000u);
  // Something already waiting: time stands still.
  clock.WaitUntil(2'000'000, signal, lock, [] { return true; });
  EXPECT_EQ(clock.Ticks(), 900'000u);
}

}  // namespace
