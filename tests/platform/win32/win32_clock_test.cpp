#include "platform/win32/win32_clock.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

namespace platform {
namespace {

TEST(Win32ClockTest, GivesACalendarTimeAndSteadyTicks) {
  Win32Clock clock;
  const LocalTime now = clock.Now();
  EXPECT_GE(now.year, 2020);
  EXPECT_GE(now.month, 1);
  EXPECT_LE(now.month, 12);
  EXPECT_GE(now.day_of_week, 0);
  EXPECT_LE(now.day_of_week, 6);
  const std::uint64_t first = clock.Ticks();
  EXPECT_GE(clock.Ticks(), first);
}

// Neither wait takes real time: one deadline has passed, the other wait has what it waits for.
TEST(Win32ClockTest, AWaitEndsAtAPassedDeadlineOrWhenItsConditionHolds) {
  Win32Clock clock;
  std::mutex mutex;
  std::condition_variable signal;
  std::unique_lock<std::mutex> lock(mutex);
  clock.WaitUntil(clock.Ticks(), signal, lock, [] { return false; });
  clock.WaitUntil(Clock::kNoDeadline, signal, lock, [] { return true; });
  EXPECT_TRUE(lock.owns_lock());
}

}  // namespace
}  // namespace platform
