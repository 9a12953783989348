#pragma once

#include <string>

#include "platform/ambrel.h"
#include "platform/desktop_text_editor.h"
#include "platform/ini_profile.h"
#include "platform/product_config.h"
#include "platform/win32/win32_clock.h"
#include "platform/win32/win32_file_system.h"
#include "platform/win32/win32_processes.h"
#include "platform/win32/win32_program_folder.h"
#include "platform/win32/win32_registry.h"
#include "platform/win32/win32_windows.h"

namespace platform {

// The adapters of every operating-system port a program runs on, as both programs' files
// choose them on Windows: the product configuration (LoadWin32ProductConfig), files,
// processes, the system's clock and registry, the windows of other programs, Notepad as the
// text editor. Profile files go through the project's own reader and writer, which keep
// Windows' rules on every system (the system's own functions under Wine rewrite whole files)
// and refuse files too large to be settings.
struct Win32Services {
  // too_large: told the path of each settings file refused for its size.
  explicit Win32Services(IniProfile::TooLargeReport too_large = {});

  Win32Clock clock;
  ProductConfig config;
  Ambrel ambrel;
  Win32Registry registry;
  Win32FileSystem file_system;
  IniProfile profile;
  Win32Processes processes;
  Win32Windows windows;
  TextEditorCommand editor;
  // The folder of the running program file.
  std::string program_folder;
};

// The product configuration on Windows: the file named by TESSARO_PRODUCT_CONFIG, else
// product.ini in the program's folder (where the package puts it beside the programs). The
// places of a Linux desktop (XDG_CONFIG_HOME, HOME) are not looked at.
ProductConfig LoadWin32ProductConfig(const EnvironmentLookup& environment,
                                     const std::string& program_folder);

// The text editor of Windows: Notepad, found on the system's search path.
TextEditorCommand Win32TextEditor();

}  // namespace platform
