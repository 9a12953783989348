#pragma once

#include <memory>

#include "framework/front_end_ports.h"
#include "framework/modal_dialog.h"
#include "tests/support/engine_rig.h"
#include "tests/support/fake_pickers.h"
#include "tests/support/recording_help.h"

namespace test_support {

// The third rung: what a main window shows besides its engine's boxes. Scripted pickers, modal
// dialogs handed to an action that plays the user (each cancelled unless the action closes
// it), and recorded help.
template <class ClockT>
class WindowRigOn : public EngineRigOn<ClockT> {
 protected:
  using EngineRigOn<ClockT>::EngineRigOn;

  framework::FrontEndPorts FrontEnd() {
    return {this->message_boxes_, folder_picker_, color_picker_, modal_};
  }

  FakeFolderPicker folder_picker_;
  FakeColorPicker color_picker_;
  framework::ActingModalDialogs modal_;
  RecordingHelp help_;
};

using WindowRig = WindowRigOn<VirtualClock>;

}  // namespace test_support
