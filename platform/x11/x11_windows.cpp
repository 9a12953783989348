#include "platform/x11/x11_windows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>

#include "platform/x11/process_lineage.h"
#include "platform/x11/x11_error_trap.h"

namespace platform {
namespace {

// _NET_WM_STATE actions and the source of a request: 2 is a pager, which the window manager
// obeys without second-guessing focus.
constexpr long kStateRemove = 0;
constexpr long kStateAdd = 1;
constexpr long kSourcePager = 2;
constexpr long kIconicState = 3;
// Requests to restack above or below every sibling.
constexpr long kStackAbove = 0;
constexpr long kStackBelow = 1;

Window ToWindow(WindowHandle handle) {
  return static_cast<Window>(handle);
}

}  // namespace

std::unique_ptr<X11Windows> X11Windows::Open() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    return nullptr;
  }
  return std::make_unique<X11Windows>(display);
}

X11Windows::X11Windows(_XDisplay* display) : display_(display), root_(DefaultRootWindow(display)) {}

X11Windows::~X11Windows() {
  XCloseDisplay(display_);
}

X11Windows::XId X11Windows::Intern(const char* name) {
  return XInternAtom(display_, name, False);
}

std::optional<std::vector<unsigned long>> X11Windows::CardinalItems(XId window, XId property,
                                                                    XId type) {
  X11ErrorTrap trap(display_);
  Atom actual_type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  // A long list is read whole: the length is in 32-bit units.
  const int status = XGetWindowProperty(display_, window, property, 0, 1L << 16, False, type,
                                        &actual_type, &format, &count, &remaining, &data);
  std::optional<std::vector<unsigned long>> items;
  if (trap.Succeeded() && status == Success && data != nullptr && format == 32) {
    // Xlib hands 32-bit items as longs.
    const auto* values = reinterpret_cast<const unsigned long*>(data);
    items.emplace(values, values + count);
  }
  if (data != nullptr) {
    XFree(data);
  }
  return items;
}

bool X11Windows::HasNetState(XId window, XId state) {
  const auto states = CardinalItems(window, Intern("_NET_WM_STATE"), XA_ATOM);
  return states && std::find(states->begin(), states->end(), state) != states->end();
}

std::optional<long> X11Windows::WmState(XId window) {
  const Atom wm_state = Intern("WM_STATE");
  const auto items = CardinalItems(window, wm_state, wm_state);
  if (!items || items->empty()) {
    return std::nullopt;
  }
  return static_cast<long>(items->front());
}

bool X11Windows::ManagerSupports(XId hint) {
  const auto supported = CardinalItems(root_, Intern("_NET_SUPPORTED"), XA_ATOM);
  return supported && std::find(supported->begin(), supported->end(), hint) != supported->end();
}

