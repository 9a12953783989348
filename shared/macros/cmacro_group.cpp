/*
 * Looks a macro up in a group by a linear search, comparing names through the collator.
 */
#include "shared/macros/cmacro_group.h"

#include <algorithm>

#include "platform/collation.h"

bool CMacroGroup::HasMacro(std::string_view name, const platform::Collator& collator) const {
  return std::any_of(macros_.begin(), macros_.end(), [&](const CMacroDisp& macro) {
    return collator.EqualsIgnoreCase(macro.Name(), name);
  });
}
