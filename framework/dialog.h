#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/button.h"
#include "framework/combo_box.h"
#include "framework/control.h"
#include "framework/dialog_events.h"
#include "framework/dialog_template.h"
#include "framework/edit.h"
#include "framework/list_view.h"
#include "framework/message_loop.h"
#include "framework/picture.h"
#include "framework/up_down.h"
#include "platform/other_windows.h"

namespace framework {

// A dialog window model: its controls by id, built from a dialog template, the focus and tab
// order, window state, timers, and handlers for user actions registered like a message map.
// Front ends and tests raise the user actions (Click, TypeText, PressKey, ...); handlers run
// synchronously on the calling (UI) thread. Everything except SetTimer and KillTimer belongs to
// the UI thread.
class Dialog {
 public:
  using Handler = std::function<void()>;

  Dialog();
  // With a loop, the dialog can have window timers.
  explicit Dialog(MessageLoop& loop);
  virtual ~Dialog();
  Dialog(const Dialog&) = delete;
  Dialog& operator=(const Dialog&) = delete;

  // Builds the controls (texts with a string id come from `strings`, falling back to the
  // template's text), then runs OnInitDialog; when that succeeds and left no focus, the first
  // tab stop gets it. False, with no controls left, when OnInitDialog fails. The window starts
  // hidden.
  bool Create(const DialogTemplate& definition, const StringResolver& strings);
  bool IsCreated() const { return created_; }
  // Removes the controls and kills the dialog's timers.
  void Destroy();
  int TemplateId() const { return template_id_; }
  // Used by sorted combo boxes and list views created after this call.
  void SetTextCompare(TextCompare compare) { compare_ = std::move(compare); }

  // Controls. Find* give null for an id that is missing or of another kind; the *At forms
  // throw std::out_of_range, since a wrong id there is a programming error.
  Control* FindControl(int id) const;
  template <typename T>
  T* Find(int id) const {
    return dynamic_cast<T*>(FindControl(id));
  }
  Control& ControlAt(int id) const;
  Button& ButtonAt(int id) const { return At<Button>(id); }
  Edit& EditAt(int id) const { return At<Edit>(id); }
  ComboBox& ComboAt(int id) const { return At<ComboBox>(id); }
  ListView& ListAt(int id) const { return At<ListView>(id); }
  UpDown& UpDownAt(int id) const { return At<UpDown>(id); }
  Picture& PictureAt(int id) const { return At<Picture>(id); }
  const std::vector<std::unique_ptr<Control>>& Controls() const { return controls_; }

  // Shorthands of the platform's dialog item functions; ignored for a missing id.
  std::string ItemText(int id) const;
  void SetItemText(int id, std::string text);
  bool IsChecked(int id) const;
  void SetChecked(int id, bool checked);
  bool IsItemEnabled(int id) const;
  void EnableItem(int id, bool enabled);
  bool IsItemVisible(int id) const;
  void ShowItem(int id, bool visible);

  // Focus: 0 when no control has it. SetFocus raises kill-focus on the control that loses it
  // and set-focus on the one that gains it; false when the control cannot take the focus or a
  // handler moved it elsewhere.
  int FocusedId() const { return focus_; }
  bool SetFocus(int id);
  // The tab stops the user can reach now, in template order.
  std::vector<int> TabOrder() const;
  // The next (or previous) reachable tab stop after the focused control; 0 when none.
  int NextTabStop(bool backwards) const;
  // What Tab does: focus the next tab stop and select all text of an edit field there.
  bool MoveFocus(bool backwards);

