/*
 * Copies a SYSTEMTIME field by field into a LocalTime, weekday included, without any zone
 * conversion or range check.
 */
#include "platform/win32/win32_local_time.h"

namespace platform {

LocalTime LocalTimeOf(const SYSTEMTIME& local) {
  LocalTime result;
  result.year = local.wYear;
  result.month = local.wMonth;
  result.day = local.wDay;
  result.hour = local.wHour;
  result.minute = local.wMinute;
  result.second = local.wSecond;
  result.milliseconds = local.wMilliseconds;
  result.day_of_week = local.wDayOfWeek;
  return result;
}

}  // namespace platform
