/*
 * Converts between a macro group and the two comma-separated texts that store its order and its
 * on/off state. Both apply functions split the text, change a copy of the group's list and put it
 * back with SetMacros; the two writing functions share JoinNames.
 */
#include "shared/macros/macro_texts.h"

#include <algorithm>

#include "platform/collation.h"

std::vector<std::string> SplitMacroNames(std::string_view text) {
  std::vector<std::string> names;
  std::string name;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i++];
    if (c != ',') {
      name.push_back(c);
      continue;
    }
    if (!name.empty()) {
      names.push_back(std::move(name));
      // A moved-from string has no guaranteed content, so it is cleared before the next name is
      // collected.
      name.clear();
    }
    // "a , b" gives "a " and "b": the space before the comma stays.
    while (i < text.size() && text[i] == ' ') {
      ++i;
    }
  }
  if (!name.empty()) {
    names.push_back(std::move(name));
  }
  return names;
}

void ApplyMacroOrder(CMacroGroup& group, std::string_view text,
                     const platform::Collator& collator) {
  std::vector<CMacroDisp> macros = group.Macros();
  // Each match goes to the end, so A, B, C with the text "C,A" ends as B, C, A.
  for (const std::string& name : SplitMacroNames(text)) {
    const auto found = std::find_if(macros.begin(), macros.end(), [&](const CMacroDisp& macro) {
      return collator.EqualsIgnoreCase(macro.Name(), name);
    });
    if (found == macros.end()) {
      continue;
    }
    // Copied first, because erase invalidates the iterator.
    CMacroDisp moved = *found;
    macros.erase(found);
    macros.push_back(std::move(moved));
  }
  group.SetMacros(std::move(macros));
}

void ApplyMacroOnOff(CMacroGroup& group, std::string_view text,
                     const platform::Collator& collator) {
  const std::vector<std::string> names = SplitMacroNames(text);
  std::vector<CMacroDisp> macros = group.Macros();
  for (CMacroDisp& macro : macros) {
    // Unnamed macros are switched off here, so an empty text switches off the whole group.
    macro.SetOn(std::any_of(names.begin(), names.end(), [&](const std::string& name) {
      return collator.EqualsIgnoreCase(macro.Name(), name);
    }));
  }
  group.SetMacros(std::move(macros));
}

namespace {

std::string JoinNames(const CMacroGroup& group, bool only_on) {
  std::string text;
  bool first = true;
  for (const CMacroDisp& macro : group.MacroList()) {
    if (only_on && !macro.IsOn()) {
      continue;
    }
    if (!first) {
      text.push_back(',');
    }
    first = false;
    text += macro.Name();
  }
  return text;
}

}  // namespace

std::string MacroOrderText(const CMacroGroup& group) {
  return JoinNames(group, false);
}

std::string MacroOnOffText(const CMacroGroup& group) {
  return JoinNames(group, true);
}
