#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/dialog.h"
#include "frontends/win32/model_list_view.h"
#include "frontends/win32/win32_api.h"

namespace win32gui {

// The real Win32 dialog of one dialog model: made in memory from the model's controls (the
// model was created from its template) with CreateDialogIndirectParamW. Each user action on a
// control is handed to the model as the headless front end and the tests hand it (Click,
// TypeText, ChooseItem, ...), and after every action the model's state is shown again, since a
// model tells nobody about changes made by code. The binding keeps no state the model has:
// check boxes and radio buttons are the manual kinds, and the list views are virtual.
class Win32Dialog {
 public:
  // after_action: runs after every action handed to the model (the front end shows all its
  // windows again there). owner: the window this one belongs to, or null.
  Win32Dialog(framework::Dialog& model, const std::string& font_name, int font_size, HWND owner,
              std::function<void()> after_action);
  ~Win32Dialog();
  Win32Dialog(const Win32Dialog&) = delete;
  Win32Dialog& operator=(const Win32Dialog&) = delete;

  // The dialog window; null when the system refused to make it.
  HWND Handle() const { return window_; }
  // The model, or null once detached.
  framework::Dialog* Model() const { return model_; }
  // The model is going away: no event reaches it from now on.
  void Detach();

  // Shows the model's state: title, visibility, controls, focus.
  void Sync();
  // Whether the model still has the controls this window was made of.
  bool MatchesModel() const;

  // The binding of a dialog window of this front end; null for any other window.
  static Win32Dialog* FromWindow(HWND window);
  // Enter, Escape and Tab in this dialog go to the model as its keys (its key handlers first,
  // then its own handling), instead of the system's dialog manager. True when taken.
  bool HandleKey(const MSG& message);

  // The program icon on the window's title and task bar entry (the caller keeps it alive).
  void SetIcon(HICON icon);

  // The native control of a model control; null for an unknown id (the first one for an id
  // that several have).
  HWND ControlHandle(int id) const;

 private:
  struct Bound {
    framework::Control* model = nullptr;
    HWND native = nullptr;
    // What the native control shows, so that a sync touches only what changed.
    std::string text;
    bool enabled = true;
    bool visible = true;
    bool checked = false;
    std::vector<std::string> items;
    int selection = -1;
    int lower = 0;
    int upper = 0;
    int position = 0;
    std::uint32_t colour = 0;
    int image = 0;
    std::unique_ptr<ModelListView> list;
  };

  static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  INT_PTR OnMessage(UINT message, WPARAM wparam, LPARAM lparam);
  void BindControls();
  void SyncControl(Bound& bound);
  void SyncWindow();
  Bound* Find(int id);

  // Hands one action to the model, then shows every window again.
  void Act(const std::function<void()>& action);
  // Messages that the binding itself caused are not the user's.
  bool Ignoring() const { return model_ == nullptr || syncing_ || !MatchesModel(); }

  void OnCommand(int id, int code);
  void OnSetFocus(int id);
  void OnListSelection(int id);
  void DrawPicture(const DRAWITEMSTRUCT& item);
  void SyncSystemMenu();
  void OnDropFiles(HDROP drop);
  void SyncFocus();
  LRESULT OnNotify(const NMHDR& header);

  framework::Dialog* model_;
  std::function<void()> after_action_;
  HWND window_ = nullptr;
  std::vector<Bound> controls_;
  std::map<int, std::size_t> index_of_id_;
  bool syncing_ = false;
  std::string shown_title_;
  bool shown_visible_ = false;
  bool shown_minimized_ = false;
  bool shown_enabled_ = true;
  bool shown_accepts_files_ = false;
  int shown_focus_ = -1;
  std::size_t shown_menu_items_ = 0;
  // The control whose focus the model refused while the user was clicking it: the click that
  // follows is not carried out (the model checked the field being left first).
  int refused_focus_ = 0;
  bool selection_sync_posted_ = false;
};

}  // namespace win32gui
