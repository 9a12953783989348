#include "platform/win32/win32_services.h"

#include <optional>
#include <utility>

#include "platform/paths.h"

namespace platform {

ProductConfig LoadWin32ProductConfig(const EnvironmentLookup& environment,
                                     const std::string& program_folder) {
  const std::optional<std::string> named = environment(kProductConfigVariable);
  if (named && !named->empty()) {
    return LoadProductConfig(*named);
  }
  return LoadProductConfig(JoinPath(program_folder, "product.ini"));
}

Win32Services::Win32Services(IniProfile::TooLargeReport too_large)
    : config(LoadWin32ProductConfig(ProcessEnvironment, Win32ProgramFolder())),
      ambrel(config),
      profile(std::move(too_large)),
      editor(Win32TextEditor()),
      program_folder(Win32ProgramFolder()) {
  // A CAD this program started is asked to close before it is terminated.
  processes.SetEndGrace(config.cad_bounds.end_grace);
}

TextEditorCommand Win32TextEditor() {
  return TextEditorCommand{"notepad.exe", {}};
}

}  // namespace platform
