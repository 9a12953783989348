#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Numbers that came over the bus, narrowed with range checks: a value beyond
// the target's range gives the nearest value it can hold, NaN gives 0. A peer
// can send any number; none of them may lead to undefined behaviour.
namespace cad::wire {

inline std::int64_t IntegerOfDouble(double value) {
  if (std::isnan(value)) {
    return 0;
  }
  // 2^63 is exact as a double; every double below it truncates into range.
  constexpr double kLimit = 9223372036854775808.0;
  if (value >= kLimit) {
    return std::numeric_limits<std::int64_t>::max();
  }
  if (value < -kLimit) {
    return std::numeric_limits<std::int64_t>::min();
  }
  return static_cast<std::int64_t>(value);
}

inline std::int64_t IntegerOfUnsigned(std::uint64_t value) {
  constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  return value > kMax ? std::numeric_limits<std::int64_t>::max() : static_cast<std::int64_t>(value);
}

template <typename T>
T ClampedInteger(std::int64_t value) {
  if constexpr (std::numeric_limits<T>::is_signed) {
    if (value < static_cast<std::int64_t>(std::numeric_limits<T>::min())) {
      return std::numeric_limits<T>::min();
    }
    if (value > static_cast<std::int64_t>(std::numeric_limits<T>::max())) {
      return std::numeric_limits<T>::max();
    }
  } else {
    if (value < 0) {
      return 0;
    }
    if (static_cast<std::uint64_t>(value) > std::numeric_limits<T>::max()) {
      return std::numeric_limits<T>::max();
    }
  }
  return static_cast<T>(value);
}

}  // namespace cad::wire
