#include "frontends/win32/win32_modal_dialogs.h"

#include "framework/dialog.h"
#include "frontends/win32/win32_api.h"
#include "frontends/win32/win32_dialog.h"

namespace win32gui {
namespace {

HWND WindowOf(const framework::Dialog* owner) {
  if (owner == nullptr || owner->NativeWindow() == platform::kNoWindow) {
    return nullptr;
  }
  HWND window = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(owner->NativeWindow()));
  return IsWindow(window) ? window : nullptr;
}

}  // namespace

Win32ModalDialogs::Win32ModalDialogs(
    std::function<const framework::DialogTemplate*(int template_id)> find_template,
    std::function<void()> after_message)
    : find_template_(std::move(find_template)), after_message_(std::move(after_message)) {}

int Win32ModalDialogs::RunModal(framework::Dialog& dialog, const framework::Dialog* owner) {
  const framework::DialogTemplate* definition =
      find_template_ ? find_template_(dialog.TemplateId()) : nullptr;
  const framework::DialogTemplate fallback;
  const framework::DialogTemplate& look = definition != nullptr ? *definition : fallback;
  HWND owner_window = WindowOf(owner);
  if (owner_window != nullptr && !IsWindowVisible(owner_window)) {
    owner_window = nullptr;
  }
  Win32Dialog window(dialog, look.font_name, look.font_size, owner_window, after_message_);
  if (window.Handle() == nullptr) {
    // A dialog that cannot be shown is closed, as its window's close would.
    dialog.SystemCommand(framework::kSysCommandClose);
    return dialog.IsEnded() ? dialog.Result() : framework::kIdCancel;
  }
  const bool owner_was_enabled = owner_window != nullptr && IsWindowEnabled(owner_window);
  if (owner_was_enabled) {
    EnableWindow(owner_window, FALSE);
  }
  bool quit = false;
  WPARAM quit_code = 0;
  while (!dialog.IsEnded()) {
    MSG message{};
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got <= 0) {
      quit = got == 0;
      quit_code = message.wParam;
      dialog.SystemCommand(framework::kSysCommandClose);
      if (!dialog.IsEnded()) {
        dialog.RaiseCommand(framework::kIdCancel);
      }
      break;
    }
    if (window.HandleKey(message)) {
      // The model's key (Enter, Escape, Tab) in the modal dialog.
    } else if (!IsDialogMessageW(window.Handle(), &message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    // Timers and calls of the framework may have changed the dialog.
    window.Sync();
    if (after_message_) {
      after_message_();
    }
  }
  // The owner is enabled again before the dialog goes, so that it gets the activation back.
  if (owner_was_enabled) {
    EnableWindow(owner_window, TRUE);
  }
  if (quit) {
    PostQuitMessage(static_cast<int>(quit_code));
  }
  return dialog.Result();
}

}  // namespace win32gui
