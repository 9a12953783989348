/*
 * Shows a dialog model as a native modeless dialog and turns the user's input into calls on the
 * model. The constructor creates the window from a template in memory, and WM_INITDIALOG pairs the
 * model's controls with the child windows by position. Sync then sends the native side whatever
 * differs from the values cached in each Bound. Input takes the opposite path: a message handler
 * passes a model call to Act, which runs it, syncs and notifies the owner of the binding.
 * MatchesModel guards the raw control pointers, which are valid only while the model keeps the
 * same controls.
 */
#include "frontends/win32/win32_dialog.h"

#include <string_view>

#include "framework/button.h"
#include "framework/combo_box.h"
#include "framework/list_view.h"
#include "framework/picture.h"
#include "framework/up_down.h"
#include "frontends/win32/dialog_template_ex.h"
#include "frontends/win32/win32_api.h"
#include "frontends/win32/win32_images.h"
#include "platform/win32/win32_text.h"
#include "resources/images.h"

// winuser.h names IsIconic so; the model's own IsMinimized is meant here.
#undef IsMinimized

namespace win32gui {
namespace {

using framework::ControlKind;

std::string WindowText(HWND window) {
  // The reported length can exceed the real one, so the text is cut to what GetWindowTextW
  // returns; the extra character is for the terminator.
  const int length = GetWindowTextLengthW(window);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const int got = GetWindowTextW(window, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(got > 0 ? got : 0));
  return platform::NarrowText(text);
}

void SetText(HWND window, const std::string& text) {
  SetWindowTextW(window, platform::WideText(text).c_str());
}

// The kinds whose window text simply follows the model's Text(). Combo boxes and pictures also
// cache a text, but SyncControl handles it in their own cases.
bool ShowsTitle(ControlKind kind) {
  return kind == ControlKind::kLabel || kind == ControlKind::kButton ||
         kind == ControlKind::kCheckBox || kind == ControlKind::kRadioButton ||
         kind == ControlKind::kEdit || kind == ControlKind::kGroupBox;
}

// Posted when a list's native selection changed, so that the model hears of it once.
constexpr UINT kSelectionSyncMessage = WM_APP + 2;

// The window property that names a dialog's binding.
constexpr const wchar_t* kBindingProperty = L"TfDialogBinding";

}  // namespace

Win32Dialog::Win32Dialog(framework::Dialog& model, const std::string& font_name, int font_size,
                         HWND owner, std::function<void()> after_action)
    : model_(&model), after_action_(std::move(after_action)) {
  // The buffer has to live only until the creation call returns.
  const std::vector<std::uint16_t> made = BuildDialogTemplate(model, font_name, font_size);
  // WM_INITDIALOG binds the controls before this returns.
  CreateDialogIndirectParamW(GetModuleHandleW(nullptr),
                             reinterpret_cast<LPCDLGTEMPLATEW>(made.data()), owner, &DialogProc,
                             reinterpret_cast<LPARAM>(this));
  // window_ is set by DialogProc during the call above. If creation failed it is still null, the
  // model is given no window, and Sync does nothing.
  if (window_ == nullptr) {
    return;
  }
  model.SetNativeWindow(
      static_cast<platform::WindowHandle>(reinterpret_cast<std::uintptr_t>(window_)));
  Sync();
}

Win32Dialog::~Win32Dialog() {
  // The property and the user data are cleared before the window goes: messages sent during
  // DestroyWindow then find no object in DialogProc, and FromWindow gives null.
  if (window_ != nullptr) {
    RemovePropW(window_, kBindingProperty);
    SetWindowLongPtrW(window_, DWLP_USER, 0);
    DestroyWindow(window_);
  }
  Detach();
}

void Win32Dialog::Detach() {
  // The model's window handle is reset only if the model still has the controls bound here;
  // otherwise it is left as it is. With model_ null afterwards, MatchesModel fails and a later
  // Sync returns at once.
  if (model_ != nullptr && MatchesModel()) {
    model_->SetNativeWindow(platform::kNoWindow);
  }
  model_ = nullptr;
}

// Compares the controls by identity and order, not by id. Call it before following a Bound's model
// pointer, which does not keep the control alive: a model whose controls were replaced, even by
// equal ones, no longer matches.
bool Win32Dialog::MatchesModel() const {
  if (model_ == nullptr || model_->Controls().size() != controls_.size()) {
    return false;
  }
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    if (model_->Controls()[i].get() != controls_[i].model) {
      return false;
    }
  }
  return true;
}

