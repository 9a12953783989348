#pragma once

#include <cstdint>
#include <functional>

#include "shared/cad/variant.h"

class CMacroGroup;

// The macros of one timing; null when there is no group for it.
using MacroGroupLookup = std::function<const CMacroGroup*(std::int32_t timing)>;

// The list of user macros the add-in runs during a batch: for each of the six timings in id
// order, the name and then the path of every macro that is on, in the group's order, with a
// null text between two timings (none after the last). n macros on give 2n + 5 elements.
cad::VariantArray BuildTimingMacroArray(const MacroGroupLookup& group_of);
