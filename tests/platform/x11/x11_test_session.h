#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

struct _XDisplay;

namespace x11_test {

// An X window id (Xlib's own names stay out of the tests: its macros clash with GoogleTest's).
using XWindow = unsigned long;

// Whether DISPLAY names a display (the tests run under xvfb-run).
bool DisplayThere();

// Polls a condition of real processes (the window manager, a client) until it holds or the
// bound has passed; whether it held.
bool Eventually(const std::function<bool()>& condition,
                std::chrono::milliseconds bound = std::chrono::seconds(10));

// The window manager (openbox) on the display for the life of the object. It holds a
// connection of its own throughout: the virtual server resets itself whenever its last client
// leaves, which a manager connecting at that moment does not survive.
class WindowManager {
 public:
  WindowManager();
  ~WindowManager();
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;

  // Whether it runs and has announced itself on the root window.
  bool Ready() const { return ready_; }

 private:
  _XDisplay* display_;
  pid_t pid_ = 0;
  bool ready_ = false;
};

// Windows of this process on a connection of their own, destroyed with the object.
class OwnWindows {
 public:
  OwnWindows();
  ~OwnWindows();
  OwnWindows(const OwnWindows&) = delete;
  OwnWindows& operator=(const OwnWindows&) = delete;

  // A mapped top-level window named `name`, owned by `owner` when one is given.
  XWindow Make(const std::string& name, XWindow owner = 0);
  void Unmap(XWindow window);
  void Destroy(XWindow window);

 private:
  _XDisplay* display_;
};

// What the command-line tools of the X server say, independent of the adapter.
// The atoms of a window's _NET_WM_STATE as xprop prints them.
std::string XpropState(XWindow window);
// The client windows from the bottom of the order up, as xprop reads the root's list.
std::vector<XWindow> XpropStacking();
// The window the manager names as the active one, as xprop reads it; 0 when it names none.
XWindow XpropActiveWindow();
// The window ids wmctrl lists for a process id.
std::vector<XWindow> WmctrlWindowsOf(pid_t pid);
// The id of the first window wmctrl lists whose title starts with the text; 0 when none.
XWindow WmctrlWindowTitled(const std::string& title_start);
// The process id wmctrl lists for the window; 0 when it lists no such window.
pid_t WmctrlProcessOf(XWindow window);
// Whether xwininfo says the window is mapped and viewable.
bool XwininfoViewable(XWindow window);

}  // namespace x11_test
