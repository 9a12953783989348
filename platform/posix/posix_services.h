#pragma once

#include <string>

#include "platform/ambrel.h"
#include "platform/desktop_text_editor.h"
#include "platform/file_registry.h"
#include "platform/ini_profile.h"
#include "platform/no_windows.h"
#include "platform/posix/posix_file_system.h"
#include "platform/posix/posix_processes.h"
#include "platform/posix/real_clock.h"
#include "platform/product_config.h"

namespace platform {

// The adapters of every operating-system port a program runs on, as both programs' files
// choose them on POSIX: the product configuration found through the environment, files,
// processes, the real clock, no windows of other programs, the desktop's text editor.
struct PosixServices {
  // argv0: the program path as started, for the program's folder when the system does not
  // tell the running file.
  // too_large: told the path of each settings file refused for its size.
  explicit PosixServices(const std::string& argv0, IniProfile::TooLargeReport too_large = {});

  RealClock clock;
  ProductConfig config;
  Ambrel ambrel;
  FileRegistry registry;
  PosixFileSystem file_system;
  IniProfile profile;
  PosixProcesses processes;
  NoWindows windows;
  TextEditorCommand editor;
  // The folder of the running program file.
  std::string program_folder;
};

// The folder of the running program file; the folder part of argv0 when the system does not
// tell it.
std::string RunningProgramFolder(const std::string& argv0);

}  // namespace platform
