#pragma once

#include <string>

#include "framework/front_end_ports.h"
#include "platform/desktop_text_editor.h"

namespace cad {
class CadConnector;
}

namespace framework {
class HtmlHelp;
}

namespace report {
class RunReport;
}

namespace platform {
class Ambrel;
class FileSystem;
class OtherWindows;
class Processes;
class Profile;
class Registry;
}  // namespace platform

namespace startup {

// The operating system's services that a program runs on; the program file (or a test) chooses
// the adapters behind each.
struct SystemPorts {
  platform::Profile& profile;
  platform::FileSystem& file_system;
  platform::Processes& processes;
  platform::Registry& registry;
  const platform::Ambrel& ambrel;
  platform::OtherWindows& windows;
  // The editor that "Mat. Table" and the macro dialog open text files with.
  platform::TextEditorCommand editor;
  // The folder of the running program (where Tessaro's merged material tables go).
  std::string program_folder;
};

// What either program's application object is built on.
struct ProgramPorts {
  cad::CadConnector& cad;
  SystemPorts system;
  framework::FrontEndPorts front_end;
  framework::HtmlHelp& help;
  // Where start-up failures, files, results and skipped requests are told; null: nowhere.
  report::RunReport* report = nullptr;
};

}  // namespace startup
