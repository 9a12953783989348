/*
 * Keeps a dialog model and a native window in step, in both directions. The constructor makes a
 * native control for each model control; native events then go through Act(), which calls the
 * model and afterwards brings the window up to date by Sync() or by the owner's callback. Sync()
 * writes only what differs from the native state or from the copies kept in Bound and the shown_
 * fields, so the operator's caret is not disturbed without need. Events address controls by model
 * id, with 0 for no control. After Detach() model_ is null, and events no longer reach the model.
 */
#include "frontends/wx/dialog_binding.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/dnd.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include "frontends/wx/busy_pump.h"
#include "frontends/wx/model_list_ctrl.h"
#include "frontends/wx/native_window.h"
#include "frontends/wx/picture_window.h"
#include "frontends/wx/up_down_window.h"

namespace wxgui {
namespace {

wxString Wx(const std::string& text) {
  return wxString::FromUTF8(text);
}

std::string Utf8(const wxString& text) {
  return std::string(text.utf8_str());
}

}  // namespace

// Files and folders dropped on the window go to the model as one drop.
class FileDrop final : public wxFileDropTarget {
 public:
  explicit FileDrop(DialogBinding& binding) : binding_(binding) {}

  bool OnDropFiles(wxCoord /*x*/, wxCoord /*y*/, const wxArrayString& names) override {
    std::vector<std::string> paths;
    for (const wxString& name : names) {
      paths.push_back(Utf8(name));
    }
    return binding_.OnDropFiles(paths);
  }

 private:
  DialogBinding& binding_;
};

DialogBinding::DialogBinding(framework::Dialog& model, wxTopLevelWindow& window, Mode mode,
                             const DialogLook& look, std::function<void()> after_action)
    : model_(&model),
      window_(window),
      mode_(mode),
      look_(look),
      after_action_(std::move(after_action)) {
  window_.SetIcons(look_.icons);
  panel_ = new wxPanel(&window_, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                       wxTAB_TRAVERSAL | wxBORDER_NONE);
  panel_->SetFont(look_.font);
  window_.SetClientSize(look_.units.X(model.Width()), look_.units.Y(model.Height()));
  panel_->SetSize(window_.GetClientSize());

  const std::vector<std::unique_ptr<framework::Control>>& controls = model.Controls();
  controls_.reserve(controls.size());
  const framework::Control* previous = nullptr;
  for (const auto& control : controls) {
    // A radio button opens a new native group when it has the group style or when the control
    // before it is no radio button. With no group styles in the order radio A, radio B, label,
    // radio C, A and C open groups and B joins A; otherwise C would share A's group.
    const bool starts_group = control->Kind() == framework::ControlKind::kRadioButton &&
                              (control->HasStyle(framework::kStyleGroup) || previous == nullptr ||
                               previous->Kind() != framework::ControlKind::kRadioButton);
    Bound bound;
    bound.model = control.get();
    bound.native = MakeControl(*control, starts_group);
    bound.text = control->Text();
    if (const auto* button = dynamic_cast<const framework::Button*>(control.get())) {
      bound.checked = button->IsChecked();
    }
    controls_.push_back(std::move(bound));
    // Ids 0 and -1 are left out of the index, so NativeControl() finds nothing for them; for an id
    // used twice, the later control wins.
    if (control->Id() > 0 || control->Id() < -1) {
      index_of_id_[control->Id()] = controls_.size() - 1;
    }
    previous = control.get();
  }
  // Events are connected once every control exists and the index is full, because handlers look
  // controls up by id.
  for (Bound& bound : controls_) {
    ConnectEvents(bound);
  }

  panel_->SetDropTarget(new FileDrop(*this));
  window_.Bind(wxEVT_CHAR_HOOK, &DialogBinding::OnCharHook, this);
  window_.Bind(wxEVT_CLOSE_WINDOW, &DialogBinding::OnClose, this);
  window_.Bind(wxEVT_ICONIZE, &DialogBinding::OnIconize, this);
  window_.Bind(wxEVT_ACTIVATE, &DialogBinding::OnActivate, this);
  panel_->Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent&) { ShowSystemMenu(); });

  model.SetWindowRequestHandler([this](framework::WindowRequest request) {
    if (request == framework::WindowRequest::kBringToFront) {
      window_.Raise();
    } else if (request == framework::WindowRequest::kSendToBottom) {
      window_.Lower();
    } else {
      // A run hides the window and shows it again within one handler: the window follows at
      // once rather than at the end of the handler.
      SyncWindow();
    }
  });
}

