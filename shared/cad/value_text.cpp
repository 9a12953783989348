/*
 * Gives each value one fixed text form, with the overload picked by the argument's static type.
 * The Variant overload picks again by the stored kind, and it and the array overload call each
 * other, so nested arrays come out as nested brackets.
 */
#include "shared/cad/value_text.h"

#include <charconv>
#include <cstdio>
#include <system_error>

namespace cad {

std::string ValueText(VariantBool value) {
  if (value == kVariantTrue) {
    return "TRUE";
  }
  if (value == kVariantFalse) {
    return "FALSE";
  }
  // A raw 1 prints as "1", which keeps it distinct from TRUE (-1).
  return std::to_string(value.Raw());
}

std::string ValueText(const BStr& text) {
  // A null text prints without quotes, while an empty one prints as a pair of quotes.
  if (text.IsNull()) {
    return "null";
  }
  std::string out = "\"";
  for (char c : text.Text()) {
    // Where char is signed, bytes from 0x80 up would be negative and pass the control character
    // test below; as unsigned they are copied unchanged.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(byte));
      out += buffer;
    } else {
      out += c;
    }
  }
  out += '"';
  return out;
}

std::string ValueText(std::int16_t value) {
  return std::to_string(value);
}

std::string ValueText(std::int32_t value) {
  return std::to_string(value);
}

std::string ValueText(std::uint32_t value) {
  return std::to_string(value);
}

std::string ValueText(double value) {
  char buffer[64];
  // Without a format or precision, to_chars writes the shortest text that reads back to the same
  // double, whatever the locale: 0.1 stays 0.1.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (result.ec != std::errc()) {
    return "nan";
  }
  return std::string(buffer, result.ptr);
}

std::string ValueText(const Variant& value) {
  switch (value.Type()) {
    case VariantType::kEmpty:
      return "EMPTY";
    case VariantType::kNull:
      return "NULL";
    case VariantType::kBool:
      return ValueText(value.AsBool());
    case VariantType::kInt16:
    case VariantType::kInt32:
      // Both widths print alike, so the text does not tell an Int16 5 from an Int32 5.
      return ValueText(value.AsInt32());
    case VariantType::kDouble:
      return ValueText(value.AsDouble());
    case VariantType::kText:
      return ValueText(value.AsText());
    case VariantType::kArray:
      return ValueText(value.Items());
  }
  return "?";
}

std::string ValueText(const VariantArray& items) {
  std::string out = "[";
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) {
      out += ", ";
    }
    out += ValueText(items[i]);
  }
  out += ']';
  return out;
}

std::string ValueText(const CodeArray& codes) {
  std::string out = "[";
  for (std::size_t i = 0; i < codes.size(); ++i) {
    if (i > 0) {
      out += ", ";
    }
    out += ValueText(codes[i]);
  }
  out += ']';
  return out;
}

std::string ValueText(WindowHandle window) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "hwnd:%llx", static_cast<unsigned long long>(window));
  return buffer;
}

}  // namespace cad
