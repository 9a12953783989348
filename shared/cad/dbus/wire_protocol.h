#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What the programs and the stand-in CAD agree on over the session bus:
// names, object paths, interfaces and every operation with its argument
// types. README.md beside this file describes the same in prose.
namespace cad::dbus {

// The CAD owns this name while it runs ("registered as active object").
inline constexpr std::string_view kCadBusName = "KorvaneBaseCAD.Application";

// The name a CAD also owns so that a program that started it finds it by
// process id: the running-object-table item "SolidWorks_PID_<pid>" under the
// prefix "KorvaneBaseCAD.", since a bus name needs two elements.
std::string CadBusNameForProcess(std::uint32_t process_id);

inline constexpr std::string_view kSheetMetalAddInClassId =
    "{E644E3B4-EE76-4519-BFDE-AE228E98E23E}";

inline constexpr std::string_view kApplicationPath = "/KorvaneBaseCAD/Application";
inline constexpr std::string_view kFramePath = "/KorvaneBaseCAD/Application/Frame";
inline constexpr std::string_view kAddInPath = "/KorvaneBaseCAD/AddIn";
inline constexpr std::string_view kUnfoldServicePath = "/KorvaneBaseCAD/AddIn/UnfoldBatchService";
inline constexpr std::string_view kParametricServicePath =
    "/KorvaneBaseCAD/AddIn/ParametricService";
// A program's event sinks live on its own connection under this prefix.
inline constexpr std::string_view kSinkPathPrefix = "/KorvaneBaseCAD/Events/Sink";

// Service kinds of AddInHub.GetService.
inline constexpr std::int32_t kUnfoldServiceKind = 1;
inline constexpr std::int32_t kParametricServiceKind = 3;

// Statuses the stand-in answers and the transport reports (HRESULT values).
inline constexpr std::int32_t kStatusOk = 0;
inline constexpr std::int32_t kStatusFail = static_cast<std::int32_t>(0x80004005u);
inline constexpr std::int32_t kStatusInvalidArgument = static_cast<std::int32_t>(0x80070057u);
// The CAD could not be reached: no bus, no owner of its name, a dead or
// hanging CAD (the call timed out), or an answer of the wrong shape.
inline constexpr std::int32_t kStatusDisconnected = static_cast<std::int32_t>(0x80010108u);

// Argument and result types, one letter each:
//   n int16 (also an automation boolean: -1 or 0)   i int32   u uint32
//   t uint64 (window handle)   d double   T text that may be null: D-Bus (bs),
//   the flag true for a null text   A array of variants: D-Bus av   o object path
// Inside a variant: s text, n int16, i int32, u uint32, t uint64, d double,
// b boolean, av array, y 0 an empty variant, y 1 a null text, y 2 a null value.
struct OperationSpec {
  std::string_view port;      // "CadApplication", "UnfoldBatchService", ...
  std::string_view method;    // "SetWorkFolder"
  std::string_view inputs;    // letters as above
  std::string_view outputs;   // out values after the int32 status
  bool long_running = false;  // real work: gets the long call timeout
};

// Ports whose methods answer with an int32 status first; the event sink
// (AddInEvents) answers with nothing.
bool AnswersWithStatus(std::string_view port);

std::string InterfaceName(std::string_view port);
// The object of a port; AddInService lives on both service objects and gives "".
std::string_view ObjectPathOf(std::string_view port);

const std::vector<OperationSpec>& Operations();
const OperationSpec* FindOperation(std::string_view port, std::string_view method);

// The D-Bus signature of a list of type letters.
std::string DbusSignature(std::string_view types);

}  // namespace cad::dbus
