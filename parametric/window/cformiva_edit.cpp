#include "parametric/window/cformiva_edit.h"

#include "parametric/window/cformiva_dlg.h"

void CFormivaEdit::Attach() {
  // The keys are consumed here, since an edit box that takes all keys does nothing more with
  // them; the dialog's own Enter (OK) is not wanted either.
  owner_.OnKey(control_id_, framework::Key::kEnter, [this] {
    owner_.ValidateTargetFolderText(control_id_);
    return true;
  });
  owner_.OnKey(control_id_, framework::Key::kTab, [this] {
    owner_.MoveFocus(false);
    return true;
  });
  owner_.OnKey(control_id_, framework::Key::kShiftTab, [this] {
    owner_.MoveFocus(true);
    return true;
  });
}
