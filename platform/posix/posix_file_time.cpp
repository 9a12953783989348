#include "platform/posix/posix_file_time.h"

#include <time.h>

namespace platform {
namespace {

constexpr std::int64_t kUnitsPerSecond = 10'000'000;

bool InRange(int value, int low, int high) {
  return value >= low && value <= high;
}

}  // namespace

FileTime FileTimeFromUnix(std::int64_t seconds, std::int64_t nanoseconds) {
  // Keep the sum in range: no file time reaches this far (year 30828).
  constexpr std::int64_t kMaxSeconds = 910692730085;
  if (seconds < -kFileTimeEpochOffsetSeconds) {
    return 0;
  }
  if (seconds > kMaxSeconds) {
    seconds = kMaxSeconds;
  }
  const std::int64_t since_1601 = seconds + kFileTimeEpochOffsetSeconds;
  const std::int64_t units = since_1601 * kUnitsPerSecond + nanoseconds / 100;
  return units < 0 ? 0 : static_cast<FileTime>(units);
}

std::optional<LocalTime> PosixFileTimeToLocalTime(FileTime time) {
  // localtime_r alone may keep a zone read earlier; follow changes as Windows does.
  ReadPosixTimeZone();
  return PosixFileTimeToLocalTimeInReadZone(time);
}

void ReadPosixTimeZone() {
  tzset();
}

std::optional<LocalTime> PosixFileTimeToLocalTimeInReadZone(FileTime time) {
  const auto whole_seconds = static_cast<std::int64_t>(time / kUnitsPerSecond);
  const auto remainder = static_cast<std::int64_t>(time % kUnitsPerSecond);
  const time_t unix_seconds = static_cast<time_t>(whole_seconds - kFileTimeEpochOffsetSeconds);
  tm fields{};
  if (localtime_r(&unix_seconds, &fields) == nullptr) {
    return std::nullopt;
  }
  LocalTime local;
  local.year = fields.tm_year + 1900;
  local.month = fields.tm_mon + 1;
  local.day = fields.tm_mday;
  local.hour = fields.tm_hour;
  local.minute = fields.tm_min;
  // A leap second shows as the last ordinary second, as Windows has none.
  local.second = fields.tm_sec > 59 ? 59 : fields.tm_sec;
  local.milliseconds = static_cast<int>(remainder / 10'000);
  local.day_of_week = fields.tm_wday;
  return local;
}

std::optional<FileTime> PosixLocalTimeToFileTime(const LocalTime& time) {
  // Reject what a calendar does not have instead of letting mktime roll it over.
  if (!InRange(time.year, 1601, 30827) || !InRange(time.month, 1, 12) ||
      !InRange(time.day, 1, 31) || !InRange(time.hour, 0, 23) || !InRange(time.minute, 0, 59) ||
      !InRange(time.second, 0, 59) || !InRange(time.milliseconds, 0, 999)) {
    return std::nullopt;
  }
  tm fields{};
  fields.tm_year = time.year - 1900;
  fields.tm_mon = time.month - 1;
  fields.tm_mday = time.day;
  fields.tm_hour = time.hour;
  fields.tm_min = time.minute;
  fields.tm_sec = time.second;
  fields.tm_isdst = -1;
  const time_t unix_seconds = mktime(&fields);
  // mktime normalises a day past the month's end (31 April): the date must survive.
  if (fields.tm_mday != time.day || fields.tm_mon != time.month - 1 ||
      fields.tm_year != time.year - 1900) {
    return std::nullopt;
  }
  if (unix_seconds == static_cast<time_t>(-1)) {
    // -1 is also one valid second; tell it from a failure by converting back.
    tm check{};
    if (localtime_r(&unix_seconds, &check) == nullptr || check.tm_hour != time.hour ||
        check.tm_min != time.minute || check.tm_sec != time.second) {
      return std::nullopt;
    }
  }
  const std::int64_t since_1601 =
      static_cast<std::int64_t>(unix_seconds) + kFileTimeEpochOffsetSeconds;
  if (since_1601 < 0) {
    return std::nullopt;
  }
  return static_cast<FileTime>(since_1601 * kUnitsPerSecond +
                               static_cast<std::int64_t>(time.milliseconds) * 10'000);
}

}  // namespace platform
