#pragma once

#include <cstdint>

namespace platform {

// A calendar time in the local time zone, as the clock and the file system
// report it (the fields of a Windows SYSTEMTIME).
struct LocalTime {
  int year = 1601;
  int month = 1;         // 1..12
  int day = 1;           // 1..31
  int hour = 0;          // 0..23
  int minute = 0;        // 0..59
  int second = 0;        // 0..59
  int milliseconds = 0;  // 0..999
  int day_of_week = 1;   // 0 = Sunday

  friend bool operator==(const LocalTime&, const LocalTime&) = default;
};

// A point in time as 100-nanosecond intervals since 1601-01-01 UTC.
using FileTime = std::uint64_t;

}  // namespace platform
