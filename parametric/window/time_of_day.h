#pragma once

#include "platform/local_time.h"

namespace parametric {

// The next calendar day of a date, rolling over month and year ends; the time of day is kept.
platform::LocalTime NextDay(const platform::LocalTime& date);

// The day of the first time-of-day run when the timer starts now: today, or tomorrow when the
// chosen hour and minute have already passed (the current minute itself still counts as to
// come).
platform::LocalTime FirstTargetDate(const platform::LocalTime& now, int hour, int minute);

// Whether the time-of-day run is due: only the target date's year, month and day count. A
// target day before today is due; on the target day the run is due from the chosen minute on.
bool IsTargetTimeReached(const platform::LocalTime& target_date, int hour, int minute,
                         const platform::LocalTime& now);

// The target date moved to today's year, month and day.
platform::LocalTime WithDateOf(const platform::LocalTime& target_date,
                               const platform::LocalTime& today);

}  // namespace parametric