HWND Win32Dialog::ControlHandle(int id) const {
  auto found = index_of_id_.find(id);
  return found == index_of_id_.end() ? nullptr : controls_[found->second].native;
}

// The pointer leads into controls_, which grows only in BindControls; it is null for an unknown
// id.
Win32Dialog::Bound* Win32Dialog::Find(int id) {
  auto found = index_of_id_.find(id);
  return found == index_of_id_.end() ? nullptr : &controls_[found->second];
}

INT_PTR CALLBACK Win32Dialog::DialogProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    // The creation parameter is the binding itself. It is stored twice: in DWLP_USER for this
    // procedure, and as a window property for FromWindow, which may be handed a window that is not
    // a dialog.
    auto* self = reinterpret_cast<Win32Dialog*>(lparam);
    SetWindowLongPtrW(window, DWLP_USER, lparam);
    self->window_ = window;
    SetPropW(window, kBindingProperty, self);
    self->BindControls();
    // The model chooses the focus.
    return FALSE;
  }
  // Null for messages that come before WM_INITDIALOG, such as WM_SETFONT, and after the destructor
  // has cleared it; the default handling then applies.
  auto* self = reinterpret_cast<Win32Dialog*>(GetWindowLongPtrW(window, DWLP_USER));
  return self == nullptr ? FALSE : self->OnMessage(message, wparam, lparam);
}

void Win32Dialog::BindControls() {
  // The children come in the template's order; ids are not unique (the labels' -1).
  HWND child = GetWindow(window_, GW_CHILD);
  // Controls and windows advance in step, so the template must create exactly one child per
  // control in the model's order. If the windows run out, the remaining controls get a null handle
  // and SyncControl skips them.
  for (const auto& control : model_->Controls()) {
    Bound bound;
    bound.model = control.get();
    bound.native = child;
    if (child != nullptr) {
      child = GetWindow(child, GW_HWNDNEXT);
    }
    // What the template made the control show.
    bound.text = ShowsTitle(control->Kind()) ? control->Text() : std::string();
    // Recording the states the template already set spares the first Sync from sending them again.
    bound.enabled = control->IsEnabled();
    bound.visible = control->IsVisible();
    if (control->Kind() == ControlKind::kListView && bound.native != nullptr) {
      bound.list = std::make_unique<ModelListView>(bound.native,
                                                   static_cast<framework::ListView&>(*control));
    }
    if (control->Kind() == ControlKind::kUpDown) {
      // Marks range and position as not yet shown: a range from 0 to 10 differs from -1 and is
      // sent by the first Sync.
      bound.lower = bound.upper = bound.position = -1;
    }
    // emplace keeps the first entry of a repeated id, so a lookup of -1 finds just the first such
    // control.
    index_of_id_.emplace(control->Id(), controls_.size());
    controls_.push_back(std::move(bound));
  }
}

void Win32Dialog::Sync() {
  if (window_ == nullptr || !MatchesModel()) {
    return;
  }
  // The calls below send notifications straight back into OnMessage; the flag marks the time in
  // which they come from the binding and not from the user.
  syncing_ = true;
  // The controls are brought up to date before the window is shown. The focus comes last, since it
  // needs an active window and an enabled, visible control.
  for (Bound& bound : controls_) {
    SyncControl(bound);
  }
  SyncWindow();
  SyncSystemMenu();
  SyncFocus();
  syncing_ = false;
}

void Win32Dialog::SyncSystemMenu() {
  const auto& items = model_->SystemMenuItems();
  if (items.size() == shown_menu_items_) {
    return;
  }
  // FALSE gives the window's own copy of the system menu, which may be changed; TRUE would reset
  // it.
  HMENU menu = GetSystemMenu(window_, FALSE);
  // The shown count stays as it was, so the next Sync tries again.
  if (menu == nullptr) {
    return;
  }
  // Entries are only ever added; the first one comes after a separator.
  for (std::size_t i = shown_menu_items_; i < items.size(); ++i) {
    if (i == 0) {
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    }
    const std::wstring text = platform::WideText(items[i].second);
    AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(items[i].first), text.c_str());
  }
  shown_menu_items_ = items.size();
}

