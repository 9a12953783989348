/*
 * Stores a button's check state, ignoring calls on push buttons.
 */
#include "framework/button.h"

namespace framework {

void Button::SetCheck(bool checked) {
  if (Kind() == ControlKind::kButton) {
    return;
  }
  checked_ = checked;
}

}  // namespace framework
