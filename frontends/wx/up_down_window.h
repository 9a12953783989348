#pragma once

#include <wx/window.h>

#include <functional>

namespace wxgui {

// An up-down control: two arrow buttons stacked in the template's narrow rectangle (the
// toolkit's own spin button is drawn side by side and does not fit there). A press steps by +1
// (upper arrow) or -1.
class UpDownWindow final : public wxWindow {
 public:
  UpDownWindow(wxWindow* parent, const wxRect& rect, std::function<void(int delta)> on_step);

 private:
  void OnPaint(wxPaintEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);

  std::function<void(int)> on_step_;
  // The arrow held down: +1, -1, or 0 for none.
  int pressed_ = 0;
};

}  // namespace wxgui