void X11Windows::SendToRoot(XId window, XId message, long l0, long l1, long l2, long l3) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = message;
  event.xclient.format = 32;
  event.xclient.data.l[0] = l0;
  event.xclient.data.l[1] = l1;
  event.xclient.data.l[2] = l2;
  event.xclient.data.l[3] = l3;
  XSendEvent(display_, root_, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

bool X11Windows::Known(WindowHandle window, int* map_state) {
  if (window == kNoWindow) {
    return false;
  }
  X11ErrorTrap trap(display_);
  XWindowAttributes attributes{};
  const Status status = XGetWindowAttributes(display_, ToWindow(window), &attributes);
  if (!trap.Succeeded() || status == 0) {
    return false;
  }
  if (map_state != nullptr) {
    *map_state = attributes.map_state;
  }
  return true;
}

bool X11Windows::Exists(WindowHandle window) {
  return Known(window);
}

bool X11Windows::IsVisible(WindowHandle window) {
  int map_state = IsUnmapped;
  if (!Known(window, &map_state)) {
    return false;
  }
  if (map_state != IsUnmapped) {
    return true;
  }
  // An iconified window is unmapped but still one the user can bring back.
  return WmState(ToWindow(window)) == kIconicState;
}

bool X11Windows::IsMinimized(WindowHandle window) {
  if (!Known(window)) {
    return false;
  }
  return WmState(ToWindow(window)) == kIconicState ||
         HasNetState(ToWindow(window), Intern("_NET_WM_STATE_HIDDEN"));
}

bool X11Windows::HasOwner(WindowHandle window) {
  if (window == kNoWindow) {
    return false;
  }
  X11ErrorTrap trap(display_);
  Window owner = None;
  const Status status = XGetTransientForHint(display_, ToWindow(window), &owner);
  return trap.Succeeded() && status != 0 && owner != None;
}

bool X11Windows::Restore(WindowHandle window) {
  if (!Known(window)) {
    return false;
  }
  X11ErrorTrap trap(display_);
  // Mapping an iconic window is the ICCCM's way back to the normal state; activating it is
  // what a restore does on the programs' original system.
  XMapWindow(display_, ToWindow(window));
  const Atom activate = Intern("_NET_ACTIVE_WINDOW");
  if (ManagerSupports(activate)) {
    SendToRoot(ToWindow(window), activate, kSourcePager, CurrentTime, None, 0);
  } else {
    XRaiseWindow(display_, ToWindow(window));
  }
  return trap.Succeeded();
}

bool X11Windows::SetTopMost(WindowHandle window, bool top_most) {
  if (!Known(window)) {
    // The server may give its id to a window yet to come.
    top_most_asked_.erase(window);
    return false;
  }
  X11ErrorTrap trap(display_);
  const Atom above = Intern("_NET_WM_STATE_ABOVE");
  // Asked into the band by this adapter: the manager may not have done it yet.
  const bool was_top_most =
      top_most_asked_.erase(window) > 0 || HasNetState(ToWindow(window), above);
  if (top_most) {
    top_most_asked_.insert(window);
  }
  if (ManagerSupports(above)) {
    SendToRoot(ToWindow(window), Intern("_NET_WM_STATE"), top_most ? kStateAdd : kStateRemove,
               static_cast<long>(above), 0, kSourcePager);
    // A window that leaves the band stands in front of all windows outside it, as on the
    // original system; a manager puts it back where it stood before instead.
    const Atom restack = Intern("_NET_RESTACK_WINDOW");
    if (!top_most && was_top_most && ManagerSupports(restack)) {
      SendToRoot(ToWindow(window), restack, kSourcePager, None, kStackAbove, 0);
    }
  } else if (top_most) {
    // Without a window manager there is no band: the top of the order is the nearest.
    XRaiseWindow(display_, ToWindow(window));
  }
  return trap.Succeeded();
}

bool X11Windows::SendToBottom(WindowHandle window) {
  if (!Known(window)) {
    return false;
  }
  X11ErrorTrap trap(display_);
  const Atom restack = Intern("_NET_RESTACK_WINDOW");
  if (ManagerSupports(restack)) {
    SendToRoot(ToWindow(window), restack, kSourcePager, None, kStackBelow, 0);
  } else {
    XLowerWindow(display_, ToWindow(window));
  }
  return trap.Succeeded();
}

bool X11Windows::Minimize(WindowHandle window) {
  if (!Known(window)) {
    return false;
  }
  X11ErrorTrap trap(display_);
  const Status sent = XIconifyWindow(display_, ToWindow(window), DefaultScreen(display_));
  return trap.Succeeded() && sent != 0;
}

bool X11Windows::IsTopMost(WindowHandle window) {
  return window != kNoWindow && HasNetState(ToWindow(window), Intern("_NET_WM_STATE_ABOVE"));
}

std::vector<unsigned long> X11Windows::StackingTopFirst() {
  std::vector<unsigned long> windows;
  if (const auto stacking = CardinalItems(root_, Intern("_NET_CLIENT_LIST_STACKING"), XA_WINDOW)) {
    windows.assign(stacking->begin(), stacking->end());
  } else {
    // No window manager: the root's children are the top-level windows.
    X11ErrorTrap trap(display_);
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display_, root_, &root, &parent, &children, &count) != 0 &&
        children != nullptr) {
      windows.assign(children, children + count);
    }
    if (children != nullptr) {
      XFree(children);
    }
  }
  // Both lists run from the bottom up.
  std::reverse(windows.begin(), windows.end());
  return windows;
}

std::vector<WindowHandle> X11Windows::TopLevelWindowsOfProcess(ProcessId process) {
  std::vector<WindowHandle> found;
  if (process == 0) {
    return found;
  }
  const Atom pid_atom = Intern("_NET_WM_PID");
  for (const XId window : StackingTopFirst()) {
    const auto pid = CardinalItems(window, pid_atom, XA_CARDINAL);
    if (pid && !pid->empty() && IsSameOrDescendant(static_cast<ProcessId>(pid->front()), process)) {
      found.push_back(static_cast<WindowHandle>(window));
    }
  }
  return found;
}

}  // namespace platform
