#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/other_windows.h"

namespace test_support {

// Windows of other programs for tests: a scripted set of windows in a window order (top
// first), changed by the actions as the window system would, with every call recorded.
class FakeOtherWindows final : public platform::OtherWindows {
 public:
  struct Window {
    platform::ProcessId process = 0;
    bool visible = true;
    bool minimized = false;
    bool owned = false;
    bool top_most = false;
  };

  // Adds a window below the windows added before it.
  void AddWindow(platform::WindowHandle handle, Window window);
  // The window system forgets the window (its program closed it).
  void RemoveWindow(platform::WindowHandle handle);
  // The state of a known window; a default one for an unknown handle.
  Window State(platform::WindowHandle handle) const;
  void SetVisible(platform::WindowHandle handle, bool visible);
  // Makes every action fail without effect (a window of a higher-privileged program).
  void FailActions(bool fail) { fail_actions_ = fail; }

  // Every call, in order, as "Name handle[ argument]", e.g. "SetTopMost 7 on".
  const std::vector<std::string>& Calls() const { return calls_; }
  // Only the calls that change a window.
  const std::vector<std::string>& Actions() const { return actions_; }
  // The known windows from the top of the window order down.
  const std::vector<platform::WindowHandle>& Order() const { return order_; }

  bool Exists(platform::WindowHandle window) override;
  bool IsVisible(platform::WindowHandle window) override;
  bool IsMinimized(platform::WindowHandle window) override;
  bool HasOwner(platform::WindowHandle window) override;
  bool Restore(platform::WindowHandle window) override;
  bool SetTopMost(platform::WindowHandle window, bool top_most) override;
  bool SendToBottom(platform::WindowHandle window) override;
  bool Minimize(platform::WindowHandle window) override;
  std::vector<platform::WindowHandle> TopLevelWindowsOfProcess(
      platform::ProcessId process) override;

 private:
  void Record(const std::string& call, bool action);
  Window* Find(platform::WindowHandle handle);

  std::map<platform::WindowHandle, Window> windows_;
  std::vector<platform::WindowHandle> order_;
  std::vector<std::string> calls_;
  std::vector<std::string> actions_;
  bool fail_actions_ = false;
};

}  // namespace test_support
