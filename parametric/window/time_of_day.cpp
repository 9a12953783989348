/*
 * Calendar arithmetic for a run at a set time of day, working only on the values passed in.
 * FirstTargetDate picks the starting day, IsTargetTimeReached tests that day and minute against
 * the present, and WithDateOf and NextDay produce a moved date.
 */
#include "parametric/window/time_of_day.h"

#include <tuple>

namespace parametric {

namespace {

bool IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && IsLeapYear(year)) {
    return 29;
  }
  // A month outside 1 to 12 counts as 31 days, which keeps the table index in range.
  return month >= 1 && month <= 12 ? kDays[month - 1] : 31;
}

}  // namespace

platform::LocalTime NextDay(const platform::LocalTime& date) {
  platform::LocalTime next = date;
  next.day_of_week = (date.day_of_week + 1) % 7;
  if (++next.day <= DaysInMonth(next.year, next.month)) {
    return next;
  }
  next.day = 1;
  if (++next.month <= 12) {
    return next;
  }
  next.month = 1;
  ++next.year;
  return next;
}

platform::LocalTime FirstTargetDate(const platform::LocalTime& now, int hour, int minute) {
  // The comparison is strict: at 14:30 a chosen 14:30 stays today, and IsTargetTimeReached, which
  // accepts the equal minute, is then due at once.
  if (hour < now.hour || (hour == now.hour && minute < now.minute)) {
    return NextDay(now);
  }
  return now;
}

bool IsTargetTimeReached(const platform::LocalTime& target_date, int hour, int minute,
                         const platform::LocalTime& now) {
  // Tuples compare year first, then month, then day, so 31 December 2023 comes before 1 January
  // 2024.
  const auto target_day = std::tie(target_date.year, target_date.month, target_date.day);
  const auto today = std::tie(now.year, now.month, now.day);
  if (target_day > today) {
    return false;
  }
  if (target_day < today) {
    return true;
  }
  return hour < now.hour || (hour == now.hour && minute <= now.minute);
}

platform::LocalTime WithDateOf(const platform::LocalTime& target_date,
                               const platform::LocalTime& today) {
  platform::LocalTime moved = target_date;
  moved.year = today.year;
  moved.month = today.month;
  moved.day = today.day;
  moved.day_of_week = today.day_of_week;
  return moved;
}

}  // namespace parametric