Win32Dialog* Win32Dialog::FromWindow(HWND window) {
  // A window without the property, such as a control or another program's window, gives null.
  return window != nullptr ? static_cast<Win32Dialog*>(GetPropW(window, kBindingProperty))
                           : nullptr;
}

// Returns true if the key was used up here and false if the message should take its normal way.
// The model, not the system's dialog handling, decides what Enter, Escape and Tab do.
bool Win32Dialog::HandleKey(const MSG& message) {
  if (message.message != WM_KEYDOWN || Ignoring()) {
    return false;
  }
  framework::Key key{};
  switch (message.wParam) {
    case VK_RETURN:
      key = framework::Key::kEnter;
      break;
    case VK_ESCAPE:
      key = framework::Key::kEscape;
      break;
    case VK_TAB:
      // A negative key state means the key is down.
      key = GetKeyState(VK_SHIFT) < 0 ? framework::Key::kShiftTab : framework::Key::kTab;
      break;
    default:
      return false;
  }
  // An open combo box list takes Enter and Escape itself (they close it).
  for (HWND at = message.hwnd; at != nullptr && at != window_; at = GetParent(at)) {
    // The key may go to the edit field inside the combo box, hence the walk up through the
    // parents. A longer class name is cut to 15 characters and cannot equal the one looked for.
    wchar_t class_name[16] = {};
    GetClassNameW(at, class_name, 16);
    if (std::wstring_view(class_name) == L"ComboBox" &&
        SendMessageW(at, CB_GETDROPPEDSTATE, 0, 0) != 0 && key != framework::Key::kTab &&
        key != framework::Key::kShiftTab) {
      return false;
    }
  }
  const int focus = model_->FocusedId();
  // Enter in a multi-line field is left to the control, which starts a new line with it.
  if (focus != 0 && key == framework::Key::kEnter &&
      model_->ControlAt(focus).HasStyle(framework::kStyleMultiline)) {
    return false;
  }
  // With no focus in the model there is no control to press the key on: Escape and Enter raise the
  // dialog's commands, while Tab and Shift+Tab both go to the first control in tab order.
  if (focus == 0) {
    if (key == framework::Key::kEscape) {
      Act([this] { model_->RaiseCommand(framework::kIdCancel); });
      return true;
    }
    if (key == framework::Key::kEnter) {
      Act([this] { model_->RaiseCommand(framework::kIdOk); });
      return true;
    }
    const std::vector<int> order = model_->TabOrder();
    if (!order.empty()) {
      Act([this, id = order.front()] { model_->SetFocus(id); });
    }
    return true;
  }
  // The native focus is shown again from the model's after the key.
  shown_focus_ = -1;
  Act([this, focus, key] { model_->PressKey(focus, key); });
  return true;
}

void Win32Dialog::SyncFocus() {
  // Each early return leaves shown_focus_ alone, so a focus that could not be set in an inactive
  // window is tried again by a later Sync.
  const int focus = model_->FocusedId();
  HWND native = focus != 0 ? ControlHandle(focus) : nullptr;
  // Only the active window's focus is set: setting it in another would activate that one.
  if (focus == shown_focus_ || native == nullptr || GetActiveWindow() != window_) {
    return;
  }
  shown_focus_ = focus;
  HWND current = GetFocus();
  // The focus may be in a child of the control, as with the edit field of a combo box; that counts
  // as being there already.
  if (current != native && !IsChild(native, current)) {
    ::SetFocus(native);
  }
  if (model_->ControlAt(focus).Kind() == ControlKind::kEdit) {
    const auto [start, end] = model_->ControlAt(focus).Selection();
    SendMessageW(native, EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end));
  }
}

