#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>

#include "platform/clock.h"

namespace test_support {

// A clock for tests: time stands still until a test advances it or someone sleeps, and a
// sleep of any length returns at once with the time moved on. Safe to use from several threads.
class VirtualClock final : public platform::Clock {
 public:
  // Starts at 2024-01-01 00:00:00 local time, tick count 0.
  VirtualClock();
  explicit VirtualClock(const platform::LocalTime& start);

  platform::LocalTime Now() const override;
  void Sleep(std::uint32_t milliseconds) override;
  std::uint64_t Ticks() const override;
  void WaitUntil(std::uint64_t deadline_ticks, std::condition_variable& signal,
                 std::unique_lock<std::mutex>& lock, const std::function<bool()>& arrived) override;

  // Moves time on; ticks and local time move together.
  void Advance(std::chrono::milliseconds duration);

  // Sets the calendar time that Now() reports from here on; ticks are not touched, as when
  // the user changes the computer's clock.
  void SetLocalTime(const platform::LocalTime& now);

 private:
  mutable std::mutex mutex_;
  std::int64_t origin_ms_ = 0;  // local calendar time at tick 0, in ms since 1970-01-01
  std::uint64_t ticks_ = 0;
};

// Milliseconds since 1970-01-01 00:00 of a calendar time read as is (no time zone); the
// fields are taken as given, so day 32 of a month runs on into the next one.
std::int64_t CalendarToMilliseconds(const platform::LocalTime& time);

// The calendar time of milliseconds since 1970-01-01 00:00, with the day of the week.
platform::LocalTime MillisecondsToCalendar(std::int64_t milliseconds);

// A calendar time by its fields, the day of the week and the milliseconds left at 0.
platform::LocalTime LocalTimeAt(int year, int month, int day, int hour = 0, int minute = 0,
                                int second = 0);

}  // namespace test_support
