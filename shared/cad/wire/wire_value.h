#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace cad::wire {

// One automation value as it crosses the bus between the programs and the
// stand-in CAD. It knows nothing of sdbus-c++, so that the stand-in's model
// and its tests can use it without a bus.
struct WireValue {
  struct Empty {
    friend bool operator==(const Empty&, const Empty&) = default;
  };
  struct NullText {
    friend bool operator==(const NullText&, const NullText&) = default;
  };
  // An explicit "no value" variant, not a text.
  struct NullValue {
    friend bool operator==(const NullValue&, const NullValue&) = default;
  };
  using Array = std::vector<WireValue>;
  // bool stands for an automation boolean inside an array of variants; a
  // boolean argument of an operation is an int16 holding -1 or 0.
  using Data = std::variant<Empty, NullText, NullValue, std::string, std::int16_t, std::int32_t,
                            std::uint32_t, std::uint64_t, double, bool, Array>;

  Data data;

  WireValue() = default;
  WireValue(Data value) : data(std::move(value)) {}  // NOLINT: implicit on purpose

  static WireValue Text(std::string_view text) { return WireValue{std::string(text)}; }
  static WireValue Null() { return WireValue{NullText{}}; }
  static WireValue Int16(std::int16_t value) { return WireValue{value}; }
  static WireValue Int32(std::int32_t value) { return WireValue{value}; }
  static WireValue UInt32(std::uint32_t value) { return WireValue{value}; }
  static WireValue UInt64(std::uint64_t value) { return WireValue{value}; }
  static WireValue Double(double value) { return WireValue{value}; }
  static WireValue Bool(bool value) { return WireValue{value}; }
  static WireValue List(Array values) { return WireValue{std::move(values)}; }

  bool IsText() const { return std::holds_alternative<std::string>(data); }
  bool IsNullText() const { return std::holds_alternative<NullText>(data); }
  bool IsArray() const { return std::holds_alternative<Array>(data); }

  // The text, "" for a null text or any other kind.
  std::string AsText() const;
  // Any integer kind (and a boolean as -1 / 0) widened, a double truncated;
  // values beyond int64 are clamped, NaN and other kinds give 0.
  std::int64_t AsInteger() const;
  // The uint64 kind whole; any other kind as AsInteger, negative values as 0.
  std::uint64_t AsUnsigned() const;
  double AsDouble() const;
  // The elements of an array; empty for other kinds.
  const Array& AsArray() const;

  friend bool operator==(const WireValue&, const WireValue&) = default;
};

using WireValues = std::vector<WireValue>;

// JSON text of a value: texts as strings, a null text as null, an empty
// variant as {}, a null value as {"null":true}, numbers as numbers, arrays as arrays. Used by the
// stand-in's journal and by test messages.
std::string ToJson(const WireValue& value);
std::string ToJson(const WireValues& values);

// Appends the JSON form of a text (quotes and escapes) to out.
void AppendJsonString(std::string& out, std::string_view text);

}  // namespace cad::wire
