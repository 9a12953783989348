/*
 * Reads a wire value as a requested C++ type and writes it as JSON. The readers never fail: a kind
 * that does not fit gives an empty or zero result, and AsUnsigned and AsDouble fall back on
 * AsInteger, which takes its range checks from wire_numbers.h. Both ToJson forms go through the
 * recursive AppendJson, which appends to one string so that nested arrays need no intermediate
 * texts.
 */
#include "shared/cad/wire/wire_value.h"

#include <cmath>
#include <cstdio>
#include <type_traits>

#include "shared/cad/wire/wire_numbers.h"

namespace cad::wire {

std::string WireValue::AsText() const {
  if (const auto* text = std::get_if<std::string>(&data)) {
    return *text;
  }
  return {};
}

std::int64_t WireValue::AsInteger() const {
  return std::visit(
      [](const auto& value) -> std::int64_t {
        using T = std::decay_t<decltype(value)>;
        // Must come before the is_integral branch, which also accepts bool and would turn true
        // into 1 instead of the automation value -1.
        if constexpr (std::is_same_v<T, bool>) {
          return value ? -1 : 0;
        } else if constexpr (std::is_same_v<T, std::uint64_t>) {
          return IntegerOfUnsigned(value);
        } else if constexpr (std::is_integral_v<T>) {
          return static_cast<std::int64_t>(value);
        } else if constexpr (std::is_same_v<T, double>) {
          return IntegerOfDouble(value);
        } else {
          return 0;
        }
      },
      data);
}

std::uint64_t WireValue::AsUnsigned() const {
  if (const auto* number = std::get_if<std::uint64_t>(&data)) {
    return *number;
  }
  // Int32(-1) comes out as 0 here, not as 2^64 - 1 as a plain cast would give.
  return ClampedInteger<std::uint64_t>(AsInteger());
}

double WireValue::AsDouble() const {
  if (const auto* number = std::get_if<double>(&data)) {
    return *number;
  }
  return static_cast<double>(AsInteger());
}

const WireValue::Array& WireValue::AsArray() const {
  // Static, so that the returned reference stays valid after the call.
  static const Array kNone;
  if (const auto* array = std::get_if<Array>(&data)) {
    return *array;
  }
  return kNone;
}

void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        // Plain char may be signed; without the cast the bytes of a UTF-8 character would count as
        // negative and be escaped one by one.
        if (static_cast<unsigned char>(c) < 0x20) {
          char buffer[8];
          std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(c));
          out += buffer;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

namespace {

void AppendJson(std::string& out, const WireValue& value) {
  std::visit(
      [&out](const auto& item) {
        using T = std::decay_t<decltype(item)>;
        if constexpr (std::is_same_v<T, WireValue::Empty>) {
          out += "{}";
        } else if constexpr (std::is_same_v<T, WireValue::NullText>) {
          out += "null";
        } else if constexpr (std::is_same_v<T, WireValue::NullValue>) {
          out += "{\"null\":true}";
        } else if constexpr (std::is_same_v<T, std::string>) {
          AppendJsonString(out, item);
        } else if constexpr (std::is_same_v<T, bool>) {
          out += item ? "true" : "false";
        } else if constexpr (std::is_same_v<T, double>) {
          // JSON has no notation for NaN or infinity.
          if (!std::isfinite(item)) {
            out += "null";
          } else {
            char buffer[40];
            // 17 significant digits bring back the same double when parsed; 0.1 is written as
            // 0.10000000000000001.
            std::snprintf(buffer, sizeof buffer, "%.17g", item);
            out += buffer;
          }
        } else if constexpr (std::is_same_v<T, WireValue::Array>) {
          out += '[';
          for (std::size_t i = 0; i < item.size(); ++i) {
            if (i > 0) {
              out += ',';
            }
            AppendJson(out, item[i]);
          }
          out += ']';
        } else {
          out += std::to_string(item);
        }
      },
      value.data);
}

}  // namespace

std::string ToJson(const WireValue& value) {
  std::string out;
  AppendJson(out, value);
  return out;
}

std::string ToJson(const WireValues& values) {
  return ToJson(WireValue::List(values));
}

}  // namespace cad::wire
