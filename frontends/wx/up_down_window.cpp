/*
 * Draws two stacked push buttons with arrows and turns mouse presses into steps for a callback. A
 * press records its direction in pressed_, asks for a repaint and calls the callback once; the
 * release clears pressed_ and repaints. OnPaint reads pressed_ to decide which half looks pushed
 * in, so both handlers must call Refresh after changing it.
 */
#include "frontends/wx/up_down_window.h"

#include <wx/dcbuffer.h>
#include <wx/renderer.h>

namespace wxgui {

UpDownWindow::UpDownWindow(wxWindow* parent, const wxRect& rect,
                           std::function<void(int delta)> on_step)
    : wxWindow(parent, wxID_ANY, rect.GetPosition(), rect.GetSize(), wxBORDER_NONE),
      on_step_(std::move(on_step)) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &UpDownWindow::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, &UpDownWindow::OnLeftDown, this);
  // The second of two quick clicks arrives as a double-click instead of a press; without this
  // binding it would not step.
  Bind(wxEVT_LEFT_DCLICK, &UpDownWindow::OnLeftDown, this);
  Bind(wxEVT_LEFT_UP, &UpDownWindow::OnLeftUp, this);
}

void UpDownWindow::OnPaint(wxPaintEvent& /*event*/) {
  wxAutoBufferedPaintDC dc(this);
  dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
  dc.Clear();
  const wxSize size = GetClientSize();
  const int half = size.GetHeight() / 2;
  const wxRect upper(0, 0, size.GetWidth(), half);
  // The lower button takes the odd pixel: a height of 15 gives 7 above and 8 below.
  const wxRect lower(0, half, size.GetWidth(), size.GetHeight() - half);
  wxRendererNative& renderer = wxRendererNative::Get();
  const int disabled = IsEnabled() ? 0 : static_cast<int>(wxCONTROL_DISABLED);
  const int pressed = static_cast<int>(wxCONTROL_PRESSED);
  renderer.DrawPushButton(this, dc, upper, disabled | (pressed_ > 0 ? pressed : 0));
  renderer.DrawPushButton(this, dc, lower, disabled | (pressed_ < 0 ? pressed : 0));
  dc.SetBrush(wxBrush(IsEnabled() ? GetForegroundColour() : *wxLIGHT_GREY));
  dc.SetPen(*wxTRANSPARENT_PEN);
  // Centres a triangle in its half. A box of 16 by 10 gives width min(16, 20) / 2 - 1 = 7 and
  // height 3, placed 4 from the left and 3 from the top; the minimums keep an arrow visible in
  // tiny boxes.
  const auto arrow = [&dc](const wxRect& box, bool up) {
    const int width = std::max(3, std::min(box.GetWidth(), box.GetHeight() * 2) / 2 - 1);
    const int height = std::max(2, width / 2);
    const int left = box.GetLeft() + (box.GetWidth() - width) / 2;
    const int top = box.GetTop() + (box.GetHeight() - height) / 2;
    const wxPoint points[3] = {
        up ? wxPoint(left, top + height) : wxPoint(left, top),
        up ? wxPoint(left + width, top + height) : wxPoint(left + width, top),
        up ? wxPoint(left + width / 2, top) : wxPoint(left + width / 2, top + height)};
    dc.DrawPolygon(3, points);
  };
  arrow(upper, true);
  arrow(lower, false);
}

void UpDownWindow::OnLeftDown(wxMouseEvent& event) {
  if (!IsEnabled()) {
    return;
  }
  // The same split as in OnPaint: at height 15, y = 6 is the upper arrow and y = 7 the lower.
  pressed_ = event.GetY() < GetClientSize().GetHeight() / 2 ? 1 : -1;
  Refresh();
  const int delta = pressed_;
  if (on_step_) {
    on_step_(delta);
  }
}

void UpDownWindow::OnLeftUp(wxMouseEvent& /*event*/) {
  pressed_ = 0;
  Refresh();
}

}  // namespace wxgui