void Win32Dialog::SyncWindow() {
  if (model_->Title() != shown_title_) {
    shown_title_ = model_->Title();
    SetText(window_, shown_title_);
  }
  if (model_->IsWindowEnabled() != shown_enabled_) {
    shown_enabled_ = model_->IsWindowEnabled();
    EnableWindow(window_, shown_enabled_ ? TRUE : FALSE);
  }
  // Both states go into one ShowWindow call, in which hidden wins: a minimised but invisible model
  // gives SW_HIDE, and SW_MINIMIZE follows once it becomes visible.
  if (model_->IsVisible() != shown_visible_ || model_->IsMinimized() != shown_minimized_) {
    shown_visible_ = model_->IsVisible();
    shown_minimized_ = model_->IsMinimized();
    ShowWindow(window_, !shown_visible_ ? SW_HIDE : (shown_minimized_ ? SW_MINIMIZE : SW_SHOW));
  }
  if (model_->AcceptsFiles() != shown_accepts_files_) {
    shown_accepts_files_ = model_->AcceptsFiles();
    DragAcceptFiles(window_, shown_accepts_files_ ? TRUE : FALSE);
  }
}

// Sends one control's differences. The cached value is updated before the native call, because the
// call may send a notification back before it returns.
void Win32Dialog::SyncControl(Bound& bound) {
  framework::Control& control = *bound.model;
  HWND native = bound.native;
  if (native == nullptr) {
    return;
  }
  if (control.IsEnabled() != bound.enabled) {
    bound.enabled = control.IsEnabled();
    EnableWindow(native, bound.enabled ? TRUE : FALSE);
  }
  if (control.IsVisible() != bound.visible) {
    bound.visible = control.IsVisible();
    // SW_SHOWNA shows the control without activating it.
    ShowWindow(native, bound.visible ? SW_SHOWNA : SW_HIDE);
  }
  const ControlKind kind = control.Kind();
  // An edit field sends EN_CHANGE from within SetText. OnCommand then finds the field's text equal
  // to bound.text and does not take it for typing.
  if (ShowsTitle(kind) && control.Text() != bound.text) {
    bound.text = control.Text();
    SetText(native, bound.text);
  }
  switch (kind) {
    case ControlKind::kCheckBox:
    case ControlKind::kRadioButton: {
      const bool checked = static_cast<framework::Button&>(control).IsChecked();
      if (checked != bound.checked) {
        bound.checked = checked;
        Button_SetCheck(native, checked ? BST_CHECKED : BST_UNCHECKED);
      }
      break;
    }
    case ControlKind::kComboBox: {
      auto& combo = static_cast<framework::ComboBox&>(control);
      // Order matters: items, then selection, then text, as each step can overwrite what the next
      // one shows.
      if (combo.Items() != bound.items) {
        bound.items = combo.Items();
        SendMessageW(native, CB_RESETCONTENT, 0, 0);
        for (const std::string& item : bound.items) {
          const std::wstring wide = platform::WideText(item);
          SendMessageW(native, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str()));
        }
        // Resetting the content also dropped the native selection and text. If the model still has
        // item 2 chosen, the cached -1 makes the next step select it again.
        bound.selection = -1;
        bound.text.clear();
      }
      if (combo.CurSel() != bound.selection) {
        bound.selection = combo.CurSel();
        // This also changes the combo box's own text: to the item's, or to nothing for -1.
        // bound.text follows, so that the text is sent only if the model's differs from it.
        SendMessageW(native, CB_SETCURSEL, static_cast<WPARAM>(bound.selection), 0);
        bound.text = bound.selection >= 0 ? combo.ItemText(bound.selection) : std::string();
      }
      // The edit field of a combo box shows the model's text, typed or chosen.
      if (!combo.IsDropDownList() && combo.Text() != bound.text) {
        bound.text = combo.Text();
        SetText(native, bound.text);
      }
      break;
    }
    case ControlKind::kListView:
      if (bound.list) {
        bound.list->Sync();
      }
      break;
    case ControlKind::kPicture: {
      auto& picture = static_cast<framework::Picture&>(control);
      // The picture is drawn by its owner: invalidating it brings WM_DRAWITEM, and DrawPicture
      // reads the model again.
      if (picture.Colour() != bound.colour || picture.Image() != bound.image ||
          picture.Text() != bound.text) {
        bound.colour = picture.Colour();
        bound.image = picture.Image();
        bound.text = picture.Text();
        InvalidateRect(native, nullptr, TRUE);
      }
      break;
    }
    case ControlKind::kUpDown: {
      auto& up_down = static_cast<framework::UpDown&>(control);
      // The range goes first, because the control clips a position to the range it has: moving
      // from 0..10 to 0..100 with position 50 would otherwise stop at 10.
      if (up_down.Lower() != bound.lower || up_down.Upper() != bound.upper) {
        bound.lower = up_down.Lower();
        bound.upper = up_down.Upper();
        SendMessageW(native, UDM_SETRANGE32, static_cast<WPARAM>(bound.lower),
                     static_cast<LPARAM>(bound.upper));
      }
      if (up_down.Position() != bound.position) {
        bound.position = up_down.Position();
        SendMessageW(native, UDM_SETPOS32, 0, static_cast<LPARAM>(bound.position));
      }
      break;
    }
    default:
      break;
  }
}

