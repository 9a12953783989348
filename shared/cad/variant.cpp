/*
 * Builds, reads and compares tagged values. Each factory starts from an empty variant and sets the
 * tag plus at most one payload field, leaving the others at their defaults. The accessors test the
 * tag before they touch a field, so asking for the wrong kind gives a zero value and no conversion
 * takes place.
 */
#include "shared/cad/variant.h"

#include <utility>

namespace cad {

Variant Variant::Null() {
  Variant v;
  v.type_ = VariantType::kNull;
  return v;
}

Variant Variant::FromBool(VariantBool value) {
  Variant v;
  v.type_ = VariantType::kBool;
  // The raw number is stored, so a value such as 1 comes back from AsBool as 1 and is not turned
  // into TRUE.
  v.integer_ = value.Raw();
  return v;
}

Variant Variant::FromInt16(std::int16_t value) {
  Variant v;
  v.type_ = VariantType::kInt16;
  v.integer_ = value;
  return v;
}

Variant Variant::FromInt32(std::int32_t value) {
  Variant v;
  v.type_ = VariantType::kInt32;
  v.integer_ = value;
  return v;
}

Variant Variant::FromDouble(double value) {
  Variant v;
  v.type_ = VariantType::kDouble;
  v.number_ = value;
  return v;
}

Variant Variant::FromText(BStr text) {
  Variant v;
  v.type_ = VariantType::kText;
  v.text_ = std::move(text);
  return v;
}

Variant Variant::FromArray(std::vector<Variant> items) {
  Variant v;
  v.type_ = VariantType::kArray;
  v.items_ = std::move(items);
  return v;
}

VariantBool Variant::AsBool() const {
  // The narrowing loses nothing, because FromBool stored a 16-bit value.
  return type_ == VariantType::kBool ? VariantBool(static_cast<std::int16_t>(integer_))
                                     : kVariantFalse;
}

std::int32_t Variant::AsInt32() const {
  return type_ == VariantType::kInt16 || type_ == VariantType::kInt32 ? integer_ : 0;
}

double Variant::AsDouble() const {
  return type_ == VariantType::kDouble ? number_ : 0.0;
}

const BStr& Variant::AsText() const {
  // Static, because the function returns a reference that must stay valid after it returns.
  static const BStr kNullText;
  return type_ == VariantType::kText ? text_ : kNullText;
}

const std::vector<Variant>& Variant::Items() const {
  static const std::vector<Variant> kNoItems;
  return type_ == VariantType::kArray ? items_ : kNoItems;
}

bool operator==(const Variant& a, const Variant& b) {
  // Kinds are compared first, so an Int16 5 and an Int32 5 are unequal although AsInt32 gives 5
  // for both.
  if (a.type_ != b.type_) {
    return false;
  }
  switch (a.type_) {
    case VariantType::kEmpty:
    case VariantType::kNull:
      return true;
    case VariantType::kBool:
    case VariantType::kInt16:
    case VariantType::kInt32:
      return a.integer_ == b.integer_;
    case VariantType::kDouble:
      // Plain double comparison: a NaN is unequal even to itself.
      return a.number_ == b.number_;
    case VariantType::kText:
      return a.text_ == b.text_;
    case VariantType::kArray:
      // Compares lengths and then elements through this same operator, so nested arrays are
      // compared in depth.
      return a.items_ == b.items_;
  }
  return false;
}

VariantArray TextArray(const std::vector<std::string>& texts) {
  VariantArray items;
  items.reserve(texts.size());
  for (const std::string& text : texts) {
    items.push_back(Variant::FromText(BStr(text)));
  }
  return items;
}

std::vector<std::string> TextsOf(const VariantArray& items) {
  std::vector<std::string> texts;
  for (const Variant& item : items) {
    // Skipping closes the gap: text, number, text gives two strings, so result positions need not
    // match array positions.
    if (item.IsText()) {
      texts.push_back(item.AsText().Text());
    }
  }
  return texts;
}

std::vector<std::string> TextsOf(const Variant& value) {
  return TextsOf(value.Items());
}

}  // namespace cad
