/*
 * Keeps the timing tables as constants and hands them out as spans, valid for the whole run. Ids
 * count per table: 1 is "DocSave" in one and "Batch" in the other.
 */
#include "shared/macros/macro_timings.h"

namespace {

constexpr MacroTiming kUnfoldTimings[] = {
    {0, "Import", 155}, {1, "DocSave", 165},    {2, "SheetMetalDef", 156},
    {3, "Batch", 157},  {4, "DocProcess", 158}, {5, "UnfoldProcess", 159},
};

constexpr MacroTiming kParametricTimings[] = {
    {0, "DocSave", 114},
    {1, "Batch", 115},
    {2, "DocProcess", 110},
    {3, "ParametricProcess", 111},
};

}  // namespace

std::span<const MacroTiming> UnfoldMacroTimings() {
  return kUnfoldTimings;
}

std::span<const MacroTiming> ParametricMacroTimings() {
  return kParametricTimings;
}

// The result points into the caller's table and lives no longer than it.
const MacroTiming* FindMacroTiming(std::span<const MacroTiming> timings, std::int32_t id) {
  for (const MacroTiming& timing : timings) {
    if (timing.id == id) {
      return &timing;
    }
  }
  return nullptr;
}