DialogBinding::~DialogBinding() {
  Detach();
}

// Has to run while the model still exists, since it takes back the request handler that captured
// this. A second call finds model_ null and does nothing more.
void DialogBinding::Detach() {
  if (model_ != nullptr) {
    model_->SetWindowRequestHandler(nullptr);
  }
  model_ = nullptr;
}

wxWindow* DialogBinding::MakeControl(framework::Control& control, bool starts_radio_group) {
  using framework::ControlKind;
  const wxRect rect = look_.units.Rect(control.X(), control.Y(), control.Width(), control.Height());
  const wxString text = Wx(control.Text());
  wxWindow* native = nullptr;
  switch (control.Kind()) {
    case ControlKind::kLabel: {
      // Without this style a label would resize itself to each new text that SyncControl() sets
      // and leave its template rectangle.
      long style = wxST_NO_AUTORESIZE;
      if (control.HasStyle(framework::kStyleBorder)) {
        style |= wxBORDER_SUNKEN;
      }
      native = new wxStaticText(panel_, wxID_ANY, text, rect.GetPosition(), rect.GetSize(), style);
      break;
    }
    case ControlKind::kButton: {
      auto* button = new wxButton(panel_, wxID_ANY, text, rect.GetPosition(), rect.GetSize());
      if (control.HasStyle(framework::kStyleDefaultButton)) {
        button->SetDefault();
      }
      native = button;
      break;
    }
    case ControlKind::kCheckBox:
      // A check box has two native forms, which is why ConnectEvents() binds two events for it and
      // SyncControl() tests for both classes.
      if (control.HasStyle(framework::kStylePushLike)) {
        native = new wxToggleButton(panel_, wxID_ANY, text, rect.GetPosition(), rect.GetSize());
      } else {
        native = new wxCheckBox(panel_, wxID_ANY, text, rect.GetPosition(), rect.GetSize());
      }
      break;
    case ControlKind::kRadioButton:
      native = new wxRadioButton(panel_, wxID_ANY, text, rect.GetPosition(), rect.GetSize(),
                                 starts_radio_group ? wxRB_GROUP : 0);
      break;
    case ControlKind::kEdit: {
      long style = 0;
      if (control.HasStyle(framework::kStyleReadOnly)) {
        style |= wxTE_READONLY;
      }
      if (control.HasStyle(framework::kStyleMultiline)) {
        style |= wxTE_MULTILINE;
      }
      native = new wxTextCtrl(panel_, wxID_ANY, text, rect.GetPosition(), rect.GetSize(), style);
      break;
    }
    case ControlKind::kComboBox: {
      auto& combo = static_cast<framework::ComboBox&>(control);
      // A template's combo height is that of the open list: the closed box keeps the
      // toolkit's own height.
      const wxSize size(rect.GetWidth(), -1);
      if (combo.IsDropDownList()) {
        native = new wxChoice(panel_, wxID_ANY, rect.GetPosition(), size);
      } else {
        native = new wxComboBox(panel_, wxID_ANY, text, rect.GetPosition(), size, 0, nullptr);
      }
      break;
    }
    case ControlKind::kListView:
      native = new ModelListCtrl(panel_, rect, static_cast<framework::ListView&>(control));
      break;
    case ControlKind::kUpDown: {
      const int id = control.Id();
      native = new UpDownWindow(panel_, rect, [this, id](int delta) {
        if (!Ignoring()) {
          Act([this, id, delta] { model_->StepUpDown(id, delta); });
        }
      });
      break;
    }
    case ControlKind::kGroupBox:
      native = new wxStaticBox(panel_, wxID_ANY, text, rect.GetPosition(), rect.GetSize());
      break;
    case ControlKind::kPicture:
      native = new PictureWindow(panel_, rect, static_cast<framework::Picture&>(control));
      break;
  }
  native->Enable(control.IsEnabled());
  native->Show(control.IsVisible());
  return native;
}

