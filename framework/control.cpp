/*
 * Holds the state shared by all dialog controls, with the text in UTF-8 and the selection in
 * UTF-16 units. SetSelection clamps and orders the offsets, and SetText resets them, so that
 * SelectedText can cut the converted text directly.
 */
#include "framework/control.h"

#include <algorithm>

#include "platform/utf16.h"

namespace framework {

int CompareTextIgnoreCase(std::string_view a, std::string_view b) {
  const std::string folded_a = platform::FoldCase(a);
  const std::string folded_b = platform::FoldCase(b);
  // Reduced to -1, 0 or 1, because compare promises only a sign.
  const int result = folded_a.compare(folded_b);
  if (result == 0) {
    return 0;
  }
  return result < 0 ? -1 : 1;
}

Control::Control(const ControlTemplate& definition, std::string text)
    : text_(std::move(text)),
      id_(definition.id),
      kind_(definition.kind),
      style_(definition.style),
      enabled_((definition.style & kStyleDisabled) == 0),
      visible_((definition.style & kStyleHidden) == 0),
      x_(definition.x),
      y_(definition.y),
      width_(definition.width),
      height_(definition.height) {}

void Control::SetText(std::string text) {
  text_ = std::move(text);
  sel_start_ = 0;
  sel_end_ = 0;
}

void Control::Move(int x, int y, int width, int height) {
  x_ = x;
  y_ = y;
  width_ = width;
  height_ = height;
}

bool Control::TakesFocus() const {
  switch (kind_) {
    case ControlKind::kLabel:
    case ControlKind::kGroupBox:
    case ControlKind::kPicture:
      return false;
    default:
      return true;
  }
}

bool Control::HasEditField() const {
  return kind_ == ControlKind::kEdit ||
         (kind_ == ControlKind::kComboBox && (style_ & kStyleDropDownList) == 0);
}

void Control::SetSelection(std::size_t start, std::size_t end) {
  const std::size_t length = platform::Utf16Length(text_);
  sel_start_ = std::min(start, length);
  sel_end_ = std::min(end, length);
  // On a text of 5 units, (9, 2) is clamped to (5, 2) and swapped to (2, 5).
  if (sel_end_ < sel_start_) {
    std::swap(sel_start_, sel_end_);
  }
}

void Control::SelectAll() {
  SetSelection(0, platform::Utf16Length(text_));
}

// An empty text counts as wholly selected.
bool Control::IsWholeTextSelected() const {
  return sel_start_ == 0 && sel_end_ == platform::Utf16Length(text_);
}

std::string Control::SelectedText() const {
  const std::u16string wide = platform::Utf8ToUtf16(text_);
  // substr throws when the start lies past the end, so code that changes text_ directly must keep
  // the offsets in range.
  return platform::Utf16ToUtf8(wide.substr(sel_start_, sel_end_ - sel_start_));
}

}  // namespace framework
