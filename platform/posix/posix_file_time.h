#pragma once

#include <cstdint>
#include <optional>

#include "platform/local_time.h"

namespace platform {

// Seconds between 1601-01-01 and 1970-01-01, both UTC.
inline constexpr std::int64_t kFileTimeEpochOffsetSeconds = 11644473600;

// A POSIX time (seconds and nanoseconds since 1970, UTC) as a file time;
// times before 1601 give 0.
FileTime FileTimeFromUnix(std::int64_t seconds, std::int64_t nanoseconds);

// Conversions through the time zone of the process (TZ and the system's
// zone data); nothing when the time cannot be represented.
std::optional<LocalTime> PosixFileTimeToLocalTime(FileTime time);

// Reads the time zone of the process afresh (TZ and the system's zone data).
void ReadPosixTimeZone();
// The conversion to local time in the zone read last, without reading it again: for many
// conversions after one ReadPosixTimeZone().
std::optional<LocalTime> PosixFileTimeToLocalTimeInReadZone(FileTime time);
std::optional<FileTime> PosixLocalTimeToFileTime(const LocalTime& time);

}  // namespace platform