void DialogBinding::ConnectEvents(Bound& bound) {
  using framework::ControlKind;
  const int id = bound.model->Id();
  wxWindow* native = bound.native;
  if (bound.model->TakesFocus()) {
    native->Bind(wxEVT_SET_FOCUS, [this, id](wxFocusEvent& event) {
      event.Skip();
      OnSetFocus(id);
    });
    native->Bind(wxEVT_KILL_FOCUS, [this, id](wxFocusEvent& event) {
      event.Skip();
      OnKillFocus(id, event);
    });
  }
  switch (bound.model->Kind()) {
    case ControlKind::kButton:
      native->Bind(wxEVT_BUTTON, [this, id](wxCommandEvent&) { OnClicked(id); });
      break;
    case ControlKind::kCheckBox:
      native->Bind(wxEVT_CHECKBOX, [this, id](wxCommandEvent&) { OnClicked(id); });
      native->Bind(wxEVT_TOGGLEBUTTON, [this, id](wxCommandEvent&) { OnClicked(id); });
      break;
    case ControlKind::kRadioButton:
      native->Bind(wxEVT_RADIOBUTTON, [this, id](wxCommandEvent&) { OnClicked(id); });
      break;
    case ControlKind::kEdit:
      native->Bind(wxEVT_TEXT, [this, id](wxCommandEvent&) { OnTextChanged(id); });
      break;
    case ControlKind::kComboBox:
      native->Bind(wxEVT_TEXT, [this, id](wxCommandEvent&) { OnTextChanged(id); });
      native->Bind(wxEVT_COMBOBOX,
                   [this, id](wxCommandEvent& event) { OnChosen(id, event.GetSelection()); });
      native->Bind(wxEVT_CHOICE,
                   [this, id](wxCommandEvent& event) { OnChosen(id, event.GetSelection()); });
      break;
    case ControlKind::kListView:
      native->Bind(wxEVT_LIST_COL_CLICK, [this, id](wxListEvent& event) {
        if (!Ignoring()) {
          const int column = event.GetColumn();
          Act([this, id, column] { model_->ClickColumnHeader(id, column); });
        }
      });
      native->Bind(wxEVT_LIST_ITEM_CHECKED, [this, id](wxListEvent& event) {
        if (!Ignoring()) {
          const int row = static_cast<int>(event.GetIndex());
          Act([this, id, row] { model_->SetRowCheck(id, row, true); });
        }
      });
      native->Bind(wxEVT_LIST_ITEM_UNCHECKED, [this, id](wxListEvent& event) {
        if (!Ignoring()) {
          const int row = static_cast<int>(event.GetIndex());
          Act([this, id, row] { model_->SetRowCheck(id, row, false); });
        }
      });
      native->Bind(wxEVT_LIST_ITEM_SELECTED, [this, id](wxListEvent&) { OnListSelection(id); });
      native->Bind(wxEVT_LIST_ITEM_DESELECTED, [this, id](wxListEvent&) { OnListSelection(id); });
      break;
    default:
      break;
  }
}

wxWindow* DialogBinding::NativeControl(int id) const {
  const auto found = index_of_id_.find(id);
  return found == index_of_id_.end() ? nullptr : controls_[found->second].native;
}

// Focus can sit in an inner window of a composite control, so the search climbs the parents until
// one is a bound control. It gives 0 for null, for the panel itself and for a window outside the
// panel.
int DialogBinding::ModelIdOf(const wxWindow* window) const {
  for (; window != nullptr && window != panel_; window = window->GetParent()) {
    for (const Bound& bound : controls_) {
      if (bound.native == window) {
        return bound.model->Id();
      }
    }
  }
  return 0;
}

// The way from a native event into the model: run the action, then show its effects. During a pass
// the action is kept and runs after the caller has returned, so it must then hold copies of
// whatever it needs.
void DialogBinding::Act(const std::function<void()>& action) {
  if (model_ == nullptr) {
    return;
  }
  if (BusyPump::Active()) {
    // The model is busy in a handler of its own: it hears of this when the handler is done,
    // if the window is still there then.
    std::weak_ptr<int> alive = alive_;
    BusyPump::ActOrDefer([this, alive, action] {
      if (!alive.expired()) {
        Act(action);
      }
    });
    return;
  }
  ++acting_;
  action();
  --acting_;
  // With a callback set, no Sync() follows here: the callback has to see to it.
  if (after_action_) {
    after_action_();
  } else {
    Sync();
  }
}

