#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "framework/message_boxes.h"

namespace wxgui {

class WindowSet;

// The toolkit's message box for each of the framework's: caption, text, icon and buttons as the
// flags say, owned by the owner's window (the main window when the owner has none).
class WxMessageBoxes final : public framework::MessageBoxes {
 public:
  explicit WxMessageBoxes(WindowSet& windows) : windows_(windows) {}

  int Show(const std::string& text, const std::string& caption, std::uint32_t flags,
           const framework::Dialog* owner) override;
  // How many boxes are up now (one inside another's loop counts twice).
  int OpenBoxes() const { return open_; }

 private:
  WindowSet& windows_;
  int open_ = 0;
};

// The toolkit's style of a box with these flags, and the framework's answer for the button the
// user pressed (a Yes/No box closed without an answer says No).
long MessageBoxStyle(std::uint32_t flags);
int MessageBoxAnswer(int pressed, std::uint32_t flags);

}  // namespace wxgui
