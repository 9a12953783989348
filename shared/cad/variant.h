#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shared/cad/bstr.h"
#include "shared/cad/variant_bool.h"

namespace cad {

// The kinds of automation value the programs and the add-in exchange.
enum class VariantType {
  kEmpty,  // nothing assigned
  kNull,   // explicitly no value
  kBool,
  kInt16,
  kInt32,
  kDouble,
  kText,   // may hold a null text
  kArray,  // one-dimensional array of variants
};

// One automation value (a VARIANT). Arrays hold variants, one dimension only,
// as every list the add-in takes or gives does.
class Variant {
 public:
  Variant() = default;

  static Variant Null();
  static Variant FromBool(VariantBool value);
  static Variant FromInt16(std::int16_t value);
  static Variant FromInt32(std::int32_t value);
  static Variant FromDouble(double value);
  static Variant FromText(BStr text);
  static Variant FromArray(std::vector<Variant> items);

  VariantType Type() const { return type_; }
  bool IsText() const { return type_ == VariantType::kText; }
  bool IsArray() const { return type_ == VariantType::kArray; }

  // Each accessor gives its kind's value, or the zero value for another kind.
  VariantBool AsBool() const;
  // 16- and 32-bit integers both read as 32 bits.
  std::int32_t AsInt32() const;
  double AsDouble() const;
  // A null text for any kind other than text.
  const BStr& AsText() const;
  // Empty for any kind other than array.
  const std::vector<Variant>& Items() const;

  friend bool operator==(const Variant& a, const Variant& b);

 private:
  VariantType type_ = VariantType::kEmpty;
  std::int32_t integer_ = 0;
  double number_ = 0.0;
  BStr text_;
  std::vector<Variant> items_;
};

// A one-dimensional array of variants (SAFEARRAY of VARIANT).
using VariantArray = std::vector<Variant>;

// A one-dimensional array of 16-bit codes, as the ordered option lists go over.
using CodeArray = std::vector<std::int16_t>;

// An array with one text element per string, in order.
VariantArray TextArray(const std::vector<std::string>& texts);

// The text elements of an array, in order; other elements are skipped. A null
// text element counts as a text and gives "".
std::vector<std::string> TextsOf(const VariantArray& items);

// The same for a variant that holds an array; nothing for any other variant.
std::vector<std::string> TextsOf(const Variant& value);

}  // namespace cad