void DialogBinding::OnClicked(int id) {
  if (Ignoring()) {
    return;
  }
  // The native focus moves before the click arrives, so OnSetFocus() has already noted the
  // refusal. If the model refuses to leave field 10 for button 20, refused_focus_ is 20 and this
  // click is dropped; the mark goes back to 0, so that a later click on 20 counts unless the focus
  // is refused again.
  if (refused_focus_ == id) {
    // The model kept the focus in the field being left: the click did not happen. The
    // native control may have toggled; the sync puts it back.
    refused_focus_ = 0;
    Sync();
    return;
  }
  Act([this, id] { model_->Click(id); });
}

void DialogBinding::OnTextChanged(int id) {
  if (Ignoring()) {
    return;
  }
  const auto found = index_of_id_.find(id);
  if (found == index_of_id_.end()) {
    return;
  }
  Bound& bound = controls_[found->second];
  std::string typed;
  if (auto* combo = dynamic_cast<wxComboBox*>(bound.native)) {
    typed = Utf8(combo->GetValue());
    // Choosing an item also changes the text: the choice itself follows as its own event.
    const int selection = combo->GetSelection();
    if (selection != wxNOT_FOUND &&
        combo->GetString(static_cast<unsigned>(selection)) == combo->GetValue()) {
      return;
    }
  } else if (auto* edit = dynamic_cast<wxTextCtrl*>(bound.native)) {
    typed = Utf8(edit->GetValue());
  } else {
    return;
  }
  if (typed == bound.model->Text()) {
    bound.text = typed;
    return;
  }
  Act([this, id, typed] { model_->TypeText(id, typed); });
}

void DialogBinding::OnChosen(int id, int index) {
  if (Ignoring() || index < 0) {
    return;
  }
  Act([this, id, index] { model_->ChooseItem(id, index); });
}

// Focus that SyncFocus() moved itself stops here, because the model already names that control.
// The model's SetFocus() can say no, and then the id is kept for OnClicked().
void DialogBinding::OnSetFocus(int id) {
  if (Ignoring() || model_->FocusedId() == id) {
    return;
  }
  Act([this, id] { refused_focus_ = model_->SetFocus(id) ? 0 : id; });
}

// Tells the model only of focus that leaves its controls: next is null when the focus goes to
// another program, and ModelIdOf() gives 0 for a window outside the panel.
void DialogBinding::OnKillFocus(int id, wxFocusEvent& event) {
  if (Ignoring() || model_->FocusedId() != id) {
    return;
  }
  // A move to another control of this window is the other control's set-focus.
  const wxWindow* next = event.GetWindow();
  if (next != nullptr && ModelIdOf(next) != 0) {
    return;
  }
  Act([this, id] { model_->KillFocus(id); });
}

// With row 2 selected, a plain click on row 5 raises two events. The first posts the lambda and
// the second finds the flag set; when the lambda runs, the list reads {5} and the model gets one
// SelectRows().
void DialogBinding::OnListSelection(int id) {
  if (Ignoring() || selection_sync_posted_) {
    return;
  }
  // A click gives a deselection and a selection: the model hears of the outcome once.
  selection_sync_posted_ = true;
  window_.CallAfter([this, id] {
    selection_sync_posted_ = false;
    if (Ignoring()) {
      return;
    }
    auto* list = dynamic_cast<ModelListCtrl*>(NativeControl(id));
    auto* model_list = model_->Find<framework::ListView>(id);
    if (list == nullptr || model_list == nullptr) {
      return;
    }
    const std::vector<int> rows = list->NativeSelection();
    if (rows != model_list->SelectedRows()) {
      Act([this, id, rows] { model_->SelectRows(id, rows); });
    }
  });
}

// The first usable default button wins and one that is not usable is passed over; with none left
// the command is OK, whether or not the dialog has such a button.
int DialogBinding::DefaultCommand() const {
  for (const Bound& bound : controls_) {
    if (bound.model->HasStyle(framework::kStyleDefaultButton) && bound.model->IsUsable()) {
      return bound.model->Id();
    }
  }
  return framework::kIdOk;
}

