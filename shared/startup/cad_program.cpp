/*
 * Finds the CAD's program file, has the add-in load with it, and tells by file name whether a
 * program runs.
 */
#include "shared/startup/cad_program.h"

#include <optional>

#include "platform/paths.h"
#include "platform/processes.h"
#include "platform/registry.h"
#include "platform/utf16.h"

namespace startup {

void RegisterAddInAutoload(platform::Registry& registry) {
  registry.WriteCurrentUserDword(kAddInAutoloadKey, "", kAddInAutoloadValue);
}

std::string CadProgramPath(std::string_view product_base_folder, const CadProgram& program) {
  if (product_base_folder.empty()) {
    return std::string();
  }
  return platform::JoinPath(platform::JoinPath(product_base_folder, program.folder), program.file);
}

bool IsProcessRunning(platform::Processes& processes, std::string_view name) {
  const std::optional<std::vector<std::string>> names = processes.RunningExecutableNames();
  // An unreadable list proves nothing, so the answer errs towards running.
  if (!names) {
    return true;
  }
  // Both sides are folded and compared whole: "SLDWORKS" matches "sldworks" but not
  // "sldworks.exe".
  const std::string wanted = platform::FoldCase(name);
  for (const std::string& running : *names) {
    if (platform::FoldCase(running) == wanted) {
      return true;
    }
  }
  return false;
}

}  // namespace startup
