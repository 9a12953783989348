#include "shared/cad/dbus/wire_codec.h"

#include <cstdint>
#include <type_traits>

namespace cad::dbus {

namespace {

constexpr std::uint8_t kEmptyMarker = 0;
constexpr std::uint8_t kNullTextMarker = 1;
constexpr std::uint8_t kNullValueMarker = 2;

std::vector<sdbus::Variant> ToVariants(const WireValue::Array& values) {
  std::vector<sdbus::Variant> variants;
  variants.reserve(values.size());
  for (const auto& value : values) {
    variants.push_back(ToVariant(value));
  }
  return variants;
}

WireValue::Array FromVariants(const std::vector<sdbus::Variant>& variants) {
  WireValue::Array values;
  values.reserve(variants.size());
  for (const auto& variant : variants) {
    values.push_back(FromVariant(variant));
  }
  return values;
}

}  // namespace

sdbus::Variant ToVariant(const WireValue& value) {
  return std::visit(
      [](const auto& item) -> sdbus::Variant {
        using T = std::decay_t<decltype(item)>;
        if constexpr (std::is_same_v<T, WireValue::Empty>) {
          return sdbus::Variant(kEmptyMarker);
        } else if constexpr (std::is_same_v<T, WireValue::NullText>) {
          return sdbus::Variant(kNullTextMarker);
        } else if constexpr (std::is_same_v<T, WireValue::NullValue>) {
          return sdbus::Variant(kNullValueMarker);
        } else if constexpr (std::is_same_v<T, WireValue::Array>) {
          return sdbus::Variant(ToVariants(item));
        } else {
          return sdbus::Variant(item);
        }
      },
      value.data);
}

WireValue FromVariant(const sdbus::Variant& variant) {
  const std::string type = variant.peekValueType();
  if (type == "s") {
    return WireValue::Text(variant.get<std::string>());
  }
  if (type == "n") {
    return WireValue::Int16(variant.get<std::int16_t>());
  }
  if (type == "i") {
    return WireValue::Int32(variant.get<std::int32_t>());
  }
  if (type == "u") {
    return WireValue::UInt32(variant.get<std::uint32_t>());
  }
  if (type == "t") {
    return WireValue::UInt64(variant.get<std::uint64_t>());
  }
  if (type == "d") {
    return WireValue::Double(variant.get<double>());
  }
  if (type == "b") {
    return WireValue::Bool(variant.get<bool>());
  }
  if (type == "av") {
    return WireValue::List(FromVariants(variant.get<std::vector<sdbus::Variant>>()));
  }
  if (type == "y" && variant.get<std::uint8_t>() == kNullTextMarker) {
    return WireValue::Null();
  }
  if (type == "y" && variant.get<std::uint8_t>() == kNullValueMarker) {
    return WireValue{WireValue::NullValue{}};
  }
  // An empty variant, and any kind this protocol does not carry.
  return WireValue{};
}

void WriteValue(sdbus::Message& message, char type, const WireValue& value) {
  switch (type) {
    case 'n':
      message << static_cast<std::int16_t>(value.AsInteger());
      break;
    case 'i':
      message << static_cast<std::int32_t>(value.AsInteger());
      break;
    case 'u':
      message << static_cast<std::uint32_t>(value.AsInteger());
      break;
    case 't':
      message << static_cast<std::uint64_t>(value.AsInteger());
      break;
    case 'd':
      message << value.AsDouble();
      break;
    case 'T':
      message << sdbus::Struct<bool, std::string>(value.IsNullText(), value.AsText());
      break;
    case 'A':
      message << ToVariants(value.AsArray());
      break;
    case 'o': {
      std::string path = value.AsText();
      message << sdbus::ObjectPath(path.empty() ? std::string("/") : path);
      break;
    }
    default:
      throw sdbus::Error("org.freedesktop.DBus.Error.InvalidSignature", "unknown wire type");
  }
}

WireValue ReadValue(sdbus::Message& message, char type) {
  WireValue value;
  switch (type) {
    case 'n': {
      std::int16_t number = 0;
      message >> number;
      value = WireValue::Int16(number);
      break;
    }
    case 'i': {
      std::int32_t number = 0;
      message >> number;
      value = WireValue::Int32(number);
      break;
    }
    case 'u': {
      std::uint32_t number = 0;
      message >> number;
      value = WireValue::UInt32(number);
      break;
    }
    case 't': {
      std::uint64_t number = 0;
      message >> number;
      value = WireValue::UInt64(number);
      break;
    }
    case 'd': {
      double number = 0;
      message >> number;
      value = WireValue::Double(number);
      break;
    }
    case 'T': {
      sdbus::Struct<bool, std::string> text;
      message >> text;
      value = std::get<0>(text) ? WireValue::Null() : WireValue::Text(std::get<1>(text));
      break;
    }
    case 'A': {
      std::vector<sdbus::Variant> variants;
      message >> variants;
      value = WireValue::List(FromVariants(variants));
      break;
    }
    case 'o': {
      sdbus::ObjectPath path;
      message >> path;
      value = WireValue::Text(path);
      break;
    }
    default:
      throw sdbus::Error("org.freedesktop.DBus.Error.InvalidSignature", "unknown wire type");
  }
  if (!message) {
    throw sdbus::Error("org.freedesktop.DBus.Error.InvalidArgs", "message shorter than expected");
  }
  return value;
}

void WriteValues(sdbus::Message& message, std::string_view types, const WireValues& values) {
  for (std::size_t i = 0; i < types.size(); ++i) {
    WriteValue(message, types[i], i < values.size() ? values[i] : WireValue{});
  }
}

WireValues ReadValues(sdbus::Message& message, std::string_view types) {
  WireValues values;
  values.reserve(types.size());
  for (const char type : types) {
    values.push_back(ReadValue(message, type));
  }
  return values;
}

}  // namespace cad::dbus
