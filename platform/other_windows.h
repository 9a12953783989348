#pragma once

#include <cstdint>
#include <vector>

#include "platform/processes.h"

namespace platform {

// A window of another program, as the window system names it (an HWND on Windows); a CAD
// reports its main window as such a number. kNoWindow names none.
enum class WindowHandle : std::uint64_t {};
inline constexpr WindowHandle kNoWindow{};

// What the programs do to windows that are not their own: the CAD's main window and the
// viewer of the run log. Actions never move or size a window and, except Restore, never
// activate it. Every call answers false for a window the system does not know.
class OtherWindows {
 public:
  virtual ~OtherWindows() = default;

  // Whether the window system still knows the window.
  virtual bool Exists(WindowHandle window) = 0;
  virtual bool IsVisible(WindowHandle window) = 0;
  virtual bool IsMinimized(WindowHandle window) = 0;
  // Whether the window has an owner window (a dialog or tool window of another one).
  virtual bool HasOwner(WindowHandle window) = 0;

  // Brings a minimised window back to its normal size.
  virtual bool Restore(WindowHandle window) = 0;
  // Puts the window into the top-most band, or takes it out again: a window taken out stands
  // in front of every window outside the band; one that was not in it stays where it is.
  virtual bool SetTopMost(WindowHandle window, bool top_most) = 0;
  // Puts the window at the bottom of the window order.
  virtual bool SendToBottom(WindowHandle window) = 0;
  // Asks the window to minimise itself, as the system menu would.
  virtual bool Minimize(WindowHandle window) = 0;

  // The top-level windows of the process, from the top of the window order down.
  virtual std::vector<WindowHandle> TopLevelWindowsOfProcess(ProcessId process) = 0;
};

}  // namespace platform