  // Window state.
  WindowId Window() const { return window_id_; }
  const std::string& Title() const { return title_; }
  void SetTitle(std::string title) { title_ = std::move(title); }
  // The window system's handle of the window that shows this dialog, once a front end shows it
  // (none headless): other programs open their own windows over it.
  platform::WindowHandle NativeWindow() const { return native_window_; }
  void SetNativeWindow(platform::WindowHandle window) { native_window_ = window; }
  bool IsVisible() const { return visible_; }
  bool IsMinimized() const { return minimized_; }
  void ShowWindow(ShowState state);
  // Puts the window in front of the others (top-most, then not top-most again) without moving,
  // sizing or activating it.
  void BringToFront();
  int TimesBroughtToFront() const { return times_brought_to_front_; }
  // What a program does when asked to come to the front: a minimised window is restored, any
  // other one brought to the front.
  void RestoreOrBringToFront();
  // Puts the window at the bottom of the window order without activating it.
  void SendToBottom();
  int TimesSentToBottom() const { return times_sent_to_bottom_; }
  // The front end that shows the window carries out what it asks of the window system.
  void SetWindowRequestHandler(std::function<void(WindowRequest)> handler) {
    window_request_handler_ = std::move(handler);
  }
  bool IsWindowEnabled() const { return window_enabled_; }
  void EnableWindow(bool enabled) { window_enabled_ = enabled; }
  int X() const { return x_; }
  int Y() const { return y_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void MoveWindow(int x, int y, int width, int height);
  void DragAcceptFiles(bool accept) { accepts_files_ = accept; }
  bool AcceptsFiles() const { return accepts_files_; }
  // Extra entries of the system menu (command, text), in the order added.
  void AddSystemMenuItem(int command, std::string text);
  const std::vector<std::pair<int, std::string>>& SystemMenuItems() const { return system_menu_; }

  // Window timers, handled by the OnTimer handler with the timer id. May be called from any
  // thread. False without a loop.
  bool SetTimer(int timer_id, std::uint32_t interval_ms);
  bool KillTimer(int timer_id);
  bool IsTimerArmed(int timer_id) const;

  // Ending a modal dialog: the result for whoever shows it; the window is hidden.
  void EndDialog(int result);
  bool IsEnded() const { return ended_; }
  int Result() const { return result_; }

  // The message map. Registering again for the same id replaces the handler.
  void OnClick(int id, Handler handler);      // button clicked, or a command (kIdOk, ...)
  void OnChange(int id, Handler handler);     // the user changed a field's text
  void OnSelChange(int id, Handler handler);  // the user chose a combo box item
  void OnSetFocus(int id, Handler handler);
  void OnKillFocus(int id, Handler handler);
  // Runs before the key's own processing; returning true consumes the key.
  void OnKey(int id, Key key, std::function<bool()> handler);
  void OnItemChanged(int id, std::function<void(const ListItemChange&)> handler);
  void OnColumnClick(int id, std::function<void(int column)> handler);
  // Before an up-down step; returning false refuses it.
  void OnDeltaPos(int id, std::function<bool(int delta)> handler);
  // Replaces the default handling; call DefaultSysCommand from it to keep that.
  void OnSysCommand(std::function<void(int command)> handler);
  void OnDropFiles(std::function<void(const std::vector<std::string>&)> handler);
  void OnTimer(std::function<void(int timer_id)> handler);

  // User actions. Each returns false when it could not happen (missing control, wrong kind,
  // disabled or hidden control or window); nothing is raised then.
  // A click focuses the control first (so an edit field being left is checked first); when
  // a kill-focus handler keeps the focus, the click does not happen. Check boxes toggle,
  // radio buttons check themselves and clear the others of their group.
  bool Click(int id);
  // Replaces the whole text of an edit field or a combo box's edit field, as typed.
  bool TypeText(int id, std::string_view text);
  // Focuses the control, then the key: OnKey handler, then its own processing (Enter: the
  // focused push button or else the default button or kIdOk; Escape: kIdCancel; Tab: focus).
  bool PressKey(int id, Key key);
  // The focus leaves the control for no other control (for example another window).
  bool KillFocus(int id);
  bool ChooseItem(int combo_id, int index);
  bool ClickColumnHeader(int list_id, int column);
  bool SetRowCheck(int list_id, int row, bool checked);
  // Makes exactly these rows selected; the last one gets the focus rectangle.
  bool SelectRows(int list_id, const std::vector<int>& rows);
  bool StepUpDown(int id, int delta);
  bool DropFiles(const std::vector<std::string>& paths);
  bool SystemCommand(int command);

  // The platform's handling: close raises kIdCancel, minimise and restore change the state.
  void DefaultSysCommand(int command);
  // Raises a command as a button click would (handler of id, or the default of kIdOk and
  // kIdCancel, which end the dialog).
  void RaiseCommand(int id);

 protected:
  // After the controls exist; false makes Create fail.
  virtual bool OnInitDialog() { return true; }
  MessageLoop* Loop() const { return loop_; }

 private:
  template <typename T>
  T& At(int id) const {
    T* control = Find<T>(id);
    if (control == nullptr) {
      ThrowMissing(id);
    }
    return *control;
  }
  [[noreturn]] static void ThrowMissing(int id);
  std::unique_ptr<Control> MakeControl(const ControlTemplate& definition, std::string text);
  bool CanAct(const Control* control) const;
  void CheckRadio(Button& radio);
  int IndexOf(int id) const;
  static void Call(const std::map<int, Handler>& handlers, int id);

  MessageLoop* loop_ = nullptr;
  WindowId window_id_ = 0;
  bool created_ = false;
  int template_id_ = 0;
  TextCompare compare_;
  std::vector<std::unique_ptr<Control>> controls_;
  int focus_ = 0;

  std::string title_;
  platform::WindowHandle native_window_ = platform::kNoWindow;
  bool visible_ = false;
  bool minimized_ = false;
  int times_brought_to_front_ = 0;
  int times_sent_to_bottom_ = 0;
  std::function<void(WindowRequest)> window_request_handler_;
  bool window_enabled_ = true;
  int x_ = 0;
  int y_ = 0;
  int width_ = 0;
  int height_ = 0;
  bool accepts_files_ = false;
  std::vector<std::pair<int, std::string>> system_menu_;
  bool ended_ = false;
  int result_ = 0;

  std::map<int, Handler> click_handlers_;
  std::map<int, Handler> change_handlers_;
  std::map<int, Handler> sel_change_handlers_;
  std::map<int, Handler> set_focus_handlers_;
  std::map<int, Handler> kill_focus_handlers_;
  std::map<std::pair<int, Key>, std::function<bool()>> key_handlers_;
  std::map<int, std::function<void(const ListItemChange&)>> item_changed_handlers_;
  std::map<int, std::function<void(int)>> column_click_handlers_;
  std::map<int, std::function<bool(int)>> delta_pos_handlers_;
  std::function<void(int)> sys_command_handler_;
  std::function<void(const std::vector<std::string>&)> drop_files_handler_;
  std::function<void(int)> timer_handler_;
};

}  // namespace framework
