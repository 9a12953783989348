#pragma once

#include <string>

#include "platform/local_time.h"

namespace platform {

// The date text of a found file: month/day/year hour:minute, with month, day and minute in
// two digits and year and hour without a leading zero ("03/07/2026 9:05").
std::string FormatDateText(const LocalTime& time);

}  // namespace platform
