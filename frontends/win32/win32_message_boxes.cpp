#include "frontends/win32/win32_message_boxes.h"

#include "framework/dialog.h"
#include "frontends/win32/win32_api.h"
#include "platform/win32/win32_text.h"

namespace win32gui {

std::uint32_t MessageBoxFlags(std::uint32_t flags) {
  // The framework's flags are the system's values; anything else a caller set (system-modal,
  // service boxes) is left out, and unknown buttons are the plain OK box.
  std::uint32_t buttons = flags & 0x0fu;
  if (buttons != framework::kMbOkCancel && buttons != framework::kMbYesNo) {
    buttons = framework::kMbOk;
  }
  std::uint32_t icon = flags & 0xf0u;
  if (icon != framework::kMbIconError && icon != framework::kMbIconQuestion &&
      icon != framework::kMbIconWarning && icon != framework::kMbIconInformation) {
    icon = 0;
  }
  return buttons | icon;
}

int Win32MessageBoxes::Show(const std::string& text, const std::string& caption,
                            std::uint32_t flags, const framework::Dialog* owner) {
  HWND owner_window = nullptr;
  if (owner != nullptr && owner->NativeWindow() != platform::kNoWindow) {
    owner_window = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(owner->NativeWindow()));
  }
  ++open_;
  const int answer = MessageBoxW(owner_window, platform::WideText(text).c_str(),
                                 platform::WideText(caption).c_str(), MessageBoxFlags(flags));
  --open_;
  // A box that could not be shown answers as its cancel button would.
  if (answer == 0) {
    const std::uint32_t buttons = MessageBoxFlags(flags) & 0x0fu;
    return buttons == framework::kMbYesNo
               ? framework::kAnswerNo
               : (buttons == framework::kMbOkCancel ? framework::kAnswerCancel
                                                    : framework::kAnswerOk);
  }
  return answer;
}

}  // namespace win32gui
