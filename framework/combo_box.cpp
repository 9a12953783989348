/*
 * Keeps a combo box's items and selection together, so that insertions and deletions leave
 * cur_sel_ on the same item. In a drop-down list the text follows the selection; with an edit
 * field it outlives a deleted item.
 */
#include "framework/combo_box.h"

#include <utility>

namespace framework {

ComboBox::ComboBox(const ControlTemplate& definition, std::string text, TextCompare compare)
    : Control(definition,
              (definition.style & kStyleDropDownList) != 0 ? std::string() : std::move(text)),
      compare_(compare ? std::move(compare) : TextCompare(CompareTextIgnoreCase)) {}

std::string ComboBox::ItemText(int index) const {
  if (index < 0 || index >= Count()) {
    return {};
  }
  return items_[static_cast<std::size_t>(index)];
}

int ComboBox::AddString(std::string text) {
  if (!IsSorted()) {
    items_.push_back(std::move(text));
    return Count() - 1;
  }
  int index = 0;
  // Passing over equal items puts a new text after its equals: adding "b" to "a", "b", "c" gives
  // index 2.
  while (index < Count() && compare_(items_[static_cast<std::size_t>(index)], text) <= 0) {
    ++index;
  }
  return InsertString(index, std::move(text));
}

int ComboBox::InsertString(int index, std::string text) {
  if (index < 0 || index > Count()) {
    index = Count();
  }
  items_.insert(items_.begin() + index, std::move(text));
  // With nothing selected cur_sel_ is -1, below any index, and stays so.
  if (cur_sel_ >= index) {
    ++cur_sel_;
  }
  return index;
}

int ComboBox::DeleteString(int index) {
  if (index < 0 || index >= Count()) {
    return -1;
  }
  items_.erase(items_.begin() + index);
  if (cur_sel_ == index) {
    cur_sel_ = -1;
    if (IsDropDownList()) {
      Control::SetText({});
    }
  } else if (cur_sel_ > index) {
    --cur_sel_;
  }
  return Count();
}

void ComboBox::ResetContent() {
  items_.clear();
  cur_sel_ = -1;
  if (IsDropDownList()) {
    Control::SetText({});
  }
}

int ComboBox::FindStringExact(int start, std::string_view text) const {
  const int count = Count();
  if (count == 0) {
    return -1;
  }
  // The search ends on start itself: with 3 items and start 1 it visits 2, 0, 1.
  const int first = (start < 0 || start >= count) ? 0 : start + 1;
  for (int step = 0; step < count; ++step) {
    const int index = (first + step) % count;
    if (CompareTextIgnoreCase(items_[static_cast<std::size_t>(index)], text) == 0) {
      return index;
    }
  }
  return -1;
}

bool ComboBox::SetCurSel(int index) {
  if (index < 0 || index >= Count()) {
    cur_sel_ = -1;
    if (IsDropDownList()) {
      Control::SetText({});
    }
    return index == -1;
  }
  cur_sel_ = index;
  Control::SetText(items_[static_cast<std::size_t>(index)]);
  return true;
}

void ComboBox::SetText(std::string text) {
  // Text that matches no item clears the selection.
  if (IsDropDownList()) {
    // A drop-down list shows only its items: the text selects the matching one.
    SetCurSel(FindStringExact(-1, text));
    return;
  }
  Control::SetText(std::move(text));
}

}  // namespace framework
