// Values as they come over the bus: a value tree built from the bytes (every kind, any
// number, NaN and infinities included) goes through the conversions the transport makes and
// through a real D-Bus variant and back, with the limits of the wire; no crash, no undefined
// behaviour, and a round trip within the limits gives the value back.
#include <sdbus-c++/sdbus-c++.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/fuzz_input.h"
#include "shared/cad/dbus/wire_codec.h"
#include "shared/cad/wire/wire_conversion.h"
#include "shared/cad/wire/wire_value.h"

namespace {

using cad::wire::WireValue;

template <typename T>
T Number(fuzz::Input& input) {
  unsigned char bytes[sizeof(T)] = {};
  for (auto& byte : bytes)
    byte = input.Byte();
  T value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

WireValue Build(fuzz::Input& input, int depth) {
  switch (input.Byte() % 12) {
    case 0:
      return WireValue{};
    case 1:
      return WireValue::Null();
    case 2:
      return WireValue{WireValue::NullValue{}};
    case 3:
      return WireValue::Text(input.Text());
    case 4:
      return WireValue::Int16(Number<std::int16_t>(input));
    case 5:
      return WireValue::Int32(Number<std::int32_t>(input));
    case 6:
      return WireValue::UInt32(Number<std::uint32_t>(input));
    case 7:
      return WireValue::UInt64(Number<std::uint64_t>(input));
    case 8:
      return WireValue::Double(Number<double>(input));
    case 9:
      return WireValue::Bool(input.Byte() % 2 == 1);
    default: {
      WireValue::Array items;
      const int count = depth < 4 ? input.Byte() % 8 : 0;
      for (int i = 0; i < count && !input.Empty(); ++i)
        items.push_back(Build(input, depth + 1));
      return WireValue::List(std::move(items));
    }
  }
}

// NaN never equals itself; the rest must come back as it went.
bool SameValue(const WireValue& a, const WireValue& b) {
  const auto* x = std::get_if<double>(&a.data);
  const auto* y = std::get_if<double>(&b.data);
  if (x != nullptr && y != nullptr)
    return (std::isnan(*x) && std::isnan(*y)) || *x == *y;
  if (a.IsArray() && b.IsArray()) {
    if (a.AsArray().size() != b.AsArray().size())
      return false;
    for (std::size_t i = 0; i < a.AsArray().size(); ++i) {
      if (!SameValue(a.AsArray()[i], b.AsArray()[i]))
        return false;
    }
    return true;
  }
  return a == b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input input(data, size);
  const WireValue value = Build(input, 0);
  value.AsInteger();
  value.AsUnsigned();
  value.AsDouble();
  value.AsText();
  cad::wire::ToJson(value);
  cad::wire::BoolFromWire(value);
  cad::wire::TextFromWire(value);
  const cad::Variant variant = cad::wire::VariantFromWire(value);
  cad::wire::ToWire(variant);

  // Through a D-Bus variant, with limits small enough for the fuzzer to pass them. A text that
  // is not UTF-8 cannot go on the wire at all: refused, as the transport reports it.
  sdbus::Variant on_wire;
  try {
    on_wire = cad::dbus::ToVariant(value);
  } catch (const sdbus::Error& error) {
    if (error.getName() != "org.freedesktop.DBus.Error.InvalidArgs")
      __builtin_trap();
    return 0;
  }
  cad::dbus::WireLimits limits;
  limits.max_elements = 16;
  limits.max_text_bytes = 64;
  limits.max_depth = 3;
  cad::dbus::WireBudget budget(limits);
  try {
    const WireValue back = cad::dbus::FromVariant(on_wire, budget);
    if (!SameValue(back, value))
      __builtin_trap();
  } catch (const sdbus::Error& error) {
    if (error.getName() != "org.freedesktop.DBus.Error.LimitsExceeded")
      __builtin_trap();
  }
  return 0;
}
