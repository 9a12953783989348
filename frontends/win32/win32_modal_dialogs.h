#pragma once

#include <functional>
#include <string>

#include "framework/dialog_template.h"
#include "framework/modal_dialog.h"

namespace win32gui {

// Runs a dialog model as a real modal Win32 dialog: its owner's window is disabled, and the
// thread's messages are dispatched (the framework loop's turns among them) until a handler ends
// the dialog. A quit message ends it as closing its window would, and is posted again for the
// loop outside.
class Win32ModalDialogs final : public framework::ModalDialogs {
 public:
  // find_template: the template a dialog was made from (for its font); null when unknown.
  // after_message: runs after each dispatched message (the front end shows its other windows).
  explicit Win32ModalDialogs(
      std::function<const framework::DialogTemplate*(int template_id)> find_template = {},
      std::function<void()> after_message = {});

  int RunModal(framework::Dialog& dialog, const framework::Dialog* owner) override;

 private:
  std::function<const framework::DialogTemplate*(int)> find_template_;
  std::function<void()> after_message_;
};

}  // namespace win32gui
