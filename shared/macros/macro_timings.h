#pragma once

#include <cstdint>
#include <span>

// One point of a batch run at which user macros run: its id, the settings section that keeps
// its texts, and the string id of its label in the macro dialog.
struct MacroTiming {
  std::int32_t id;
  const char* section;
  int label_string_id;
};

// The six timings of the unfold program, in id order.
std::span<const MacroTiming> UnfoldMacroTimings();

// The four timings of the parametric program, in id order.
std::span<const MacroTiming> ParametricMacroTimings();

// The timing of that id in the table; null when there is none.
const MacroTiming* FindMacroTiming(std::span<const MacroTiming> timings, std::int32_t id);
