#pragma once

#include <cstdint>
#include <string>

#include "framework/message_boxes.h"

namespace win32gui {

// The framework's message boxes on the system's own (MessageBoxW), owned by the native window
// of the owner dialog when it has one. The box's own loop dispatches the framework loop's
// turns (Win32LoopBridge), so timers and incoming calls go on while it is open.
class Win32MessageBoxes final : public framework::MessageBoxes {
 public:
  int Show(const std::string& text, const std::string& caption, std::uint32_t flags,
           const framework::Dialog* owner) override;
  // Boxes open now (a box may open inside another's loop).
  int OpenBoxes() const { return open_; }

 private:
  int open_ = 0;
};

// The flags the system's box gets: the buttons and icon the framework knows, nothing else.
std::uint32_t MessageBoxFlags(std::uint32_t flags);

}  // namespace win32gui
