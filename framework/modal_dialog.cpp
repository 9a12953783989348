#include "framework/modal_dialog.h"

namespace framework {

int DoModal(ModalDialogs& runner, Dialog& dialog, const DialogTemplate& definition,
            const StringResolver& strings, const Dialog* owner) {
  if (!dialog.Create(definition, strings)) {
    return -1;
  }
  dialog.ShowWindow(ShowState::kNormal);
  int result = runner.RunModal(dialog, owner);
  if (!dialog.IsEnded()) {
    // A runner that returned early: the dialog must not stay open behind the caller's back.
    dialog.RaiseCommand(kIdCancel);
    if (!dialog.IsEnded()) {
      dialog.EndDialog(kIdCancel);
    }
    result = dialog.Result();
  }
  dialog.Destroy();
  return result;
}

int ActingModalDialogs::RunModal(Dialog& dialog, const Dialog* owner) {
  ++run_count_;
  last_owner_ = owner;
  if (action_) {
    // A copy, so that an action may replace itself while it runs.
    const Action action = action_;
    action(dialog);
  }
  if (!dialog.IsEnded()) {
    dialog.RaiseCommand(kIdCancel);
  }
  if (!dialog.IsEnded()) {
    // A Cancel handler that keeps the dialog open would leave nobody to close it.
    dialog.EndDialog(kIdCancel);
  }
  return dialog.Result();
}

}  // namespace framework
