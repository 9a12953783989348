#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// How the rows of wire_protocol.h appear on the session bus: bus names, interfaces and
// signatures. README.md beside this file describes the same in prose.
namespace cad::dbus {

// The CAD owns this name while it runs ("registered as active object").
inline constexpr std::string_view kCadBusName = "KorvaneBaseCAD.Application";

// The name a CAD also owns so that a program that started it finds it by process id: the
// running-object-table item "SolidWorks_PID_<pid>" under the prefix "KorvaneBaseCAD.", since a
// bus name needs two elements.
std::string CadBusNameForProcess(std::uint32_t process_id);

// A program's event sinks live on its own connection under this prefix.
inline constexpr std::string_view kSinkPathPrefix = "/KorvaneBaseCAD/Events/Sink";

// The D-Bus interface of a port.
std::string InterfaceName(std::string_view port);

// The D-Bus signature of a list of type letters: a boolean (B) goes as int16 (n), a text that may
// be null (T) as (bs) with the flag true for a null text, an array of variants (A) as av. Inside
// a variant: s text, n int16, i int32, u uint32, t uint64, d double, b boolean, av array, y 0 an
// empty variant, y 1 a null text, y 2 a null value.
std::string DbusSignature(std::string_view types);

}  // namespace cad::dbus
