#pragma once

#include <string_view>

#include "framework/control.h"

namespace framework {

// A single-line edit field.
class Edit : public Control {
 public:
  using Control::Control;

  bool IsReadOnly() const { return HasStyle(kStyleReadOnly); }
  bool TakesDigitsOnly() const { return HasStyle(kStyleNumber); }

  // Replaces the selection with text as typing does; the caret ends after it. A digits-only
  // field refuses every other character, as the platform does for typed keys.
  void ReplaceSelection(std::string_view text);
};

}  // namespace framework