// Sees a key before the focused native control does, so that Tab, Enter and Escape follow the
// model's rules rather than the toolkit's. A key handled here is not skipped and goes no further.
// With id 0 no model control has the focus and the key acts on the dialog: Tab moves the focus,
// Enter raises the default command, Escape raises cancel.
void DialogBinding::OnCharHook(wxKeyEvent& event) {
  if (model_ == nullptr) {
    event.Skip();
    return;
  }
  const int key = event.GetKeyCode();
  const int id = ModelIdOf(wxWindow::FindFocus());
  const framework::Control* focused = id != 0 ? model_->FindControl(id) : nullptr;
  if (key == WXK_TAB) {
    const bool backwards = event.ShiftDown();
    Act([this, id, backwards] {
      if (id != 0) {
        model_->PressKey(id, backwards ? framework::Key::kShiftTab : framework::Key::kTab);
      } else {
        model_->MoveFocus(backwards);
      }
    });
    return;
  }
  if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER) {
    if (focused != nullptr && focused->HasStyle(framework::kStyleMultiline)) {
      event.Skip();
      return;
    }
    Act([this, id] {
      if (id != 0) {
        model_->PressKey(id, framework::Key::kEnter);
      } else {
        model_->RaiseCommand(DefaultCommand());
      }
    });
    return;
  }
  if (key == WXK_ESCAPE) {
    Act([this, id] {
      if (id != 0) {
        model_->PressKey(id, framework::Key::kEscape);
      } else {
        model_->RaiseCommand(framework::kIdCancel);
      }
    });
    return;
  }
  if (key == WXK_SPACE && event.AltDown()) {
    ShowSystemMenu();
    return;
  }
  event.Skip();
}

// A close is passed to the model as a system command, even one that cannot be vetoed. Without a
// model, Skip() leaves the window to the toolkit's default handling.
void DialogBinding::OnClose(wxCloseEvent& event) {
  if (model_ == nullptr) {
    event.Skip();
    return;
  }
  // The model decides: the window goes when its model is destroyed or ended.
  if (event.CanVeto()) {
    event.Veto();
  }
  Act([this] { model_->SystemCommand(framework::kSysCommandClose); });
}

void DialogBinding::OnIconize(wxIconizeEvent& event) {
  event.Skip();
  if (Ignoring() || event.IsIconized() == model_->IsMinimized()) {
    return;
  }
  // Set before the action: when the operator minimises and the model follows, both sides are true
  // by the time SyncWindow() runs, and it does not call Iconize() again. If the model stays as it
  // was, the difference makes SyncWindow() restore the window.
  shown_minimized_ = event.IsIconized();
  const int command =
      event.IsIconized() ? framework::kSysCommandMinimize : framework::kSysCommandRestore;
  Act([this, command] { model_->SystemCommand(command); });
}

void DialogBinding::OnActivate(wxActivateEvent& event) {
  event.Skip();
  // A window that is minimised and restored again before the toolkit has read the first change
  // gives no iconize event at all; the window becoming active is then the only sign that it is
  // back, and the model hears the restore from here.
  if (!event.GetActive() || Ignoring() || !model_->IsMinimized() || window_.IsIconized() ||
      !window_.IsShown()) {
    return;
  }
  shown_minimized_ = false;
  Act([this] { model_->SystemCommand(framework::kSysCommandRestore); });
}

void DialogBinding::ShowSystemMenu() {
  if (model_ == nullptr || model_->SystemMenuItems().empty()) {
    return;
  }
  wxMenu menu;
  for (const auto& [command, text] : model_->SystemMenuItems()) {
    menu.Append(command, Wx(text));
  }
  const int chosen = panel_->GetPopupMenuSelectionFromUser(menu);
  // The menu runs its own event loop, in which the model may be detached, hence the second test of
  // model_. The menu ids are the model's command numbers, so chosen needs no mapping; wxID_NONE
  // means the menu was dismissed.
  if (chosen != wxID_NONE && model_ != nullptr) {
    Act([this, chosen] { model_->SystemCommand(chosen); });
  }
}