// The common path for user input. The action runs at once, so lambdas may capture locals by
// reference, and the native side is up to date before after_action_ is called.
void Win32Dialog::Act(const std::function<void()>& action) {
  action();
  Sync();
  if (after_action_) {
    after_action_();
  }
}

INT_PTR Win32Dialog::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND:
      if (!Ignoring()) {
        OnCommand(LOWORD(wparam), HIWORD(wparam));
      }
      return TRUE;
    case WM_NOTIFY: {
      const LRESULT result = OnNotify(*reinterpret_cast<const NMHDR*>(lparam));
      // A dialog procedure's TRUE says only that the message was handled; the notification's real
      // result travels through DWLP_MSGRESULT. OnNotify runs even during a sync, since a list asks
      // for its texts then too.
      SetWindowLongPtrW(window_, DWLP_MSGRESULT, result);
      return TRUE;
    }
    case WM_SYSCOMMAND: {
      // The system uses the low four bits of the command itself, so they are masked off: 0xf063
      // becomes 0xf060.
      const int command = static_cast<int>(wparam & 0xfff0u);
      // The two branches yield a temporary, which the const reference keeps alive to the end of
      // the block.
      const auto& extra = model_ != nullptr ? model_->SystemMenuItems()
                                            : std::vector<std::pair<int, std::string>>();
      bool is_extra = false;
      for (const auto& item : extra) {
        // Added entries are compared with the whole wparam: after masking, ids 0x11 and 0x12 would
        // both be 0x10.
        is_extra = is_extra || item.first == static_cast<int>(wparam);
      }
      if (is_extra) {
        if (!Ignoring()) {
          const int item = static_cast<int>(wparam);
          Act([this, item] { model_->SystemCommand(item); });
        }
        return TRUE;
      }
      if (command == framework::kSysCommandClose || command == framework::kSysCommandMinimize ||
          command == framework::kSysCommandRestore) {
        if (!Ignoring()) {
          Act([this, command] { model_->SystemCommand(command); });
        }
        // TRUE stops the system from acting by itself: the window is minimised or restored when
        // the model changes and SyncWindow shows it. Other commands, such as moving, keep their
        // default handling.
        return TRUE;
      }
      return FALSE;
    }
    case kSelectionSyncMessage:
      // Cleared before the selection is read, so that a change during the handling can post again.
      selection_sync_posted_ = false;
      OnListSelection(static_cast<int>(wparam));
      return TRUE;
    case WM_DRAWITEM:
      DrawPicture(*reinterpret_cast<const DRAWITEMSTRUCT*>(lparam));
      return TRUE;
    case WM_DROPFILES:
      OnDropFiles(reinterpret_cast<HDROP>(wparam));
      return TRUE;
    case WM_ACTIVATE:
      // The model's focus is shown once the window is active.
      if (LOWORD(wparam) != WA_INACTIVE) {
        // -1 differs from the model's focus id, so the next Sync sets the native focus again.
        shown_focus_ = -1;
      }
      return FALSE;
    case WM_CLOSE:
      // Closing goes through the system command, which the model may refuse.
      return TRUE;
    default:
      return FALSE;
  }
}

