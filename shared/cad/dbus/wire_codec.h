#pragma once

#include <sdbus-c++/sdbus-c++.h>

#include <string_view>

#include "shared/cad/dbus/wire_limits.h"
#include "shared/cad/wire/wire_value.h"

// Moves wire values in and out of D-Bus messages by the type letters of
// wire_protocol.h. Reading a message of the wrong shape, or one beyond the
// limits, throws sdbus::Error; the callers turn that into a failed status.
namespace cad::dbus {

using wire::WireValue;
using wire::WireValues;

// What is left of a message's limits while it is read.
class WireBudget {
 public:
  explicit WireBudget(const WireLimits& limits = {}) : limits_(limits) {}

  // Each throws sdbus::Error (LimitsExceeded) when the message goes beyond its limits.
  void TakeElement();
  void TakeText(std::size_t bytes);
  void EnterArray();
  void LeaveArray() { --depth_; }

 private:
  WireLimits limits_;
  std::size_t elements_ = 0;
  std::size_t text_bytes_ = 0;
  int depth_ = 0;
};

sdbus::Variant ToVariant(const WireValue& value);
WireValue FromVariant(const sdbus::Variant& variant);
WireValue FromVariant(const sdbus::Variant& variant, WireBudget& budget);

// Writes one value as the given type; a value of another kind is converted
// (a number to a text gives "", a text to a number gives 0).
void WriteValue(sdbus::Message& message, char type, const WireValue& value);
WireValue ReadValue(sdbus::Message& message, char type, WireBudget& budget);

// Writes values for all types; missing values are written as their type's zero.
void WriteValues(sdbus::Message& message, std::string_view types, const WireValues& values);
WireValues ReadValues(sdbus::Message& message, std::string_view types,
                      const WireLimits& limits = {});

}  // namespace cad::dbus
