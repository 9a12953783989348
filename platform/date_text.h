#pragma once

#include <string>

#include "platform/local_time.h"

namespace platform {

// The date text of a found file: year/month/day hour:minute, with month, day and minute in
// two digits and year and hour without a leading zero ("2026/03/07 9:05"). Lists sort it as
// text, so its shape must not change.
std::string FormatDateText(const LocalTime& time);

}  // namespace platform
