#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "framework/dialog_template.h"

namespace framework {

// How sorted lists order their texts: -1, 0 or 1.
using TextCompare = std::function<int(std::string_view, std::string_view)>;

// Case-insensitive order used by sorted lists unless the dialog is given another one.
int CompareTextIgnoreCase(std::string_view a, std::string_view b);

// A control of a dialog: the state every kind has. Changing state from code raises no
// notification (list views are the exception, as on the platform: see ListView).
class Control {
 public:
  Control(const ControlTemplate& definition, std::string text);
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  int Id() const { return id_; }
  ControlKind Kind() const { return kind_; }
  std::uint32_t Style() const { return style_; }
  bool HasStyle(std::uint32_t flags) const { return (style_ & flags) == flags; }

  const std::string& Text() const { return text_; }
  // Also puts the caret at the start of the text (nothing selected).
  virtual void SetText(std::string text);

  bool IsEnabled() const { return enabled_; }
  void Enable(bool enabled) { enabled_ = enabled; }
  bool IsVisible() const { return visible_; }
  void Show(bool visible) { visible_ = visible; }

  // Position and size in dialog units.
  int X() const { return x_; }
  int Y() const { return y_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void Move(int x, int y, int width, int height);

  // Whether this kind of control can hold the keyboard focus at all.
  bool TakesFocus() const;
  // Whether the user can reach it now (enabled and visible).
  bool IsUsable() const { return enabled_ && visible_; }
  // Whether it has an edit field whose text Tab selects (edits, combo boxes with an edit).
  bool HasEditField() const;

  // Selection of the edit field in UTF-16 units, [start, end).
  std::pair<std::size_t, std::size_t> Selection() const { return {sel_start_, sel_end_}; }
  void SetSelection(std::size_t start, std::size_t end);
  void SelectAll();
  bool IsWholeTextSelected() const;
  std::string SelectedText() const;

 protected:
  std::string text_;

 private:
  int id_;
  ControlKind kind_;
  std::uint32_t style_;
  bool enabled_;
  bool visible_;
  int x_;
  int y_;
  int width_;
  int height_;
  std::size_t sel_start_ = 0;
  std::size_t sel_end_ = 0;
};

}  // namespace framework
