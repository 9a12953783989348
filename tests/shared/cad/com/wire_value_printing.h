#pragma once

#include <ostream>

#include "shared/cad/wire/wire_value.h"

namespace cad::wire {

// Test messages show values as their JSON text.
inline void PrintTo(const WireValue& value, std::ostream* out) {
  *out << ToJson(value);
}

}  // namespace cad::wire
