#pragma once

class CMarlevoDlg;

// An edit field of the main window that asks for all keys, so that Enter reaches it instead of
// the dialog: Enter asks the owning window to take the field's text
// (ValidateTargetFolderText) and does nothing else; Tab and Shift+Tab move on as in any field,
// selecting the text of an edit field they reach.
class CMarlevoEdit {
 public:
  explicit CMarlevoEdit(int control_id) : control_id_(control_id) {}
  CMarlevoEdit(const CMarlevoEdit&) = delete;
  CMarlevoEdit& operator=(const CMarlevoEdit&) = delete;

  // Takes the field over for its owner; the owner must outlive the key handling.
  void Attach(CMarlevoDlg& owner);

  int ControlId() const { return control_id_; }
  CMarlevoDlg* Owner() const { return owner_; }

 private:
  bool OnEnter();

  int control_id_;
  CMarlevoDlg* owner_ = nullptr;
};
