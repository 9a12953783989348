/*
 * Drives native controls from test code and reads back their text. Most actions change the
 * control, send by hand the event that the change itself does not raise, and then yield so that
 * follow-up events are handled before the caller looks at the result. MouseClick goes through the
 * input simulator instead. Pumping needs an active event loop, so a temporary one is made when
 * none is running.
 */
#include "tests/frontends/wx/wx_driving.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/evtloop.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/uiaction.h>

#include <memory>

namespace gui_test {
namespace {

// The loop that events are dispatched in: the running one, or one made for the test.
class ActiveLoop {
 public:
  // A nested use, such as a done() that calls Yield inside PumpUntil, finds the outer loop active
  // and makes none of its own.
  ActiveLoop() {
    if (wxEventLoopBase::GetActive() == nullptr) {
      own_ = std::make_unique<wxGUIEventLoop>();
      activator_ = std::make_unique<wxEventLoopActivator>(own_.get());
    }
  }
  wxEventLoopBase& Loop() { return *wxEventLoopBase::GetActive(); }

 private:
  std::unique_ptr<wxGUIEventLoop> own_;
  // Declared after own_ so that it is destroyed first: the former active loop is restored while
  // own_ still exists.
  std::unique_ptr<wxEventLoopActivator> activator_;
};

// The longest single wait for an event, so PumpUntil asks done() again even when no event arrives.
constexpr unsigned long kDispatchSliceMs = 10;

void Send(wxWindow& control, wxEvent& event) {
  event.SetEventObject(&control);
  control.GetEventHandler()->ProcessEvent(event);
}

}  // namespace

void Yield() {
  ActiveLoop active;
  wxTheApp->ProcessPendingEvents();
  active.Loop().YieldFor(wxEVT_CATEGORY_ALL);
}

bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds bound) {
  ActiveLoop active;
  const auto end = std::chrono::steady_clock::now() + bound;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= end) {
      // Asked once more, so a condition that came true just at the bound still counts.
      return done();
    }
    wxTheApp->ProcessPendingEvents();
    active.Loop().YieldFor(wxEVT_CATEGORY_ALL);
    if (!done()) {
      active.Loop().DispatchTimeout(kDispatchSliceMs);
    }
  }
  return true;
}

void Click(wxWindow& control) {
  // SetValue raises no event here, so one is sent after it. Handlers then read the new state: an
  // unchecked box is set to true and reports 1.
  if (auto* box = dynamic_cast<wxCheckBox*>(&control)) {
    box->SetValue(!box->GetValue());
    wxCommandEvent event(wxEVT_CHECKBOX, control.GetId());
    event.SetInt(box->GetValue() ? 1 : 0);
    Send(control, event);
  } else if (auto* toggle = dynamic_cast<wxToggleButton*>(&control)) {
    toggle->SetValue(!toggle->GetValue());
    wxCommandEvent event(wxEVT_TOGGLEBUTTON, control.GetId());
    event.SetInt(toggle->GetValue() ? 1 : 0);
    Send(control, event);
  } else if (auto* radio = dynamic_cast<wxRadioButton*>(&control)) {
    radio->SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, control.GetId());
    event.SetInt(1);
    Send(control, event);
  } else {
    wxCommandEvent event(wxEVT_BUTTON, control.GetId());
    Send(control, event);
  }
  Yield();
}

void Type(wxWindow& control, const std::string& text) {
  // Setting the value raises the text event, as typing does.
  if (auto* combo = dynamic_cast<wxComboBox*>(&control)) {
    combo->SetValue(wxString::FromUTF8(text));
  } else if (auto* edit = dynamic_cast<wxTextCtrl*>(&control)) {
    edit->SetValue(wxString::FromUTF8(text));
  }
  Yield();
}

void PressKey(wxWindow& control, int key_code, bool shift) {
  // Only the hook event is sent. No character event follows, so this does not put text into a
  // field.
  wxKeyEvent event(wxEVT_CHAR_HOOK);
  event.m_keyCode = key_code;
  event.m_shiftDown = shift;
  event.SetEventObject(&control);
  // The dialog sees the key before the control, as the toolkit delivers it.
  wxGetTopLevelParent(&control)->GetEventHandler()->ProcessEvent(event);
  Yield();
}

void Focus(wxWindow& control) {
  control.SetFocus();
  // Sent by hand because the toolkit may report the focus late or not at all when the window is
  // not active. Handlers may therefore see the event twice.
  wxFocusEvent event(wxEVT_SET_FOCUS, control.GetId());
  Send(control, event);
  Yield();
}

void Choose(wxWindow& combo, int index) {
  // The item interface is shared by combo boxes and drop-down lists; any other control is left
  // alone.
  auto* items = dynamic_cast<wxItemContainer*>(&combo);
  if (items == nullptr) {
    return;
  }
  items->SetSelection(index);
  wxCommandEvent event(dynamic_cast<wxComboBox*>(&combo) != nullptr ? wxEVT_COMBOBOX : wxEVT_CHOICE,
                       combo.GetId());
  event.SetInt(index);
  Send(combo, event);
  Yield();
}

void ClickHeader(wxWindow& list, int column) {
  wxListEvent event(wxEVT_LIST_COL_CLICK, list.GetId());
  event.m_col = column;
  Send(list, event);
  Yield();
}

void ToggleRowCheck(wxWindow& list, int row) {
  // The reference cast throws std::bad_cast when the window is not a list control.
  auto& control = dynamic_cast<wxListCtrl&>(list);
  // The list's own check of a row: it asks the model for the state and reports the change.
  control.CheckItem(row, !control.IsItemChecked(row));
  Yield();
}

bool MouseClick(wxWindow& control) {
  wxUIActionSimulator simulator;
  const wxRect rect = control.GetScreenRect();
  const wxPoint centre(rect.GetLeft() + rect.GetWidth() / 2, rect.GetTop() + rect.GetHeight() / 2);
  if (!simulator.MouseMove(centre)) {
    return false;
  }
  // Lets the window handle the pointer's arrival before the button goes down.
  Yield();
  const bool clicked = simulator.MouseClick();
  Yield();
  return clicked;
}

std::string NativeText(const wxWindow& control) {
  // Must come before the wxChoice test: on GTK a wxComboBox is also a wxChoice, which would give
  // the chosen item instead of the typed text.
  if (const auto* combo = dynamic_cast<const wxComboBox*>(&control)) {
    return std::string(combo->GetValue().utf8_str());
  }
  if (const auto* edit = dynamic_cast<const wxTextCtrl*>(&control)) {
    return std::string(edit->GetValue().utf8_str());
  }
  if (const auto* choice = dynamic_cast<const wxChoice*>(&control)) {
    return std::string(choice->GetStringSelection().utf8_str());
  }
  return std::string(control.GetLabel().utf8_str());
}

}  // namespace gui_test
