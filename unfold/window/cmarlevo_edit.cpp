#include "unfold/window/cmarlevo_edit.h"

#include "framework/dialog_events.h"
#include "unfold/window/cmarlevo_dlg.h"

void CMarlevoEdit::Attach(CMarlevoDlg& owner) {
  owner_ = &owner;
  // Tab and Shift+Tab keep the dialog's own handling, which already moves the focus along the
  // tab order and selects the text of an edit field it reaches.
  owner.OnKey(control_id_, framework::Key::kEnter, [this] { return OnEnter(); });
}

bool CMarlevoEdit::OnEnter() {
  if (owner_ != nullptr) {
    owner_->ValidateTargetFolderText(control_id_);
  }
  // A single-line field does nothing more with Enter; taking the key keeps it from the
  // dialog's default button.
  return true;
}
