#pragma once

#include "platform/other_windows.h"

namespace platform {

// For a session without a window system (headless runs): it knows no window, so every
// query answers "no" and every action fails without effect.
class NoWindows final : public OtherWindows {
 public:
  bool Exists(WindowHandle window) override;
  bool IsVisible(WindowHandle window) override;
  bool IsMinimized(WindowHandle window) override;
  bool HasOwner(WindowHandle window) override;
  bool Restore(WindowHandle window) override;
  bool SetTopMost(WindowHandle window, bool top_most) override;
  bool SendToBottom(WindowHandle window) override;
  bool Minimize(WindowHandle window) override;
  std::vector<WindowHandle> TopLevelWindowsOfProcess(ProcessId process) override;
};

}  // namespace platform