void Win32Dialog::OnCommand(int id, int code) {
  Bound* bound = Find(id);
  if (bound == nullptr) {
    // Enter and Escape without a button of that id: the dialog's own commands.
    if ((id == framework::kIdOk || id == framework::kIdCancel) && code == BN_CLICKED) {
      Act([this, id] { model_->RaiseCommand(id); });
    }
    return;
  }
  if (code == BN_SETFOCUS || code == EN_SETFOCUS || code == CBN_SETFOCUS) {
    // The codes share their values across the kinds; each is read for its own kind only.
    const ControlKind kind = bound->model->Kind();
    // For example, 6 is BN_SETFOCUS for a button but CBN_EDITUPDATE for a combo box.
    const bool is_button = kind == ControlKind::kButton || kind == ControlKind::kCheckBox ||
                           kind == ControlKind::kRadioButton;
    if ((is_button && code == BN_SETFOCUS) || (kind == ControlKind::kEdit && code == EN_SETFOCUS) ||
        (kind == ControlKind::kComboBox && code == CBN_SETFOCUS)) {
      OnSetFocus(id);
      return;
    }
  }
  switch (bound->model->Kind()) {
    case ControlKind::kButton:
    case ControlKind::kCheckBox:
    case ControlKind::kRadioButton:
      if (code == BN_CLICKED) {
        // Clicking a button brings its focus notification before BN_CLICKED, so OnSetFocus has
        // already noted here whether the model refused the move.
        if (refused_focus_ == id) {
          // The model kept the focus in the field being left: the click did not happen.
          refused_focus_ = 0;
          Sync();
          return;
        }
        Act([this, id] { model_->Click(id); });
      }
      break;
    case ControlKind::kEdit:
      if (code == EN_CHANGE) {
        std::string typed = WindowText(bound->native);
        // Equal text means the change came from SetText, not from typing.
        if (typed != bound->text) {
          // The field already shows the typed text. With it cached, the Sync in Act writes to the
          // field only if the model altered the text, and the caret otherwise stays put.
          bound->text = typed;
          Act([this, id, typed] { model_->TypeText(id, typed); });
        }
      }
      break;
    case ControlKind::kComboBox:
      if (code == CBN_SELCHANGE) {
        // The index is read rather than the text, because the edit field still holds the old text
        // at this point. bound->selection is left alone: Sync updates it together with the cached
        // text.
        const int index = static_cast<int>(SendMessageW(bound->native, CB_GETCURSEL, 0, 0));
        if (index >= 0) {
          Act([this, id, index] { model_->ChooseItem(id, index); });
        }
      } else if (code == CBN_EDITCHANGE) {
        std::string typed = WindowText(bound->native);
        bound->text = typed;
        Act([this, id, typed] { model_->TypeText(id, typed); });
      }
      break;
    default:
      break;
  }
}

void Win32Dialog::SetIcon(HICON icon) {
  if (window_ != nullptr) {
    // The window does not take ownership, so the caller must keep the icon alive while the window
    // uses it.
    SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
  }
}

void Win32Dialog::DrawPicture(const DRAWITEMSTRUCT& item) {
  Bound* bound = Find(static_cast<int>(item.CtlID));
  // MatchesModel is asked before the model pointer is followed, since painting can happen at any
  // time.
  if (bound == nullptr || !MatchesModel() || bound->model->Kind() != ControlKind::kPicture) {
    return;
  }
  const auto& picture = static_cast<const framework::Picture&>(*bound->model);
  // The image a picture names by text (the splash's, the About box's icon), else by id.
  const std::string_view name = !picture.Text().empty() ? std::string_view(picture.Text())
                                                        : resources::ImageNameOfId(picture.Image());
  const std::optional<XpmImage> image = name.empty() ? std::nullopt : ResourceImage(name);
  if (!image && picture.HasStyle(framework::kStyleBorder)) {
    // A framed picture without an image is a swatch of its colour (the face colour).
    const std::uint32_t colour = picture.Colour();
    // Red is in the lowest byte: 0x0000ff gives RGB(255, 0, 0).
    HBRUSH brush =
        CreateSolidBrush(RGB(colour & 0xff, (colour >> 8) & 0xff, (colour >> 16) & 0xff));
    FillRect(item.hDC, &item.rcItem, brush);
    DeleteObject(brush);
    return;
  }
  // The face colour fills what the image leaves free, or the whole picture if there is none. The
  // brush belongs to the system and is not deleted.
  FillRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_BTNFACE));
  if (image) {
    DrawImage(item.hDC, item.rcItem, *image);
  }
}

