#pragma once

#include <cstdint>
#include <string>

namespace framework {

class Dialog;

// Flags of a message box, with the platform's values (buttons | icon).
inline constexpr std::uint32_t kMbOk = 0x00;
inline constexpr std::uint32_t kMbOkCancel = 0x01;
inline constexpr std::uint32_t kMbYesNo = 0x04;
inline constexpr std::uint32_t kMbIconError = 0x10;
inline constexpr std::uint32_t kMbIconQuestion = 0x20;
inline constexpr std::uint32_t kMbIconWarning = 0x30;
inline constexpr std::uint32_t kMbIconInformation = 0x40;

// Answers of a message box, with the platform's values.
inline constexpr int kAnswerOk = 1;
inline constexpr int kAnswerCancel = 2;
inline constexpr int kAnswerYes = 6;
inline constexpr int kAnswerNo = 7;

// Modal message boxes. While a box is open the UI thread keeps handling its messages
// (timers fire, incoming calls are handled), as the platform's box does.
class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // Shows the box owned by owner (null: no owner) and returns the answer (kAnswerOk, ...).
  virtual int Show(const std::string& text, const std::string& caption, std::uint32_t flags,
                   const Dialog* owner) = 0;
};

}  // namespace framework
