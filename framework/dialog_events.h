#pragma once

#include <functional>
#include <optional>
#include <string>

namespace framework {

// Keys a user can press in a field of a dialog.
enum class Key { kEnter, kTab, kShiftTab, kEscape };

// Commands of the dialog's own buttons, which Enter and Escape raise.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

// System commands, with the platform's values.
inline constexpr int kSysCommandClose = 0xF060;
inline constexpr int kSysCommandMinimize = 0xF020;
inline constexpr int kSysCommandRestore = 0xF120;

// How a window is shown.
enum class ShowState { kHide, kNormal, kMinimized, kShow };

// What a dialog asks of the window system, for the front end that shows it.
enum class WindowRequest {
  kShowState,     // the show state changed: see IsVisible and IsMinimized
  kBringToFront,  // top-most and at once not top-most again: in front, not moved or sized
  kSendToBottom   // to the bottom of the window order, not activated
};

// Finds the text of a string id for a dialog being created; nothing when there is none.
using StringResolver = std::function<std::optional<std::string>(int)>;

}  // namespace framework
