#pragma once

class CFormivaDlg;

// An edit box of Formiva's main window that asks for all keys: Enter makes the window take
// over the target folder text (only the target folder box's own edit field acts on it), Tab
// and Shift+Tab move to the next or previous control and select the whole text of an edit
// box there. Two exist: the interval box and the edit field of the target folder box.
class CFormivaEdit {
 public:
  CFormivaEdit(CFormivaDlg& owner, int control_id) : owner_(owner), control_id_(control_id) {}
  CFormivaEdit(const CFormivaEdit&) = delete;
  CFormivaEdit& operator=(const CFormivaEdit&) = delete;

  // Takes over the keys of the control.
  void Attach();
  int ControlId() const { return control_id_; }

 private:
  CFormivaDlg& owner_;
  int control_id_;
};
