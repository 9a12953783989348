/*
 * Flattens the macros that are on into one flat list, timing by timing, with null texts as
 * separators.
 */
#include "unfold/engine/macro_array.h"

#include <cstddef>

#include "shared/macros/cmacro_group.h"
#include "shared/macros/macro_timings.h"

cad::VariantArray BuildTimingMacroArray(const MacroGroupLookup& group_of) {
  cad::VariantArray items;
  const auto timings = UnfoldMacroTimings();
  for (std::size_t i = 0; i < timings.size(); ++i) {
    if (i > 0) {
      // The add-in tells the timings apart by these separators alone.
      items.push_back(cad::Variant::FromText(cad::BStr::Null()));
    }
    const CMacroGroup* group = group_of ? group_of(timings[i].id) : nullptr;
    // The separator is already in the list by now, so a timing without a group still keeps its
    // place; six timings without a macro give five null texts.
    if (group == nullptr) {
      continue;
    }
    for (const CMacroDisp& macro : group->MacroList()) {
      if (macro.IsOn()) {
        items.push_back(cad::Variant::FromText(cad::BStr(macro.Name())));
        items.push_back(cad::Variant::FromText(cad::BStr(macro.Path())));
      }
    }
  }
  return items;
}
