#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace cad {

// The name under which the running CAD registers itself as the active object.
inline constexpr std::string_view kCadProgId = "KorvaneBaseCAD.Application";

// The class id of the sheet-metal add-in, as CadApplication.GetAddIn takes it.
inline constexpr std::string_view kSheetMetalAddInClassId =
    "{E644E3B4-EE76-4519-BFDE-AE228E98E23E}";

// The kinds AddInHub.GetService takes.
inline constexpr std::int32_t kUnfoldServiceKind = 1;
inline constexpr std::int32_t kParametricServiceKind = 3;

// The dispatch id of both event methods.
inline constexpr std::int32_t kAddInEventDispatchId = 1;

// Interface ids, for a transport that needs them.
inline constexpr std::string_view kCadApplicationInterfaceId =
    "{83A33D22-27C5-11CE-BFD4-00400513BB57}";
inline constexpr std::string_view kAddInHubInterfaceId = "{1340C387-A422-4CF6-94C4-598904C9C85B}";
inline constexpr std::string_view kAddInEventsInterfaceId =
    "{318C327C-1B1C-4870-B736-8D520C7568B9}";
inline constexpr std::string_view kUnfoldBatchServiceInterfaceId =
    "{27B27EF0-53F4-42F3-9655-1D3DA6048DA2}";
inline constexpr std::string_view kParametricServiceInterfaceId =
    "{368F73BB-89BA-4B24-83BC-BBBC4A04A8DE}";

// The running-object-table item under which a CAD started by a program is
// found: "SolidWorks_PID_" and the decimal process id.
std::string RunningObjectItemName(std::uint32_t process_id);

}  // namespace cad
