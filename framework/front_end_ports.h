#pragma once

namespace framework {

class ColorPicker;
class FolderPicker;
class MessageBoxes;
class ModalDialogs;

// What a front end gives a program: its message boxes, pickers and modal dialogs. The headless
// front end answers them without a screen; a GUI front end shows them.
struct FrontEndPorts {
  MessageBoxes& message_boxes;
  FolderPicker& folder_picker;
  ColorPicker& color_picker;
  ModalDialogs& modal;
};

}  // namespace framework
