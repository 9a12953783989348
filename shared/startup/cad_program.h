#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/paths.h"

namespace platform {
class Processes;
class Registry;
}  // namespace platform

namespace startup {

// The CAD program of the product folder, as this platform names its program files (".exe" on
// Windows).
struct CadProgram {
  // The CAD's folder under the product base folder, and its program file there.
  std::string folder = "sldwx";
  std::string file = std::string("sldworks").append(platform::kProgramSuffix);
  // Executables of the CAD that may linger after it closed, waited for in this order.
  std::vector<std::string> lingering = {std::string("Korvane").append(platform::kProgramSuffix),
                                        std::string("SLDWORKS").append(platform::kProgramSuffix)};
};

// The key under the current user whose default value 2 makes the CAD load the add-in when
// it starts.
inline constexpr std::string_view kAddInAutoloadKey =
    "Software\\Korvane\\KorvaneBaseCAD\\AddInsStartup\\{E644E3B4-EE76-4519-BFDE-AE228E98E23E}";
inline constexpr std::uint32_t kAddInAutoloadValue = 2;

// Has the add-in load when the CAD starts; a failure is ignored (the CAD may load it anyway).
void RegisterAddInAutoload(platform::Registry& registry);

// <product base folder>/<folder>/<file>; empty when the product base folder is unknown, so
// that nothing relative to the current folder is ever started.
std::string CadProgramPath(std::string_view product_base_folder, const CadProgram& program);

// Whether an executable of that file name (compared without regard to case) runs. When the
// running processes cannot be listed, it counts as running.
bool IsProcessRunning(platform::Processes& processes, std::string_view name);

}  // namespace startup
