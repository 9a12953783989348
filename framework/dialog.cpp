/*
 * Holds a dialog's controls, focus and window state in memory and plays user input on them. Create
 * builds the controls from a template and runs OnInitDialog. Input methods such as Click and
 * TypeText check that the target can act, move the focus, change the control and then call the
 * handler registered for its id. Commands end in RaiseCommand, which closes the dialog for an
 * unhandled OK or Cancel. Timers belong to the message loop under this dialog's window id, and
 * window requests are passed to window_request_handler_.
 */
#include "framework/dialog.h"

#include <algorithm>
#include <stdexcept>

#include "platform/absolute_path.h"

namespace framework {

Dialog::Dialog() = default;

Dialog::Dialog(MessageLoop& loop) : loop_(&loop), window_id_(loop.AllocateWindowId()) {}

Dialog::~Dialog() {
  if (loop_ != nullptr) {
    // The timer callbacks capture this, so they must be gone before the dialog is.
    loop_->KillTimers(window_id_);
  }
}

bool Dialog::Create(const DialogTemplate& definition, const StringResolver& strings) {
  // A second Create starts without the old controls, focus and timers. Registered handlers are
  // kept.
  Destroy();
  // The template's own text is used when the string id is 0, no resolver was given or the resolver
  // finds nothing.
  const auto resolve = [&strings](int string_id, const std::string& fallback) {
    if (string_id != 0 && strings) {
      if (std::optional<std::string> text = strings(string_id)) {
        return *text;
      }
    }
    return fallback;
  };
  template_id_ = definition.id;
  title_ = resolve(definition.caption_string_id, definition.caption);
  width_ = definition.width;
  height_ = definition.height;
  for (const ControlTemplate& control : definition.controls) {
    controls_.push_back(MakeControl(control, resolve(control.text_string_id, control.text)));
  }
  // Set before OnInitDialog, since CanAct refuses input on a dialog that is not created.
  created_ = true;
  ended_ = false;
  result_ = 0;
  if (!OnInitDialog()) {
    Destroy();
    return false;
  }
  // A focus chosen in OnInitDialog is respected. Otherwise the focus moves to the first tab stop
  // just as Tab would move it, with the same handling of radio groups and edit text.
  if (focus_ == 0) {
    const std::vector<int> order = TabOrder();
    if (!order.empty()) {
      MoveFocus(false);
    }
  }
  return true;
}

// Leaves the handlers as well as ended_ and result_ untouched, so the outcome of EndDialog
// survives the controls.
void Dialog::Destroy() {
  if (loop_ != nullptr) {
    loop_->KillTimers(window_id_);
  }
  controls_.clear();
  focus_ = 0;
  created_ = false;
  visible_ = false;
}

std::unique_ptr<Control> Dialog::MakeControl(const ControlTemplate& definition, std::string text) {
  switch (definition.kind) {
    case ControlKind::kButton:
    case ControlKind::kCheckBox:
    case ControlKind::kRadioButton:
      return std::make_unique<Button>(definition, std::move(text));
    case ControlKind::kEdit:
      return std::make_unique<Edit>(definition, std::move(text));
    case ControlKind::kComboBox:
      return std::make_unique<ComboBox>(definition, std::move(text), compare_);
    case ControlKind::kListView: {
      auto list = std::make_unique<ListView>(definition, std::move(text), compare_);
      const int id = definition.id;
      // The handler is looked up at each change and not captured, so OnItemChanged may be called
      // before or after Create.
      list->SetChangeObserver([this, id](const ListItemChange& change) {
        const auto found = item_changed_handlers_.find(id);
        if (found != item_changed_handlers_.end()) {
          const auto handler = found->second;
          handler(change);
        }
      });
      return list;
    }
    case ControlKind::kUpDown:
      return std::make_unique<UpDown>(definition, std::move(text));
    case ControlKind::kPicture:
      return std::make_unique<Picture>(definition, std::move(text));
    // Labels and group boxes need no class of their own and become plain Control objects below.
    case ControlKind::kLabel:
    case ControlKind::kGroupBox:
      break;
  }
  return std::make_unique<Control>(definition, std::move(text));
}

Control* Dialog::FindControl(int id) const {
  for (const auto& control : controls_) {
    if (control->Id() == id) {
      return control.get();
    }
  }
  return nullptr;
}

Control& Dialog::ControlAt(int id) const {
  return At<Control>(id);
}

void Dialog::ThrowMissing(int id) {
  throw std::out_of_range("dialog has no control " + std::to_string(id) + " of that kind");
}

// The position in controls_ is the template's order, which also decides the tab order and the
// extent of radio groups.
int Dialog::IndexOf(int id) const {
  for (std::size_t index = 0; index < controls_.size(); ++index) {
    if (controls_[index]->Id() == id) {
      return static_cast<int>(index);
    }
  }
  return -1;
}

// An unknown id reads as empty here, and the other item methods likewise do nothing or return
// false. ControlAt is the strict way in, for controls that must exist.
std::string Dialog::ItemText(int id) const {
  const Control* control = FindControl(id);
  return control != nullptr ? control->Text() : std::string();
}

void Dialog::SetItemText(int id, std::string text) {
  if (Control* control = FindControl(id)) {
    control->SetText(std::move(text));
  }
}

bool Dialog::IsChecked(int id) const {
  const Button* button = Find<Button>(id);
  return button != nullptr && button->IsChecked();
}

void Dialog::SetChecked(int id, bool checked) {
  if (Button* button = Find<Button>(id)) {
    button->SetCheck(checked);
  }
}

bool Dialog::IsItemEnabled(int id) const {
  const Control* control = FindControl(id);
  return control != nullptr && control->IsEnabled();
}

void Dialog::EnableItem(int id, bool enabled) {
  if (Control* control = FindControl(id)) {
    control->Enable(enabled);
  }
}

bool Dialog::IsItemVisible(int id) const {
  const Control* control = FindControl(id);
  return control != nullptr && control->IsVisible();
}

void Dialog::ShowItem(int id, bool visible) {
  if (Control* control = FindControl(id)) {
    control->Show(visible);
  }
}

// Moves the focus, or clears it for id 0. It returns true only if the focus is still on id after
// the handlers have run.
bool Dialog::SetFocus(int id) {
  if (id != 0) {
    const Control* target = FindControl(id);
    if (target == nullptr || !target->TakesFocus() || !target->IsUsable()) {
      return false;
    }
  }
  const int old = focus_;
  if (old == id) {
    return true;
  }
  // Changed before the handlers run, so they see the new focus and may move it again. If focus
  // goes from 5 to 7 and the kill-focus handler of 5 calls SetFocus(5), focus_ is 5 again on
  // return: the set-focus handler of 7 is skipped and the result is false.
  focus_ = id;
  if (old != 0) {
    Call(kill_focus_handlers_, old);
  }
  if (id != 0 && focus_ == id) {
    Call(set_focus_handlers_, id);
  }
  return focus_ == id;
}

std::vector<int> Dialog::TabOrder() const {
  std::vector<int> order;
  for (const auto& control : controls_) {
    if (control->HasStyle(kStyleTabStop) && control->TakesFocus() && control->IsUsable()) {
      order.push_back(control->Id());
    }
  }
  return order;
}

// Finds the next usable tab stop from the focus, wrapping round; 0 when there is none. The last
// step comes back to the starting control, so a sole tab stop finds itself.
int Dialog::NextTabStop(bool backwards) const {
  const int count = static_cast<int>(controls_.size());
  if (count == 0) {
    return 0;
  }
  int start = focus_ != 0 ? IndexOf(focus_) : -1;
  if (start < 0) {
    // Without a focus the start is chosen so that the first step lands on an end. With 4 controls,
    // forwards gives (3 + 1) % 4 = 0 and backwards gives (0 - 1 + 8) % 4 = 3.
    start = backwards ? 0 : count - 1;
  }
  for (int step = 1; step <= count; ++step) {
    // Adding count * 2 keeps the left side of % from going negative, which would give a negative
    // index.
    const int index = backwards ? (start - step + count * 2) % count : (start + step) % count;
    const Control& control = *controls_[static_cast<std::size_t>(index)];
    if (control.HasStyle(kStyleTabStop) && control.TakesFocus() && control.IsUsable()) {
      return control.Id();
    }
  }
  return 0;
}

bool Dialog::MoveFocus(bool backwards) {
  int target = NextTabStop(backwards);
  if (target == 0) {
    return false;
  }
  // Tab lands on the checked button of a radio group, as the dialog manager does.
  if (const Button* radio = Find<Button>(target); radio != nullptr && radio->IsRadio()) {
    const int index = IndexOf(target);
    int first = index;
    // Walks back to the start of the group: a radio button with kStyleGroup, or one whose
    // predecessor is not a radio button.
    while (first > 0 && !controls_[static_cast<std::size_t>(first)]->HasStyle(kStyleGroup) &&
           controls_[static_cast<std::size_t>(first - 1)]->Kind() == ControlKind::kRadioButton) {
      --first;
    }
    for (std::size_t i = static_cast<std::size_t>(first); i < controls_.size(); ++i) {
      const auto* member = dynamic_cast<const Button*>(controls_[i].get());
      // The group ends at the first control that is no radio button or at a later one with
      // kStyleGroup. The first member may carry that style itself. If no usable member is checked,
      // the target stays the tab stop found above.
      if (member == nullptr || !member->IsRadio() ||
          (static_cast<int>(i) != first && member->HasStyle(kStyleGroup))) {
        break;
      }
      if (member->IsChecked() && member->IsUsable()) {
        target = member->Id();
        break;
      }
    }
  }
  // Fails too when a focus handler sent the focus elsewhere, and then no text is selected.
  if (!SetFocus(target)) {
    return false;
  }
  Control& landed = ControlAt(target);
  if (landed.HasEditField()) {
    landed.SelectAll();
  }
  return true;
}

void Dialog::ShowWindow(ShowState state) {
  switch (state) {
    case ShowState::kHide:
      visible_ = false;
      break;
    case ShowState::kNormal:
      visible_ = true;
      minimized_ = false;
      break;
    case ShowState::kMinimized:
      visible_ = true;
      minimized_ = true;
      break;
    // Unlike kNormal, this keeps minimized_ as it was, so a minimised dialog stays minimised.
    case ShowState::kShow:
      visible_ = true;
      break;
  }
  // Told after the state has changed, so the handler can read the new state from the dialog.
  if (window_request_handler_) {
    window_request_handler_(WindowRequest::kShowState);
  }
}

void Dialog::BringToFront() {
  ++times_brought_to_front_;
  if (window_request_handler_) {
    window_request_handler_(WindowRequest::kBringToFront);
  }
}

// A minimised dialog is only restored, which raises a show-state request and does not count in
// times_brought_to_front_.
void Dialog::RestoreOrBringToFront() {
  if (minimized_) {
    ShowWindow(ShowState::kNormal);
  } else {
    BringToFront();
  }
}

void Dialog::SendToBottom() {
  ++times_sent_to_bottom_;
  if (window_request_handler_) {
    window_request_handler_(WindowRequest::kSendToBottom);
  }
}

void Dialog::MoveWindow(int x, int y, int width, int height) {
  x_ = x;
  y_ = y;
  width_ = width;
  height_ = height;
}

void Dialog::AddSystemMenuItem(int command, std::string text) {
  system_menu_.emplace_back(command, std::move(text));
}

// Needs a message loop; a dialog made without one returns false. timer_handler_ is read when the
// timer fires, so OnTimer may be called after the timer is set.
bool Dialog::SetTimer(int timer_id, std::uint32_t interval_ms) {
  if (loop_ == nullptr) {
    return false;
  }
  loop_->SetTimer(window_id_, timer_id, interval_ms, [this, timer_id] {
    if (timer_handler_) {
      const auto handler = timer_handler_;
      handler(timer_id);
    }
  });
  return true;
}

bool Dialog::KillTimer(int timer_id) {
  return loop_ != nullptr && loop_->KillTimer(window_id_, timer_id);
}

bool Dialog::IsTimerArmed(int timer_id) const {
  return loop_ != nullptr && loop_->IsTimerArmed(window_id_, timer_id);
}

// Only marks the end and hides the dialog. The controls stay until Destroy, so a handler may still
// read them after calling this.
void Dialog::EndDialog(int result) {
  ended_ = true;
  result_ = result;
  visible_ = false;
}

// The registrations below keep one handler per id, or per id and key for OnKey, and a later call
// replaces the earlier one. The control need not exist yet. The system command, drop and timer
// handlers are single ones for the whole dialog.
void Dialog::OnClick(int id, Handler handler) {
  click_handlers_[id] = std::move(handler);
}
void Dialog::OnChange(int id, Handler handler) {
  change_handlers_[id] = std::move(handler);
}
void Dialog::OnSelChange(int id, Handler handler) {
  sel_change_handlers_[id] = std::move(handler);
}
void Dialog::OnSetFocus(int id, Handler handler) {
  set_focus_handlers_[id] = std::move(handler);
}
void Dialog::OnKillFocus(int id, Handler handler) {
  kill_focus_handlers_[id] = std::move(handler);
}
void Dialog::OnKey(int id, Key key, std::function<bool()> handler) {
  key_handlers_[{id, key}] = std::move(handler);
}
void Dialog::OnItemChanged(int id, std::function<void(const ListItemChange&)> handler) {
  item_changed_handlers_[id] = std::move(handler);
}
void Dialog::OnColumnClick(int id, std::function<void(int)> handler) {
  column_click_handlers_[id] = std::move(handler);
}
void Dialog::OnDeltaPos(int id, std::function<bool(int)> handler) {
  delta_pos_handlers_[id] = std::move(handler);
}
void Dialog::OnSysCommand(std::function<void(int)> handler) {
  sys_command_handler_ = std::move(handler);
}
void Dialog::OnDropFiles(std::function<void(const std::vector<std::string>&)> handler) {
  drop_files_handler_ = std::move(handler);
}
void Dialog::OnTimer(std::function<void(int)> handler) {
  timer_handler_ = std::move(handler);
}

void Dialog::Call(const std::map<int, Handler>& handlers, int id) {
  const auto found = handlers.find(id);
  if (found != handlers.end() && found->second) {
    // A copy, so that a handler may register another one for its own id.
    const Handler handler = found->second;
    handler();
  }
}

// The gate for simulated input: it also refuses while the window is disabled. Null is accepted, so
// callers can pass the result of a lookup straight in.
bool Dialog::CanAct(const Control* control) const {
  return created_ && window_enabled_ && control != nullptr && control->IsUsable();
}

// Checks one radio button and unchecks the rest of its group. With radio buttons 10 (kStyleGroup),
// 11, 12 and 20 (kStyleGroup), checking 12 walks back to 10, clears 10 and 11, sets 12 and stops
// at 20.
void Dialog::CheckRadio(Button& radio) {
  const int index = IndexOf(radio.Id());
  int first = index;
  while (first > 0 && !controls_[static_cast<std::size_t>(first)]->HasStyle(kStyleGroup) &&
         controls_[static_cast<std::size_t>(first - 1)]->Kind() == ControlKind::kRadioButton) {
    --first;
  }
  for (std::size_t i = static_cast<std::size_t>(first); i < controls_.size(); ++i) {
    auto* member = dynamic_cast<Button*>(controls_[i].get());
    if (member == nullptr || !member->IsRadio() ||
        (static_cast<int>(i) != first && member->HasStyle(kStyleGroup))) {
      break;
    }
    member->SetCheck(member == &radio);
  }
}

bool Dialog::Click(int id) {
  auto* button = Find<Button>(id);
  if (!CanAct(button)) {
    return false;
  }
  // The focus moves first, as with a real click, so the old control's kill-focus handler runs
  // before any state changes. If it takes the focus away, the click has no effect.
  if (!SetFocus(id)) {
    return false;
  }
  // The check state changes before the command is raised, so the click handler reads the new
  // value.
  if (button->IsCheckBox()) {
    button->SetCheck(!button->IsChecked());
  } else if (button->IsRadio()) {
    CheckRadio(*button);
  }
  RaiseCommand(id);
  return true;
}

// Replaces the whole text, as if the user had selected it all and typed, and calls the change
// handler once rather than per character.
bool Dialog::TypeText(int id, std::string_view text) {
  Control* control = FindControl(id);
  if (!CanAct(control) || !control->HasEditField()) {
    return false;
  }
  auto* edit = dynamic_cast<Edit*>(control);
  if (edit != nullptr && edit->IsReadOnly()) {
    return false;
  }
  if (!SetFocus(id)) {
    return false;
  }
  control->SelectAll();
  if (edit != nullptr) {
    edit->ReplaceSelection(text);
  } else {
    control->SetText(std::string(text));
    // The byte count is never less than the UTF-16 length, so SetSelection clamps it to the end: a
    // text of one two-byte character gives (2, 2), clamped to (1, 1).
    control->SetSelection(control->Text().size(), control->Text().size());
  }
  Call(change_handlers_, id);
  return true;
}

bool Dialog::PressKey(int id, Key key) {
  Control* control = FindControl(id);
  if (!CanAct(control) || !SetFocus(id)) {
    return false;
  }
  const auto found = key_handlers_.find({id, key});
  if (found != key_handlers_.end() && found->second) {
    const auto handler = found->second;
    // A handler that returns true has consumed the key, and the default action below is skipped.
    if (handler()) {
      return true;
    }
  }
  switch (key) {
    case Key::kEnter: {
      // Looks at focus_ and not at id, because the key handler may have moved the focus.
      const auto* button = dynamic_cast<const Button*>(FindControl(focus_));
      if (button != nullptr && button->Kind() == ControlKind::kButton) {
        RaiseCommand(button->Id());
        break;
      }
      // Enter outside a push button goes to the first usable default button, or to OK when there
      // is none.
      int command = kIdOk;
      for (const auto& candidate : controls_) {
        if (candidate->HasStyle(kStyleDefaultButton) && candidate->IsUsable()) {
          command = candidate->Id();
          break;
        }
      }
      RaiseCommand(command);
      break;
    }
    case Key::kEscape:
      RaiseCommand(kIdCancel);
      break;
    case Key::kTab:
      MoveFocus(false);
      break;
    case Key::kShiftTab:
      MoveFocus(true);
      break;
  }
  return true;
}

// Leaves no control focused, running the kill-focus handler of id. An id of 0 is refused, because
// focus_ uses 0 for no focus.
bool Dialog::KillFocus(int id) {
  if (focus_ != id || id == 0) {
    return false;
  }
  SetFocus(0);
  return true;
}

bool Dialog::ChooseItem(int combo_id, int index) {
  auto* combo = Find<ComboBox>(combo_id);
  // The index is tested before SetFocus, so a bad one leaves the focus where it was.
  if (!CanAct(combo) || index < 0 || index >= combo->Count() || !SetFocus(combo_id)) {
    return false;
  }
  combo->SetCurSel(index);
  // SetCurSel raises nothing by itself, so the notification a user's choice causes is sent here.
  Call(sel_change_handlers_, combo_id);
  return true;
}

bool Dialog::ClickColumnHeader(int list_id, int column) {
  auto* list = Find<ListView>(list_id);
  if (!CanAct(list) || column < 0 || column >= list->ColumnCount()) {
    return false;
  }
  const auto found = column_click_handlers_.find(list_id);
  if (found != column_click_handlers_.end() && found->second) {
    const auto handler = found->second;
    handler(column);
  }
  return true;
}

// Calls no handler itself: what the list reports reaches the item-changed handler through the
// observer set in MakeControl.
bool Dialog::SetRowCheck(int list_id, int row, bool checked) {
  auto* list = Find<ListView>(list_id);
  if (!CanAct(list) || !list->HasCheckBoxes() || row < 0 || row >= list->ItemCount()) {
    return false;
  }
  return list->SetCheck(row, checked);
}

bool Dialog::SelectRows(int list_id, const std::vector<int>& rows) {
  auto* list = Find<ListView>(list_id);
  if (!CanAct(list) || !SetFocus(list_id)) {
    return false;
  }
  // All rows are checked before the first change, so one bad row leaves the selection as it was,
  // although the focus has already moved.
  for (int row : rows) {
    if (row < 0 || row >= list->ItemCount()) {
      return false;
    }
  }
  // Rows that stay selected are not cleared in between: going from 1 and 2 to 2 and 3 deselects 1
  // and leaves 2 alone. An empty list clears the selection.
  for (int row = 0; row < list->ItemCount(); ++row) {
    if (std::find(rows.begin(), rows.end(), row) == rows.end()) {
      list->SetSelected(row, false);
    }
  }
  for (int row : rows) {
    list->SetSelected(row, true);
  }
  if (!rows.empty()) {
    list->SetFocusedRow(rows.back());
  }
  return true;
}

bool Dialog::StepUpDown(int id, int delta) {
  auto* up_down = Find<UpDown>(id);
  if (!CanAct(up_down)) {
    return false;
  }
  const auto found = delta_pos_handlers_.find(id);
  if (found != delta_pos_handlers_.end() && found->second) {
    const auto handler = found->second;
    // False from the handler vetoes the step. The result is still true, since the input was
    // delivered.
    if (!handler(delta)) {
      return true;
    }
  }
  up_down->SetPosition(up_down->Position() + delta);
  if (up_down->Buddy() != 0) {
    // The buddy shows the position read back from the control, not the sum passed in. Its change
    // handler is not called.
    SetItemText(up_down->Buddy(), std::to_string(up_down->Position()));
  }
  return true;
}

// Returns whether the window takes drops now; true even when no handler is registered.
bool Dialog::DropFiles(const std::vector<std::string>& paths) {
  if (!created_ || !window_enabled_ || !accepts_files_) {
    return false;
  }
  if (drop_files_handler_) {
    // A front end may hand over paths relative to the working folder, which the CAD does not
    // share.
    std::vector<std::string> absolute;
    absolute.reserve(paths.size());
    for (const std::string& path : paths) {
      absolute.push_back(platform::AbsolutePath(path));
    }
    const auto handler = drop_files_handler_;
    handler(absolute);
  }
  return true;
}

// Works while the window is disabled, unlike other input. A registered handler replaces the
// default action, so it must call DefaultSysCommand itself for commands it does not treat.
bool Dialog::SystemCommand(int command) {
  if (!created_) {
    return false;
  }
  if (sys_command_handler_) {
    const auto handler = sys_command_handler_;
    handler(command);
  } else {
    DefaultSysCommand(command);
  }
  return true;
}

void Dialog::DefaultSysCommand(int command) {
  switch (command) {
    case kSysCommandClose:
      // Closing takes the same path as Escape, so one Cancel handler covers both.
      RaiseCommand(kIdCancel);
      break;
    case kSysCommandMinimize:
      ShowWindow(ShowState::kMinimized);
      break;
    case kSysCommandRestore:
      ShowWindow(ShowState::kNormal);
      break;
    default:
      break;
  }
}

// A registered handler takes over completely: with one set for OK or Cancel, the dialog ends only
// if that handler calls EndDialog. Other ids without a handler are ignored.
void Dialog::RaiseCommand(int id) {
  const auto found = click_handlers_.find(id);
  if (found != click_handlers_.end() && found->second) {
    const Handler handler = found->second;
    handler();
    return;
  }
  if (id == kIdOk || id == kIdCancel) {
    EndDialog(id);
  }
}

}  // namespace framework
