/*
 * Gives local calendar time, sleeping, a millisecond tick count and a bounded wait on a condition
 * variable. Calendar time follows the system clock, which can be set; ticks come from the steady
 * clock, so a WaitUntil deadline, given as a Ticks value, does not shift when the time of day is
 * changed.
 */
#include "platform/posix/real_clock.h"

#include <time.h>

#include <chrono>
#include <thread>

namespace platform {

LocalTime RealClock::Now() const {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  time_t seconds = now.tv_sec;
  localtime_r(&seconds, &local);
  LocalTime result;
  // tm counts years from 1900 and months from 0, so March 2026 arrives as 126 and 2.
  result.year = local.tm_year + 1900;
  result.month = local.tm_mon + 1;
  result.day = local.tm_mday;
  result.hour = local.tm_hour;
  result.minute = local.tm_min;
  // A leap second shows as 60 here; the calendar type stops at 59.
  result.second = local.tm_sec > 59 ? 59 : local.tm_sec;
  result.milliseconds = static_cast<int>(now.tv_nsec / 1000000);
  result.day_of_week = local.tm_wday;
  return result;
}

void RealClock::Sleep(std::uint32_t milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

std::uint64_t RealClock::Ticks() const {
  const auto since_origin = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(since_origin).count());
}

void RealClock::WaitUntil(std::uint64_t deadline_ticks, std::condition_variable& signal,
                          std::unique_lock<std::mutex>& lock,
                          const std::function<bool()>& arrived) {
  if (deadline_ticks == kNoDeadline) {
    signal.wait(lock, arrived);
    return;
  }
  const std::uint64_t now = Ticks();
  // The subtraction below is unsigned: a deadline of 100 at tick 150 would wrap to an enormous
  // wait. This return does not evaluate arrived.
  if (deadline_ticks <= now) {
    return;
  }
  signal.wait_for(lock, std::chrono::milliseconds(deadline_ticks - now), arrived);
}

}  // namespace platform
