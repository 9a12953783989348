/*
 * Converts wire values to and from D-Bus messages in two forms: plain arguments, whose type is
 * given by a letter list, and variants, which carry their own type. WriteValues and ReadValues
 * walk the letters and hand each to WriteValue or ReadValue; arrays go on to the variant
 * functions, which call themselves for nested arrays. While a message is read, one WireBudget is
 * passed down through all levels, so its limits hold for the whole message. Reading moves the
 * message forward, so the letters must come in the order in which they were written.
 */
#include "shared/cad/dbus/wire_codec.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <type_traits>

#include "shared/cad/wire/wire_numbers.h"

namespace cad::dbus {

namespace {

using wire::ClampedInteger;

// Bytes stand for the values D-Bus has no form for. No other kind is sent as a byte, so
// FromVariant can tell these markers from real numbers.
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

[[noreturn]] void ThrowLimits(const char* what) {
  throw sdbus::Error("org.freedesktop.DBus.Error.LimitsExceeded", what);
}

// Used wherever the message has gone into its failed state, or gave no text, after a read.
[[noreturn]] void ThrowShort() {
  throw sdbus::Error("org.freedesktop.DBus.Error.InvalidArgs", "message shorter than expected");
}

// For texts already copied out of the message: the size is charged before the text is passed on
// into a value.
std::string TextWithin(std::string text, WireBudget& budget) {
  budget.TakeText(text.size());
  return text;
}

// A text read where it lies in the message, so that its length is checked
// before it is copied.
std::string ReadText(sdbus::Message& message, WireBudget& budget) {
  // The pointer leads into the message's own memory, so the text is returned as a copy that can
  // outlive the message.
  char* text = nullptr;
  message >> text;
  if (!message || text == nullptr) {
    ThrowShort();
  }
  const std::string_view view(text);
  budget.TakeText(view.size());
  return std::string(view);
}

// An array of variants read one element at a time: each is turned into a
// value and let go before the next is read, and the limits stop the reading
// as soon as they are passed.
WireValue::Array ReadVariantArray(sdbus::Message& message, WireBudget& budget) {
  budget.EnterArray();
  message.enterContainer("v");
  if (!message) {
    ThrowShort();
  }
  WireValue::Array values;
  while (true) {
    sdbus::Variant element;
    if (!(message >> element)) {
      break;
    }
    // Counted before the conversion, so an element over the limit is not unpacked further. Nested
    // arrays draw on the same budget.
    budget.TakeElement();
    values.push_back(FromVariant(element, budget));
  }
  // The loop ends by a read that fails at the end of the array. Without clearing that state,
  // ReadValue's last check would take a complete array for a short message.
  message.clearFlags();
  message.exitContainer();
  budget.LeaveArray();
  return values;
}

}  // namespace

// Elements are never given back when an array ends. With a limit of 100,000 the 100,000th element
// passes and the next one throws.
void WireBudget::TakeElement() {
  if (++elements_ > limits_.max_elements) {
    ThrowLimits("too many array elements");
  }
}

void WireBudget::TakeText(std::size_t bytes) {
  // Compares with what is left instead of adding first, so a huge size cannot overflow the sum.
  // The subtraction cannot wrap, because text_bytes_ never passes the limit. With 10 bytes left, a
  // text of 10 passes and one of 11 throws.
  if (bytes > limits_.max_text_bytes - text_bytes_) {
    ThrowLimits("too much text");
  }
  text_bytes_ += bytes;
}

// Counts the arrays open at this moment, the outermost included: with a limit of 8 the ninth level
// throws. The depth is not taken back on a throw, so a budget that has thrown should not be used
// for more reading.
void WireBudget::EnterArray() {
  if (++depth_ > limits_.max_depth) {
    ThrowLimits("arrays nested too deep");
  }
}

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
          // The C++ type of the item decides the D-Bus type, so each kind that gets here needs its
          // own branch in FromVariant; otherwise it would come back as empty.
          return sdbus::Variant(item);
        }
      },
      value.data);
}

