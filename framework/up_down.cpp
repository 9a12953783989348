/*
 * Holds an up-down control's position between its bounds, whichever of them is larger.
 */
#include "framework/up_down.h"

#include <algorithm>

namespace framework {

void UpDown::SetRange(int lower, int upper) {
  lower_ = lower;
  upper_ = upper;
  SetPosition(position_);
}

void UpDown::SetPosition(int position) {
  // std::clamp needs low <= high, and a range may run downwards.
  const int low = std::min(lower_, upper_);
  const int high = std::max(lower_, upper_);
  position_ = std::clamp(position, low, high);
}

}  // namespace framework
