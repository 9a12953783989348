#pragma once

#include "platform/other_windows.h"

namespace platform {

// Other programs' windows through the window manager of Windows itself: a handle is the HWND.
// Every action is handed over without waiting for the window's program (asynchronous showing
// and placing, a posted minimise request), so that a hung CAD cannot hang the caller.
class Win32Windows final : public OtherWindows {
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