bool DialogBinding::OnDropFiles(const std::vector<std::string>& paths) {
  if (Ignoring() || !model_->AcceptsFiles()) {
    return false;
  }
  if (BusyPump::Active()) {
    // Taken now, handed to the model when its handler is done.
    Act([this, paths] { model_->DropFiles(paths); });
    return true;
  }
  // The answer can be captured by reference only because no pass is under way: Act() runs the
  // action before it returns. In the branch above the action outlives the call, so paths is copied
  // and true is returned before the model has decided.
  bool taken = false;
  Act([this, &paths, &taken] { taken = model_->DropFiles(paths); });
  return taken;
}

// Compares addresses only and does not look through bound.model, since a model that rebuilt its
// controls would leave those pointers dangling. Count and order must both agree.
bool DialogBinding::MatchesModel() const {
  if (model_ == nullptr) {
    return false;
  }
  const std::vector<std::unique_ptr<framework::Control>>& controls = model_->Controls();
  if (controls.size() != controls_.size()) {
    return false;
  }
  for (std::size_t index = 0; index < controls.size(); ++index) {
    if (controls[index].get() != controls_[index].model) {
      return false;
    }
  }
  return true;
}

// Order matters: controls are enabled and shown first, then the window, then the focus, which
// SyncFocus() gives only to a control that is on the screen. syncing_ turns away a nested call
// made while these writes are under way. If the controls no longer match the model, window and
// focus are still synced.
void DialogBinding::Sync() {
  if (model_ == nullptr || syncing_) {
    return;
  }
  syncing_ = true;
  if (model_->IsCreated() && MatchesModel()) {
    for (Bound& bound : controls_) {
      SyncControl(bound);
    }
  }
  SyncWindow();
  SyncFocus();
  syncing_ = false;
}

void DialogBinding::SyncControl(Bound& bound) {
  using framework::ControlKind;
  framework::Control& model = *bound.model;
  wxWindow* native = bound.native;
  if (model.IsEnabled() != bound.enabled) {
    bound.enabled = model.IsEnabled();
    native->Enable(bound.enabled);
  }
  if (model.IsVisible() != bound.visible) {
    bound.visible = model.IsVisible();
    native->Show(bound.visible);
  }
  switch (model.Kind()) {
    case ControlKind::kLabel:
    case ControlKind::kGroupBox:
    case ControlKind::kButton:
      if (model.Text() != bound.text) {
        bound.text = model.Text();
        native->SetLabel(Wx(bound.text));
      }
      break;
    case ControlKind::kCheckBox:
    case ControlKind::kRadioButton: {
      const bool checked = static_cast<framework::Button&>(model).IsChecked();
      if (model.Text() != bound.text) {
        bound.text = model.Text();
        native->SetLabel(Wx(bound.text));
      }
      // Compared with the native value rather than bound.checked: a click toggles the native
      // control by itself, and when the model did not follow, the control has to be set back.
      if (auto* box = dynamic_cast<wxCheckBox*>(native)) {
        if (box->GetValue() != checked) {
          box->SetValue(checked);
        }
      } else if (auto* toggle = dynamic_cast<wxToggleButton*>(native)) {
        if (toggle->GetValue() != checked) {
          toggle->SetValue(checked);
        }
      } else if (auto* radio = dynamic_cast<wxRadioButton*>(native)) {
        // A native radio group always has one button on: only a check is shown.
        if (checked && !radio->GetValue()) {
          radio->SetValue(true);
        }
      }
      bound.checked = checked;
      break;
    }
    case ControlKind::kEdit: {
      auto* edit = static_cast<wxTextCtrl*>(native);
      // Written only on a difference, since rewriting moves the caret to the end. If the model
      // cuts "12a" to "12", the field is rewritten with the caret after the 2; ChangeValue(),
      // unlike SetValue(), raises no text event.
      if (Utf8(edit->GetValue()) != model.Text()) {
        edit->ChangeValue(Wx(model.Text()));
        edit->SetInsertionPointEnd();
      }
      bound.text = model.Text();
      break;
    }
    case ControlKind::kComboBox: {
      auto& combo = static_cast<framework::ComboBox&>(model);
      auto* items_control = dynamic_cast<wxItemContainer*>(native);
      if (combo.Items() != bound.items) {
        bound.items = combo.Items();
        wxArrayString items;
        for (const std::string& item : bound.items) {
          items.Add(Wx(item));
        }
        items_control->Set(items);
        // New items drop the native selection. No index equals -2, so the test below selects
        // again: with item 3 chosen before and after, 3 against 3 would have skipped it.
        bound.selection = -2;
      }
      if (auto* choice = dynamic_cast<wxChoice*>(native)) {
        if (choice->GetSelection() != combo.CurSel()) {
          choice->SetSelection(combo.CurSel());
        }
      } else if (auto* box = dynamic_cast<wxComboBox*>(native)) {
        if (combo.CurSel() != bound.selection && combo.CurSel() >= 0) {
          box->SetSelection(combo.CurSel());
        }
        // Comes after SetSelection(), which puts the item's text in the field: the model's text
        // has the last word, and it alone decides what is shown when CurSel() is negative.
        if (Utf8(box->GetValue()) != model.Text()) {
          box->ChangeValue(Wx(model.Text()));
        }
      }
      bound.selection = combo.CurSel();
      bound.text = model.Text();
      break;
    }
    case ControlKind::kListView:
      static_cast<ModelListCtrl*>(native)->Sync();
      break;
    case ControlKind::kPicture:
      static_cast<PictureWindow*>(native)->Sync();
      break;
    case ControlKind::kUpDown:
      break;
  }
}

