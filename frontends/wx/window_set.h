#pragma once

#include <wx/iconbndl.h>
#include <wx/toplevel.h>

#include <functional>
#include <vector>

#include "framework/dialog.h"
#include "framework/dialog_template.h"
#include "frontends/wx/dialog_binding.h"

namespace wxgui {

// Every native window of the models the front end shows: the program's main window (shown
// while its model is created) and the modal dialogs being run. After any action on any of them,
// and after each turn of the framework's loop, all of them show their models again.
class WindowSet {
 public:
  explicit WindowSet(wxIconBundle icons);
  ~WindowSet();
  WindowSet(const WindowSet&) = delete;
  WindowSet& operator=(const WindowSet&) = delete;

  void SetTemplates(std::function<const framework::DialogTemplate*(int)> find_template) {
    find_template_ = std::move(find_template);
  }
  void SetMainWindow(std::function<framework::Dialog*()> main_window) {
    main_window_ = std::move(main_window);
  }

  // A note after the main window's title (a run's progress), kept for a main window opened
  // later too; empty: none.
  void SetMainTitleNote(std::string note);

  // Opens the main window when its model has come, closes windows whose model went, and
  // shows every model's state.
  void SyncAll();

  // Shows a created model as a modal dialog owned by owner's window until the model ends;
  // its result.
  int RunModal(framework::Dialog& model, const framework::Dialog* owner);

  // Shows a created model in a window of its own until Close (for tests and tools).
  DialogBinding& ShowModeless(framework::Dialog& model);
  void Close(const framework::Dialog* model);
  void CloseAll();

  DialogBinding* BindingOf(const framework::Dialog* model) const;
  // The modal dialog opened last and still running; null when none.
  DialogBinding* TopModal() const;
  // The window of a model; the main window's for null or an unknown model (null when none).
  wxTopLevelWindow* NativeWindowOf(const framework::Dialog* model) const;

  // The font, dialog units and icon of a model's template.
  DialogLook LookOf(const framework::Dialog& model) const;
  const wxIconBundle& Icons() const { return icons_; }

 private:
  struct Entry {
    framework::Dialog* model = nullptr;
    wxTopLevelWindow* window = nullptr;
    DialogBinding* binding = nullptr;
    bool is_main = false;
  };
  DialogBinding& Open(framework::Dialog& model, bool is_main);
  void Remove(std::size_t index);

  wxIconBundle icons_;
  std::function<const framework::DialogTemplate*(int)> find_template_;
  std::function<framework::Dialog*()> main_window_;
  std::vector<Entry> entries_;
  bool syncing_ = false;
  std::string main_title_note_;
};

}  // namespace wxgui
