/*
 * Converts between the value types of the CAD interfaces and the kinds a channel carries. On the
 * way out, the C++ type picks the ToWire overload, and for a Variant the type stored in it picks
 * the kind; on the way back, FromWire writes into the caller's out parameter. Variants and arrays
 * convert each other in turn, so nested lists keep their shape. None of the conversions returns an
 * error.
 */
#include "shared/cad/wire/wire_conversion.h"

#include <type_traits>

#include "shared/cad/wire/wire_numbers.h"

namespace cad::wire {

WireValue ToWire(VariantBool value) {
  return WireValue::Int16(value.Raw());
}

WireValue ToWire(const BStr& text) {
  // Null and empty stay apart: an empty text that is not null still goes as Text.
  return text.IsNull() ? WireValue::Null() : WireValue::Text(text.Text());
}

WireValue ToWire(const Variant& value) {
  switch (value.Type()) {
    case VariantType::kEmpty:
      return WireValue{};
    case VariantType::kNull:
      return WireValue{WireValue::NullValue{}};
    case VariantType::kBool:
      // Inside a Variant a bool goes as a real bool, so that VariantFromWire can tell it from an
      // int16. A VariantBool on its own needs no such mark, because its row already gives the
      // type.
      return WireValue::Bool(value.AsBool().IsTrue());
    case VariantType::kInt16:
      // AsInt32 hands the 16-bit number over widened; the cast takes it back so that it keeps its
      // kind on the wire.
      return WireValue::Int16(static_cast<std::int16_t>(value.AsInt32()));
    case VariantType::kInt32:
      return WireValue::Int32(value.AsInt32());
    case VariantType::kDouble:
      return WireValue::Double(value.AsDouble());
    case VariantType::kText:
      return ToWire(value.AsText());
    case VariantType::kArray:
      return ToWire(value.Items());
  }
  // Reached only when Type() is none of the values listed above; the item then goes as a default
  // WireValue, like an empty one.
  return WireValue{};
}

WireValue ToWire(const VariantArray& items) {
  WireValue::Array array;
  array.reserve(items.size());
  for (const auto& item : items) {
    array.push_back(ToWire(item));
  }
  return WireValue::List(std::move(array));
}

WireValue ToWire(const CodeArray& codes) {
  WireValue::Array array;
  array.reserve(codes.size());
  for (const auto code : codes) {
    array.push_back(WireValue::Int16(code));
  }
  return WireValue::List(std::move(array));
}

WireValue ToWire(std::int16_t value) {
  return WireValue::Int16(value);
}

WireValue ToWire(std::int32_t value) {
  return WireValue::Int32(value);
}

WireValue ToWire(std::uint32_t value) {
  return WireValue::UInt32(value);
}

WireValue ToWire(double value) {
  return WireValue::Double(value);
}

WireValue ToWire(const std::string& text) {
  return WireValue::Text(text);
}

VariantBool BoolFromWire(const WireValue& value) {
  // A bare cast would keep only the low 16 bits, so 65536 would become 0 and a nonzero answer
  // would read as false.
  return VariantBool(ClampedInteger<std::int16_t>(value.AsInteger()));
}

BStr TextFromWire(const WireValue& value) {
  // Numbers are not turned into text: any kind but text, null included, gives a default BStr.
  return value.IsText() ? BStr(value.AsText()) : BStr();
}

Variant VariantFromWire(const WireValue& value) {
  return std::visit(
      [](const auto& item) -> Variant {
        using T = std::decay_t<decltype(item)>;
        // The branches compare exact types, so a bool does not slip into an integer branch, and
        // each kind compiles only the branch made for it.
        if constexpr (std::is_same_v<T, WireValue::Empty>) {
          return Variant();
        } else if constexpr (std::is_same_v<T, WireValue::NullValue>) {
          return Variant::Null();
        } else if constexpr (std::is_same_v<T, WireValue::NullText>) {
          return Variant::FromText(BStr());
        } else if constexpr (std::is_same_v<T, std::string>) {
          return Variant::FromText(BStr(item));
        } else if constexpr (std::is_same_v<T, bool>) {
          return Variant::FromBool(VariantBool::From(item));
        } else if constexpr (std::is_same_v<T, std::int16_t>) {
          return Variant::FromInt16(item);
        } else if constexpr (std::is_same_v<T, double>) {
          return Variant::FromDouble(item);
        } else if constexpr (std::is_same_v<T, WireValue::Array>) {
          std::vector<Variant> items;
          items.reserve(item.size());
          for (const auto& element : item) {
            items.push_back(VariantFromWire(element));
          }
          return Variant::FromArray(std::move(items));
        } else if constexpr (std::is_same_v<T, std::uint64_t>) {
          // A double holds whole numbers exactly up to 2^53; a larger one is rounded.
          return Variant::FromDouble(static_cast<double>(item));
        } else if constexpr (std::is_same_v<T, std::uint32_t>) {
          // Beyond int32 it stays exact as a double, as the uint64 kind does.
          return item > static_cast<std::uint32_t>(INT32_MAX)
                     ? Variant::FromDouble(static_cast<double>(item))
                     : Variant::FromInt32(static_cast<std::int32_t>(item));
        } else {
          return Variant::FromInt32(item);
        }
      },
      value.data);
}

void FromWire(const WireValue& value, VariantBool& out) {
  out = BoolFromWire(value);
}

void FromWire(const WireValue& value, BStr& out) {
  out = TextFromWire(value);
}

void FromWire(const WireValue& value, std::int32_t& out) {
  out = ClampedInteger<std::int32_t>(value.AsInteger());
}

void FromWire(const WireValue& value, std::uint32_t& out) {
  out = ClampedInteger<std::uint32_t>(value.AsInteger());
}

void FromWire(const WireValue& value, WindowHandle& out) {
  // Read as unsigned, so that a handle with its top bit set is not taken for a negative number.
  out = static_cast<WindowHandle>(value.AsUnsigned());
}

}  // namespace cad::wire
