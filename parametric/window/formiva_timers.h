#pragma once

#include <cstdint>

// The main window's timers and their periods.
namespace formiva_timers {

// The timed run: every interval, or the minute check of the time of day.
inline constexpr int kRunTimer = 0;
// The command-line batch, once, at the first turn of the loop after set-up.
inline constexpr int kCommandLineTimer = 1;
// The refresh of the workbook list while the run timer is on.
inline constexpr int kRefreshTimer = 2;

inline constexpr std::uint32_t kMinuteMs = 60'000;
inline constexpr std::uint32_t kRefreshMs = 15'000;
inline constexpr std::uint32_t kCommandLineMs = 0;

}  // namespace formiva_timers
