#pragma once

#include <cstdint>

namespace cad {

// The automation boolean: TRUE is -1, FALSE is 0. Any other raw value can
// cross a transport and is kept as it came, because callers compare answers
// with -1 and a value of 1 must not count as true.
class VariantBool {
 public:
  static constexpr std::int16_t kTrueValue = -1;
  static constexpr std::int16_t kFalseValue = 0;

  constexpr VariantBool() = default;
  // A raw 16-bit value as it crossed a transport.
  constexpr explicit VariantBool(int raw) : raw_(static_cast<std::int16_t>(raw)) {}
  // A plain bool would silently become 1; use From().
  VariantBool(bool) = delete;

  static constexpr VariantBool From(bool value) {
    return VariantBool(value ? kTrueValue : kFalseValue);
  }

  constexpr std::int16_t Raw() const { return raw_; }
  // True only for -1, as every caller tests it.
  constexpr bool IsTrue() const { return raw_ == kTrueValue; }

  friend constexpr bool operator==(VariantBool, VariantBool) = default;

 private:
  std::int16_t raw_ = kFalseValue;
};

inline constexpr VariantBool kVariantTrue{VariantBool::kTrueValue};
inline constexpr VariantBool kVariantFalse{VariantBool::kFalseValue};

}  // namespace cad
