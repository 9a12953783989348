#pragma once

#include <cstdint>

// The main window's timers and their periods.
namespace marlevo_timers {

// One periodic run every repeat interval while "Start Timer" is down.
inline constexpr int kRepeatTimer = 0;
// The run over the start-up arguments, at the first turn of the loop; the program then closes.
inline constexpr int kStartUpRunTimer = 1;
// Starts the background refresh of the target list.
inline constexpr int kPollTimer = 2;
// Hands the worker's configuration query to the window's thread.
inline constexpr int kExpansionTimer = 3;

inline constexpr std::uint32_t kMinuteMs = 60'000;
inline constexpr std::uint32_t kPollMs = 15'000;
inline constexpr std::uint32_t kAtOnceMs = 0;
// The most minutes whose milliseconds still fit in 32 bits.
inline constexpr std::int32_t kMaxRepeatMinutes = 71'582;

}  // namespace marlevo_timers
