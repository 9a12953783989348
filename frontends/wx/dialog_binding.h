#pragma once

#include <wx/event.h>
#include <wx/font.h>
#include <wx/iconbndl.h>
#include <wx/panel.h>
#include <wx/toplevel.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/dialog.h"
#include "frontends/wx/dialog_units.h"

namespace wxgui {

// How a dialog looks here: its font, the dialog units measured on it, the program icon.
struct DialogLook {
  wxFont font;
  DialogUnits units;
  wxIconBundle icons;
};

// The native window of one dialog model. The controls are made from the model's controls (the
// model was created from its template), each user action on them is handed to the model as
// the headless front end and the tests hand it (Click, TypeText, PressKey, ...), and after every
// action the model's state is shown again, since a model tells nobody about changes made by
// code. The binding never keeps state of its own that the model has.
class DialogBinding {
 public:
  enum class Mode { kModeless, kModal };

  // after_action: runs after every action handed to the model (the front end shows all its
  // windows again there).
  DialogBinding(framework::Dialog& model, wxTopLevelWindow& window, Mode mode,
                const DialogLook& look, std::function<void()> after_action);
  ~DialogBinding();
  DialogBinding(const DialogBinding&) = delete;
  DialogBinding& operator=(const DialogBinding&) = delete;

  // The model, or null once detached.
  framework::Dialog* Model() const { return model_; }
  // The model is going away: no event reaches it from now on.
  void Detach();

  // Shows the model's state: window title, visibility, controls, focus.
  void Sync();
  // A note shown after the model's title (a run's progress); empty: the title alone.
  void SetTitleNote(std::string note);

  // Whether the model still has the controls this window was made of (a model destroyed and
  // created again has new ones, and needs a new window).
  bool MatchesModel() const;

  // The native control of a model control; null for an unknown id.
  wxWindow* NativeControl(int id) const;
  // The model id of the control a native window is or is part of; 0 for none.
  int ModelIdOf(const wxWindow* window) const;
  wxPanel& Panel() const { return *panel_; }
  wxTopLevelWindow& Window() const { return window_; }

 private:
  struct Bound {
    framework::Control* model = nullptr;
    wxWindow* native = nullptr;
    // What the native control shows, so that a sync touches only what changed.
    std::string text;
    bool enabled = true;
    bool visible = true;
    bool checked = false;
    std::vector<std::string> items;
    int selection = -1;
  };

  wxWindow* MakeControl(framework::Control& control, bool starts_radio_group);
  void ConnectEvents(Bound& bound);
  void SyncControl(Bound& bound);
  void SyncWindow();
  void SyncFocus();

  // Hands one action to the model, then shows every window again.
  void Act(const std::function<void()>& action);
  // Native events that the binding itself caused, or that arrive while the model handles an
  // action of this window (a message box taking the focus), are not the user's.
  bool Ignoring() const { return model_ == nullptr || syncing_ || acting_ > 0 || !MatchesModel(); }

  void OnClicked(int id);
  void OnTextChanged(int id);
  void OnChosen(int id, int index);
  void OnSetFocus(int id);
  void OnKillFocus(int id, wxFocusEvent& event);
  void OnCharHook(wxKeyEvent& event);
  void OnClose(wxCloseEvent& event);
  void OnIconize(wxIconizeEvent& event);
  void OnActivate(wxActivateEvent& event);
  void OnListSelection(int id);
  void ShowSystemMenu();
  bool OnDropFiles(const std::vector<std::string>& paths);
  // The command Enter gives when no control has the focus.
  int DefaultCommand() const;

  framework::Dialog* model_;
  wxTopLevelWindow& window_;
  Mode mode_;
  DialogLook look_;
  std::function<void()> after_action_;
  wxPanel* panel_ = nullptr;
  std::vector<Bound> controls_;
  std::map<int, std::size_t> index_of_id_;
  bool syncing_ = false;
  int acting_ = 0;
  // Lets an action kept for later find out whether this binding is still there.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  // The control whose focus the model refused while the user was clicking it: the click that
  // follows is not carried out (the model checked the field being left first).
  int refused_focus_ = 0;
  int shown_focus_ = -1;
  std::string shown_title_;
  std::string title_note_;
  bool shown_visible_ = false;
  bool shown_minimized_ = false;
  bool shown_enabled_ = true;
  bool selection_sync_posted_ = false;

  friend class FileDrop;
};

}  // namespace wxgui
