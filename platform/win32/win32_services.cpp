#include "platform/win32/win32_services.h"

#include <utility>

namespace platform {

Win32Services::Win32Services(IniProfile::TooLargeReport too_large)
    : config(LoadProductConfig()),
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
