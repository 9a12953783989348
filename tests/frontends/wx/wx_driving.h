#pragma once

#include <wx/window.h>

#include <chrono>
#include <functional>
#include <string>

// How the GUI tests act on native windows: through the toolkit's own events, as a user's
// actions arrive, or through the X server with the toolkit's input simulator.
namespace gui_test {

// Handles the toolkit's pending events.
void Yield();
// Handles events until done() holds or the bound has passed (real time, waiting for events,
// never sleeping blindly); whether done() held.
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds bound);

// A click as the native control reports it: a button's click, a check box or push-like check
// box toggled, a radio button chosen.
void Click(wxWindow& control);
// Text typed into an edit field or a combo box's edit field (the whole text replaced).
void Type(wxWindow& control, const std::string& text);
// A key pressed while the control has the focus (Tab, Enter, Escape reach the dialog first).
void PressKey(wxWindow& control, int key_code, bool shift = false);
// The focus moving to the control, as a mouse click or the window manager gives it.
void Focus(wxWindow& control);
// An item of a combo box or drop-down list chosen.
void Choose(wxWindow& combo, int index);
// A click on a column header of a list view.
void ClickHeader(wxWindow& list, int column);
// A row's check box toggled by the user.
void ToggleRowCheck(wxWindow& list, int row);

// A real mouse click in the middle of a control, through the X server.
bool MouseClick(wxWindow& control);

// The native text of a control (label, button, edit field, combo box).
std::string NativeText(const wxWindow& control);

}  // namespace gui_test
