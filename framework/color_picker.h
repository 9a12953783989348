#pragma once

#include <cstdint>
#include <optional>

namespace framework {

class Dialog;

// The platform's modal colour picker. Colours are the platform's values: red in the low byte.
class ColorPicker {
 public:
  virtual ~ColorPicker() = default;
  // The confirmed colour; nothing when the user cancelled.
  virtual std::optional<std::uint32_t> Pick(std::uint32_t initial, const Dialog* owner) = 0;
};

}  // namespace framework
