#pragma once

#include "framework/control.h"

namespace framework {

// An up-down control: a position within a range, optionally shown in a buddy field.
class UpDown : public Control {
 public:
  using Control::Control;

  int Lower() const { return lower_; }
  int Upper() const { return upper_; }
  // Sets the range; the position is kept within it.
  void SetRange(int lower, int upper);
  int Position() const { return position_; }
  // The position, kept within the range.
  void SetPosition(int position);
  // Id of the control that shows the position as decimal text; 0 for none.
  int Buddy() const { return buddy_; }
  void SetBuddy(int id) { buddy_ = id; }

 private:
  int lower_ = 0;
  int upper_ = 100;
  int position_ = 0;
  int buddy_ = 0;
};

}  // namespace framework
