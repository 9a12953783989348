#pragma once

#include <string>

#include "platform/desktop_text_editor.h"

namespace cad {
class CadConnector;
}

namespace framework {
class ColorPicker;
class FolderPicker;
class HtmlHelp;
class MessageBoxes;
class ModalDialogs;
}  // namespace framework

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

// What Tessaro's application object is built on; the program file (or a test) chooses the
// adapters behind each.
struct CMarlevoAppPorts {
  cad::CadConnector& cad;
  platform::Profile& profile;
  platform::FileSystem& file_system;
  platform::Processes& processes;
  platform::Registry& registry;
  const platform::Ambrel& ambrel;
  platform::OtherWindows& windows;
  framework::MessageBoxes& message_boxes;
  framework::FolderPicker& folder_picker;
  framework::ColorPicker& color_picker;
  framework::ModalDialogs& modal;
  framework::HtmlHelp& help;
  // The editor "Mat. Table" and the macro dialog open text files with.
  platform::TextEditorCommand editor;
  // The folder of the running program (where merged material tables go).
  std::string program_folder;
  // Where start-up failures, files, results and skipped requests are told; null: nowhere.
  report::RunReport* report = nullptr;
};
