#pragma once

#include <string>
#include <vector>

#include "framework/control.h"

namespace framework {

// A combo box with an edit field, or a drop-down list (kStyleDropDownList); with kStyleSorted
// AddString keeps the list in order. Text() is the edit field's text, or for a drop-down list
// the selected item's text.
class ComboBox : public Control {
 public:
  ComboBox(const ControlTemplate& definition, std::string text, TextCompare compare);

  bool IsDropDownList() const { return HasStyle(kStyleDropDownList); }
  bool IsSorted() const { return HasStyle(kStyleSorted); }

  int Count() const { return static_cast<int>(items_.size()); }
  // The item's text; empty for an index out of range.
  std::string ItemText(int index) const;
  const std::vector<std::string>& Items() const { return items_; }

  // Adds at the end, or in order when sorted; returns the index.
  int AddString(std::string text);
  // Inserts at index (-1 or past the end: at the end), never sorting; returns the index.
  int InsertString(int index, std::string text);
  // Returns the number of items left, or -1 for an index out of range.
  int DeleteString(int index);
  void ResetContent();

  // The first item from start + 1 on (wrapping) whose whole text equals text without regard
  // to case; -1 when none. start -1 searches from the top.
  int FindStringExact(int start, std::string_view text) const;

  int CurSel() const { return cur_sel_; }
  // Selects the item and shows its text; -1 clears the selection (and a drop-down list's
  // text). False for an index out of range, which clears the selection too.
  bool SetCurSel(int index);

  void SetText(std::string text) override;

 private:
  std::vector<std::string> items_;
  int cur_sel_ = -1;
  TextCompare compare_;
};

}  // namespace framework
