#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shared/macros/cmacro_group.h"

namespace platform {
class Collator;
}

// The settings keys that hold a group's two texts.
inline constexpr const char* kMacroOrderKey = "AddInMacroOrder";
inline constexpr const char* kMacroOnOffKey = "AddInMacroOnOff";

// The names of a stored text: split at ",", with the spaces right after a comma dropped and
// empty names skipped. Spaces elsewhere belong to the names.
std::vector<std::string> SplitMacroNames(std::string_view text);

// Moves the named macros, in the order of the text, behind the unnamed ones. Unknown names are
// ignored.
void ApplyMacroOrder(CMacroGroup& group, std::string_view text, const platform::Collator& collator);

// Switches on exactly the macros named in the text.
void ApplyMacroOnOff(CMacroGroup& group, std::string_view text, const platform::Collator& collator);

// The names of all macros in list order, joined by ",".
std::string MacroOrderText(const CMacroGroup& group);

// The names of the macros that are on, in list order, joined by ",".
std::string MacroOnOffText(const CMacroGroup& group);
