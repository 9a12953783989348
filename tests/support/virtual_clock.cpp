#include "tests/support/virtual_clock.h"

namespace test_support {

using platform::LocalTime;

namespace {

constexpr std::int64_t kMsPerDay = 86'400'000;

// Days since 1970-01-01 of a proleptic Gregorian date (month 1..12, any day).
std::int64_t DaysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day) {
  // January and February count as months 10 and 11 of the year before, so 29 February is the last
  // day of its year and shifts no later month.
  year -= month <= 2 ? 1 : 0;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t year_of_era = year - era * 400;
  const std::int64_t month_from_march = month > 2 ? month - 3 : month + 9;
  // The fraction gives the days before each month, counted from March: 0 for March, 31 for April,
  // 61 for May.
  const std::int64_t day_of_year = (153 * month_from_march + 2) / 5 + day - 1;
  const std::int64_t day_of_era =
      year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * 146097 + day_of_era - 719468;
}

LocalTime DefaultStart() {
  LocalTime start;
  start.year = 2024;
  start.month = 1;
  start.day = 1;
  return start;
}

}  // namespace

std::int64_t CalendarToMilliseconds(const LocalTime& time) {
  // Months outside 1..12 are carried into the year first, so that normalising works both ways.
  std::int64_t month_index = static_cast<std::int64_t>(time.month) - 1;
  // Division rounds towards zero, hence the -11: month 0 has index -1, which takes one year off
  // and becomes index 11, December; month 13 becomes January of the next year.
  std::int64_t year = time.year + (month_index >= 0 ? month_index / 12 : (month_index - 11) / 12);
  month_index = ((month_index % 12) + 12) % 12;
  const std::int64_t days = DaysFromCivil(year, month_index + 1, 1) + time.day - 1;
  return days * kMsPerDay + static_cast<std::int64_t>(time.hour) * 3'600'000 +
         static_cast<std::int64_t>(time.minute) * 60'000 +
         static_cast<std::int64_t>(time.second) * 1000 + time.milliseconds;
}

LocalTime MillisecondsToCalendar(std::int64_t milliseconds) {
  std::int64_t days = milliseconds / kMsPerDay;
  std::int64_t in_day = milliseconds % kMsPerDay;
  // Times before 1970 leave a negative remainder: -1 ms becomes day -1 with 86,399,999 ms, the
  // last millisecond of 1969-12-31.
  if (in_day < 0) {
    in_day += kMsPerDay;
    --days;
  }
  // Inverse of DaysFromCivil.
  const std::int64_t shifted = days + 719468;
  const std::int64_t era = (shifted >= 0 ? shifted : shifted - 146096) / 146097;
  const std::int64_t day_of_era = shifted - era * 146097;
  const std::int64_t year_of_era =
      (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const std::int64_t day_of_year =
      day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const std::int64_t month_from_march = (5 * day_of_year + 2) / 153;
  const std::int64_t day = day_of_year - (153 * month_from_march + 2) / 5 + 1;
  const std::int64_t month = month_from_march < 10 ? month_from_march + 3 : month_from_march - 9;
  const std::int64_t year = year_of_era + era * 400 + (month <= 2 ? 1 : 0);

  LocalTime result;
  result.year = static_cast<int>(year);
  result.month = static_cast<int>(month);
  result.day = static_cast<int>(day);
  result.hour = static_cast<int>(in_day / 3'600'000);
  result.minute = static_cast<int>(in_day / 60'000 % 60);
  result.second = static_cast<int>(in_day / 1000 % 60);
  result.milliseconds = static_cast<int>(in_day % 1000);
  // 1970-01-01 was a Thursday (4).
  result.day_of_week = static_cast<int>(((days % 7) + 7 + 4) % 7);
  return result;
}

VirtualClock::VirtualClock() : VirtualClock(DefaultStart()) {}

VirtualClock::VirtualClock(const LocalTime& start) : origin_ms_(CalendarToMilliseconds(start)) {}

LocalTime VirtualClock::Now() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return MillisecondsToCalendar(origin_ms_ + static_cast<std::int64_t>(ticks_));
}

void VirtualClock::Sleep(std::uint32_t milliseconds) {
  Advance(std::chrono::milliseconds(milliseconds));
}

std::uint64_t VirtualClock::Ticks() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return ticks_;
}

// A deadline is not waited for in real time: the ticks jump to it, and one already passed leaves
// them alone. The caller must hold lock, which the wait without a deadline releases while it
// sleeps. arrived runs before mutex_ is taken, so it may read this clock without a deadlock.
void VirtualClock::WaitUntil(std::uint64_t deadline_ticks, std::condition_variable& signal,
                             std::unique_lock<std::mutex>& lock,
                             const std::function<bool()>& arrived) {
  if (arrived()) {
    return;
  }
  if (deadline_ticks == kNoDeadline) {
    // Nothing will come due by itself: only another thread can deliver work.
    signal.wait(lock, arrived);
    return;
  }
  std::lock_guard<std::mutex> guard(mutex_);
  if (deadline_ticks > ticks_) {
    ticks_ = deadline_ticks;
  }
}

void VirtualClock::Advance(std::chrono::milliseconds duration) {
  if (duration.count() <= 0) {
    return;
  }
  std::lock_guard<std::mutex> guard(mutex_);
  ticks_ += static_cast<std::uint64_t>(duration.count());
}

void VirtualClock::SetLocalTime(const LocalTime& now) {
  std::lock_guard<std::mutex> guard(mutex_);
  // Keeps origin plus ticks equal to the new time: at tick 5000 the origin lies 5 seconds before
  // it.
  origin_ms_ = CalendarToMilliseconds(now) - static_cast<std::int64_t>(ticks_);
}

platform::LocalTime LocalTimeAt(int year, int month, int day, int hour, int minute, int second) {
  platform::LocalTime time;
  time.year = year;
  time.month = month;
  time.day = day;
  time.hour = hour;
  time.minute = minute;
  time.second = second;
  return time;
}

}  // namespace test_support
