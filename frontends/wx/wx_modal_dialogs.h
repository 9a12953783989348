#pragma once

#include "framework/modal_dialog.h"

namespace wxgui {

class WindowSet;

// Runs a dialog model as a native modal dialog until a handler ends it.
class WxModalDialogs final : public framework::ModalDialogs {
 public:
  explicit WxModalDialogs(WindowSet& windows) : windows_(windows) {}
  int RunModal(framework::Dialog& dialog, const framework::Dialog* owner) override;

 private:
  WindowSet& windows_;
};

}  // namespace wxgui