// Starts a fresh budget with the default limits, so several calls do not share one allowance.
WireValue FromVariant(const sdbus::Variant& variant) {
  WireBudget budget;
  return FromVariant(variant, budget);
}

WireValue FromVariant(const sdbus::Variant& variant, WireBudget& budget) {
  const std::string type = variant.peekValueType();
  if (type == "s") {
    return WireValue::Text(TextWithin(variant.get<std::string>(), budget));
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
    const auto variants = variant.get<std::vector<sdbus::Variant>>();
    budget.EnterArray();
    WireValue::Array values;
    // The reservation is capped, so the claimed size alone does not decide how much memory is
    // taken: for 5,000 elements there is room for 1,024 at first, and the list grows as elements
    // pass the budget.
    values.reserve(std::min(variants.size(), std::size_t{1024}));
    for (const auto& element : variants) {
      budget.TakeElement();
      values.push_back(FromVariant(element, budget));
    }
    budget.LeaveArray();
    return WireValue::List(std::move(values));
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
    case 'B':
    case 'n':
      message << ClampedInteger<std::int16_t>(value.AsInteger());
      break;
    case 'i':
      message << ClampedInteger<std::int32_t>(value.AsInteger());
      break;
    case 'u':
      message << ClampedInteger<std::uint32_t>(value.AsInteger());
      break;
    case 't':
      message << value.AsUnsigned();
      break;
    case 'd':
      message << value.AsDouble();
      break;
    case 'T':
      // A D-Bus string cannot be null, so the flag before it keeps a null text apart from an empty
      // one.
      message << sdbus::Struct<bool, std::string>(value.IsNullText(), value.AsText());
      break;
    case 'A':
      message << ToVariants(value.AsArray());
      break;
    case 'o': {
      std::string path = value.AsText();
      // D-Bus does not allow an empty object path, so "no object" travels as "/". ReadValue does
      // not turn it back: the receiver gets the text "/".
      message << sdbus::ObjectPath(path.empty() ? std::string("/") : path);
      break;
    }
    default:
      throw sdbus::Error("org.freedesktop.DBus.Error.InvalidSignature", "unknown wire type");
  }
}

WireValue ReadValue(sdbus::Message& message, char type, WireBudget& budget) {
  WireValue value;
  switch (type) {
    case 'B':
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
      message.enterStruct("bs");
      bool is_null = false;
      message >> is_null;
      if (!message) {
        ThrowShort();
      }
      // The text is read even when the flag says null, since the struct must be used up before it
      // can be left.
      std::string text = ReadText(message, budget);
      message.exitStruct();
      value = is_null ? WireValue::Null() : WireValue::Text(text);
      break;
    }
    case 'A':
      value = WireValue::List(ReadVariantArray(message, budget));
      break;
    case 'o': {
      sdbus::ObjectPath path;
      message >> path;
      value = WireValue::Text(TextWithin(path, budget));
      break;
    }
    default:
      throw sdbus::Error("org.freedesktop.DBus.Error.InvalidSignature", "unknown wire type");
  }
  // A failed read leaves the zero set above in place; this check keeps it from passing as a
  // received value.
  if (!message) {
    ThrowShort();
  }
  return value;
}

void WriteValues(sdbus::Message& message, std::string_view types, const WireValues& values) {
  for (std::size_t i = 0; i < types.size(); ++i) {
    // The types decide how much is written: for "iTi" and two values the last argument becomes 0,
    // while values beyond the types are left out.
    WriteValue(message, types[i], i < values.size() ? values[i] : WireValue{});
  }
}

WireValues ReadValues(sdbus::Message& message, std::string_view types, const WireLimits& limits) {
  // One budget for all arguments: two arrays of 60,000 elements each are refused together, though
  // either alone would fit.
  WireBudget budget(limits);
  WireValues values;
  values.reserve(types.size());
  for (const char type : types) {
    values.push_back(ReadValue(message, type, budget));
  }
  return values;
}

}  // namespace cad::dbus
