#pragma once

#include "platform/desktop_text_editor.h"

namespace cad {
class CadConnector;
}

namespace framework {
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

// What Formiva's application object is built on; the program file (or a test) chooses the
// adapters behind each.
struct CFormivaAppPorts {
  cad::CadConnector& cad;
  platform::Profile& profile;
  platform::FileSystem& file_system;
  platform::Processes& processes;
  platform::Registry& registry;
  const platform::Ambrel& ambrel;
  platform::OtherWindows& windows;
  framework::MessageBoxes& message_boxes;
  framework::FolderPicker& folder_picker;
  framework::ModalDialogs& modal;
  framework::HtmlHelp& help;
  // The editor the add-in macro dialog opens macro parameter files with.
  platform::TextEditorCommand editor;
  // Where start-up failures, workbooks, results and skipped arguments are told; null: nowhere.
  report::RunReport* report = nullptr;
};
