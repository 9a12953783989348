#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace parametric {

// The largest interval whose period in milliseconds still fits a 32-bit timer.
inline constexpr std::int32_t kMaxIntervalMinutes = 71'582;

// The minutes of an interval text as "Start Timer" accepts it: the leading decimal number,
// which must be at least 1, and a text that is nothing but that number (a fraction is cut
// off: "1.5" gives 1). Nothing when the text is refused: "0", "-5", "+5", "abc", "3 0", and
// numbers above kMaxIntervalMinutes.
std::optional<std::int32_t> AcceptIntervalText(std::string_view text);

// The timer period of an interval, kept within 1 minute and kMaxIntervalMinutes.
std::uint32_t IntervalPeriodMs(std::int32_t minutes);

}  // namespace parametric