void DialogBinding::SetTitleNote(std::string note) {
  title_note_ = std::move(note);
  SyncWindow();
}

void DialogBinding::SyncWindow() {
  if (model_ == nullptr) {
    return;
  }
  // The title "Batch" with the note "3 of 10" gives "Batch - 3 of 10"; an empty note adds no dash.
  const std::string title =
      title_note_.empty() ? model_->Title() : model_->Title() + " - " + title_note_;
  if (title != shown_title_) {
    shown_title_ = title;
    window_.SetTitle(Wx(shown_title_));
  }
  if (model_->IsWindowEnabled() != shown_enabled_) {
    shown_enabled_ = model_->IsWindowEnabled();
    window_.Enable(shown_enabled_);
  }
  // A modal dialog is shown and hidden by its modal loop, so of these changes only its end is
  // handled here. IsModal() keeps EndModal() from being called before the loop has begun or after
  // it has ended.
  if (mode_ == Mode::kModal) {
    auto* dialog = dynamic_cast<wxDialog*>(&window_);
    if (model_->IsEnded() && dialog != nullptr && dialog->IsModal()) {
      dialog->EndModal(model_->Result());
    }
    return;
  }
  const bool visible = model_->IsCreated() && model_->IsVisible();
  if (visible != shown_visible_) {
    shown_visible_ = visible;
    window_.Show(visible);
  }
  // The handle is taken after Show() and passed on only while the model has none.
  if (visible && model_->NativeWindow() == platform::kNoWindow) {
    model_->SetNativeWindow(NativeWindowOf(window_));
  }
  // A hidden window is not minimised yet: shown_minimized_ keeps its old value, and the difference
  // is applied in the pass that shows the window.
  if (visible && model_->IsMinimized() != shown_minimized_) {
    shown_minimized_ = model_->IsMinimized();
    window_.Iconize(shown_minimized_);
  }
}

void DialogBinding::SyncFocus() {
  if (model_ == nullptr || !model_->IsCreated()) {
    return;
  }
  const int focus = model_->FocusedId();
  if (focus == shown_focus_) {
    return;
  }
  wxWindow* native = NativeControl(focus);
  if (native == nullptr || !native->IsShownOnScreen()) {
    // Tried again once the window is on the screen.
    return;
  }
  shown_focus_ = focus;
  {
    native->SetFocus();
    if (auto* edit = dynamic_cast<wxTextCtrl*>(native)) {
      // The selection is set after the focus, because gaining the focus can change the native one,
      // for instance by selecting the whole text.
      const auto [start, end] = model_->ControlAt(focus).Selection();
      edit->SetSelection(static_cast<long>(start), static_cast<long>(end));
    }
  }
}

}  // namespace wxgui
