#pragma once

#include "unfold/engine/cmarlevo_ope.h"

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

// What a main window that runs batches uses beyond the settings ports: the engine's way to
// the CAD and the program, and the window's own boxes, pickers, modal dialogs and help.
struct MarlevoDlgPorts {
  MarlevoOpeCadPorts cad;
  framework::MessageBoxes& message_boxes;
  framework::FolderPicker& folder_picker;
  framework::ColorPicker& color_picker;
  framework::ModalDialogs& modal;
  framework::HtmlHelp& help;
  // Where the files of each run, their results and the skipped requests are told; null: nowhere.
  report::RunReport* report = nullptr;
};
