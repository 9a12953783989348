#pragma once

#include <functional>

#include "framework/dialog.h"
#include "framework/dialog_events.h"
#include "framework/dialog_template.h"

namespace framework {

// Runs a dialog modally: the front end shows it and lets the user act on it until a handler
// ends it (EndDialog). The GUI front end runs its own loop for that; the headless one and the
// tests act on the dialog object directly.
class ModalDialogs {
 public:
  virtual ~ModalDialogs() = default;
  // Runs the created, shown dialog owned by owner (null: no owner) until it has ended and
  // returns its result. A runner that cannot keep the dialog open ends it as closing its
  // window would (kIdCancel through the dialog's own handling).
  virtual int RunModal(Dialog& dialog, const Dialog* owner) = 0;
};

// What the framework's DoModal does: creates the dialog from its template, shows it, runs it
// through the front end and removes its controls again (the dialog object and what its
// handlers kept stay). -1 when the dialog could not be created.
int DoModal(ModalDialogs& runner, Dialog& dialog, const DialogTemplate& definition,
            const StringResolver& strings, const Dialog* owner);

// A runner for front ends without a user and for tests: hands the open dialog to an action
// that plays the user. A dialog that the action leaves open is cancelled.
class ActingModalDialogs final : public ModalDialogs {
 public:
  using Action = std::function<void(Dialog& dialog)>;

  explicit ActingModalDialogs(Action action = {}) : action_(std::move(action)) {}

  void SetAction(Action action) { action_ = std::move(action); }
  int RunModal(Dialog& dialog, const Dialog* owner) override;

  // How many dialogs were run, and the owner of the last one.
  int RunCount() const { return run_count_; }
  const Dialog* LastOwner() const { return last_owner_; }

 private:
  Action action_;
  int run_count_ = 0;
  const Dialog* last_owner_ = nullptr;
};

}  // namespace framework
