#pragma once

#include <sdbus-c++/sdbus-c++.h>

#include <string_view>

#include "shared/cad/dbus/wire_value.h"

// Moves wire values in and out of D-Bus messages by the type letters of
// wire_protocol.h. Reading a message of the wrong shape throws sdbus::Error;
// the callers turn that into a failed status.
namespace cad::dbus {

sdbus::Variant ToVariant(const WireValue& value);
WireValue FromVariant(const sdbus::Variant& variant);

// Writes one value as the given type; a value of another kind is converted
// (a number to a text gives "", a text to a number gives 0).
void WriteValue(sdbus::Message& message, char type, const WireValue& value);
WireValue ReadValue(sdbus::Message& message, char type);

// Writes values for all types; missing values are written as their type's zero.
void WriteValues(sdbus::Message& message, std::string_view types, const WireValues& values);
WireValues ReadValues(sdbus::Message& message, std::string_view types);

}  // namespace cad::dbus
