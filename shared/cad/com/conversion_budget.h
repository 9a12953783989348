#pragma once

#include <cstddef>

#include "shared/cad/dbus/wire_limits.h"

namespace cad::com {

// The bounds of what one call may carry, in and out together: the same as one message on the
// bus, so that a huge array or text from either side is refused before it is turned into
// values, and costs no more than its receipt.
using ComLimits = dbus::WireLimits;

class ConversionBudget {
 public:
  explicit ConversionBudget(ComLimits limits = {}) : limits_(limits) {}

  // False, and nothing taken, when the count would go beyond the bound.
  bool TakeElements(std::size_t count);
  bool TakeTextBytes(std::size_t bytes);
  std::size_t TextBytesLeft() const { return limits_.max_text_bytes - text_bytes_; }
  bool DepthAllowed(int depth) const { return depth <= limits_.max_depth; }

 private:
  ComLimits limits_;
  std::size_t elements_ = 0;
  std::size_t text_bytes_ = 0;
};

}  // namespace cad::com
