#pragma once

#include "framework/control.h"

namespace framework {

// A push button, check box (automatic, possibly drawn as a push button) or radio button.
class Button : public Control {
 public:
  using Control::Control;

  bool IsCheckBox() const { return Kind() == ControlKind::kCheckBox; }
  bool IsRadio() const { return Kind() == ControlKind::kRadioButton; }
  bool IsPushLike() const { return HasStyle(kStylePushLike); }

  // Check state; a push button has none and stays unchecked.
  bool IsChecked() const { return checked_; }
  void SetCheck(bool checked);

 private:
  bool checked_ = false;
};

}  // namespace framework