void Win32Dialog::OnListSelection(int id) {
  Bound* bound = Find(id);
  // The state is checked again, as it may have changed between posting the message and handling
  // it.
  if (Ignoring() || bound == nullptr || !bound->list) {
    return;
  }
  const std::vector<int> rows = bound->list->NativeSelection();
  // The rows are read now and not when the message was posted, so a series of changes reaches the
  // model as its outcome; one that ended where it began reaches it not at all.
  if (rows != static_cast<framework::ListView&>(*bound->model).SelectedRows()) {
    Act([this, id, rows] { model_->SelectRows(id, rows); });
  }
}

void Win32Dialog::OnSetFocus(int id) {
  if (Ignoring() || model_->FocusedId() == id) {
    return;
  }
  // A refusal is remembered by id for the BN_CLICKED that may follow; an accepted move clears it.
  Act([this, id] { refused_focus_ = model_->SetFocus(id) ? 0 : id; });
}

void Win32Dialog::OnDropFiles(HDROP drop) {
  std::vector<std::string> paths;
  // The index 0xffffffff asks for the number of files.
  const UINT count = DragQueryFileW(drop, 0xffffffffu, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    // The length excludes the terminator, which the next call needs room for.
    const UINT length = DragQueryFileW(drop, i, nullptr, 0);
    std::wstring path(static_cast<std::size_t>(length) + 1, L'\0');
    const UINT got = DragQueryFileW(drop, i, path.data(), length + 1);
    path.resize(got);
    if (!path.empty()) {
      paths.push_back(platform::NarrowText(path));
    }
  }
  // The drop handle is released on every path, also when the paths are then ignored.
  DragFinish(drop);
  if (!Ignoring() && !paths.empty()) {
    Act([this, &paths] { model_->DropFiles(paths); });
  }
}

LRESULT Win32Dialog::OnNotify(const NMHDR& header) {
  Bound* bound = Find(static_cast<int>(header.idFrom));
  if (bound == nullptr) {
    return 0;
  }
  const int id = static_cast<int>(header.idFrom);
  if (bound->list) {
    switch (header.code) {
      case LVN_GETDISPINFOW:
        // Painting asks even while the binding syncs.
        if (MatchesModel()) {
          bound->list->FillDisplayInfo(
              *reinterpret_cast<NMLVDISPINFOW*>(const_cast<NMHDR*>(&header)));
        }
        return 0;
      case NM_SETFOCUS:
        OnSetFocus(id);
        return 0;
      case NM_CLICK: {
        if (Ignoring()) {
          return 0;
        }
        const auto& click = reinterpret_cast<const NMITEMACTIVATE&>(header);
        // A click outside the check boxes gives -1 and changes nothing here; the selection has its
        // own notification.
        const int row = bound->list->CheckBoxRowAt(click.ptAction);
        if (row >= 0) {
          auto& list = static_cast<framework::ListView&>(*bound->model);
          // The control stores no check state, so the new one is derived from the model's; the
          // repaint after Act shows it.
          const bool checked = !list.IsChecked(row);
          Act([this, id, row, checked] { model_->SetRowCheck(id, row, checked); });
        }
        return 0;
      }
      case LVN_ITEMCHANGED:
      case LVN_ODSTATECHANGED:
        // A click gives a deselection and a selection: the model hears of the outcome once.
        if (!Ignoring() && !selection_sync_posted_) {
          // While one message is waiting, further changes post nothing.
          selection_sync_posted_ = true;
          PostMessageW(window_, kSelectionSyncMessage, static_cast<WPARAM>(id), 0);
        }
        return 0;
      case LVN_COLUMNCLICK: {
        if (!Ignoring()) {
          // This is the model's column index, because SyncColumns inserts column i with subitem i.
          const int column = reinterpret_cast<const NMLISTVIEW&>(header).iSubItem;
          Act([this, id, column] { model_->ClickColumnHeader(id, column); });
        }
        return 0;
      }
      default:
        return 0;
    }
  }
  if (bound->model->Kind() == ControlKind::kUpDown && header.code == UDN_DELTAPOS) {
    if (!Ignoring()) {
      const int delta = reinterpret_cast<const NMUPDOWN&>(header).iDelta;
      Act([this, id, delta] { model_->StepUpDown(id, delta); });
    }
    // The position is the model's: the control does not move on its own.
    return TRUE;
  }
  return 0;
}

}  // namespace win32gui
