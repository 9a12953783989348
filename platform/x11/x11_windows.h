#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/other_windows.h"

// Xlib's own names stay out of this header: its macros (None, Bool, Status) clash with other
// libraries' names.
struct _XDisplay;

namespace platform {

// Other programs' windows on an X server, through the window manager's extended hints: a
// handle is the X id of a program's top-level (client) window. A minimised window is still
// "visible" (it is in the window list and comes back on Restore), as on the programs' original
// system; a withdrawn (hidden) window is not. Requests on a window that has gone fail quietly.
// Without a window manager the stacking falls back to the root's children and the actions
// to plain map, raise and lower requests.
class X11Windows final : public OtherWindows {
 public:
  // The adapter on the display named by DISPLAY, or nothing when no display can be opened.
  static std::unique_ptr<X11Windows> Open();
  // The adapter on a display it then owns.
  explicit X11Windows(_XDisplay* display);
  ~X11Windows() override;
  X11Windows(const X11Windows&) = delete;
  X11Windows& operator=(const X11Windows&) = delete;

  bool Exists(WindowHandle window) override;
  bool IsVisible(WindowHandle window) override;
  bool IsMinimized(WindowHandle window) override;
  bool HasOwner(WindowHandle window) override;
  bool Restore(WindowHandle window) override;
  bool SetTopMost(WindowHandle window, bool top_most) override;
  bool SendToBottom(WindowHandle window) override;
  bool Minimize(WindowHandle window) override;
  std::vector<WindowHandle> TopLevelWindowsOfProcess(ProcessId process) override;

  // Whether the window is in the top-most band (for checks and tests).
  bool IsTopMost(WindowHandle window);
  // Every client window, from the top of the window order down.
  std::vector<unsigned long> StackingTopFirst();

 private:
  // X ids (windows, atoms) are unsigned longs in Xlib.
  using XId = unsigned long;

  XId Intern(const char* name);
  // The 32-bit items of a property, or nothing when the window or the property is not there.
  std::optional<std::vector<unsigned long>> CardinalItems(XId window, XId property, XId type);
  bool HasNetState(XId window, XId state);
  // ICCCM's WM_STATE: 0 withdrawn, 1 normal, 3 iconic; nothing when not set.
  std::optional<long> WmState(XId window);
  bool ManagerSupports(XId hint);
  void SendToRoot(XId window, XId message, long l0, long l1, long l2, long l3);
  // Whether the server knows the window; with its map state.
  bool Known(WindowHandle window, int* map_state = nullptr);

  _XDisplay* display_;
  XId root_;
  // Windows this adapter asked into the top-most band and has not taken out again.
  std::set<WindowHandle> top_most_asked_;
};

}  // namespace platform
