#include "tests/platform/x11/x11_test_session.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>

extern char** environ;

namespace x11_test {
namespace {

std::string Output(const std::string& command) {
  std::string text;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    return text;
  }
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
    text += buffer;
  }
  pclose(pipe);
  return text;
}

bool ManagerAnnounced(Display* display) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  XGetWindowProperty(display, DefaultRootWindow(display),
                     XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False), 0, 1, False,
                     XA_WINDOW, &type, &format, &count, &remaining, &data);
  const bool announced = data != nullptr && count == 1;
  if (data != nullptr) {
    XFree(data);
  }
  return announced;
}

// Whether the manager lists the window among its clients.
bool Listed(Display* display, Window window) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  XGetWindowProperty(display, DefaultRootWindow(display),
                     XInternAtom(display, "_NET_CLIENT_LIST_STACKING", False), 0, 4096, False,
                     XA_WINDOW, &type, &format, &count, &remaining, &data);
  bool listed = false;
  if (data != nullptr && format == 32) {
    const auto* windows = reinterpret_cast<const unsigned long*>(data);
    for (unsigned long i = 0; i < count; ++i) {
      listed = listed || windows[i] == window;
    }
  }
  if (data != nullptr) {
    XFree(data);
  }
  return listed;
}

// The virtual server resets itself when its last client leaves (at the end of the test before)
// and takes no connection until it is done.
Display* OpenServingDisplay() {
  Display* display = nullptr;
  Eventually([&] { return (display = XOpenDisplay(nullptr)) != nullptr; });
  return display;
}

// The manager of an earlier test may hold the screen's manager selection for a moment after
// its process has ended (the server notices the closed connection later), and its hints stay
// on the root window: a new manager would refuse to start then, and the old hints would pass
// for the new one's (a new window may even get the id of one in the old client list).
bool EarlierManagerGone(Display* display) {
  const std::string name = "WM_S" + std::to_string(DefaultScreen(display));
  const Atom selection = XInternAtom(display, name.c_str(), False);
  if (!Eventually([&] { return XGetSelectionOwner(display, selection) == None; })) {
    return false;
  }
  for (const char* hint : {"_NET_SUPPORTING_WM_CHECK", "_NET_CLIENT_LIST",
                           "_NET_CLIENT_LIST_STACKING", "_NET_ACTIVE_WINDOW"}) {
    XDeleteProperty(display, DefaultRootWindow(display), XInternAtom(display, hint, False));
  }
  XSync(display, False);
  return true;
}

// The manager announces itself before it handles requests, and drops the map requests that
// came in meanwhile: a probe window is mapped again until the manager takes it.
bool ManagerTakesWindows(Display* display) {
  const Window probe =
      XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
  bool taken = false;
  for (int round = 0; round < 20 && !taken; ++round) {
    XUnmapWindow(display, probe);
    XMapWindow(display, probe);
    XSync(display, False);
    taken = Eventually([&] { return Listed(display, probe); }, std::chrono::milliseconds(500));
  }
  XDestroyWindow(display, probe);
  XSync(display, False);
  return taken && Eventually([&] { return !Listed(display, probe); });
}

}  // namespace

bool DisplayThere() {
  const char* display = std::getenv("DISPLAY");
  return display != nullptr && *display != '\0';
}

bool Eventually(const std::function<bool()>& condition, std::chrono::milliseconds bound) {
  const auto end = std::chrono::steady_clock::now() + bound;
  for (;;) {
    if (condition()) {
      return true;
    }
    if (std::chrono::steady_clock::now() >= end) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

WindowManager::WindowManager() : display_(OpenServingDisplay()) {
  if (display_ == nullptr || !EarlierManagerGone(display_)) {
    return;
  }
  char name[] = "openbox";
  char option[] = "--sm-disable";
  char* arguments[] = {name, option, nullptr};
  // Should the manager end at once all the same, it is started again, a few times at most.
  for (int attempt = 0; attempt < 5 && !ready_; ++attempt) {
    if (posix_spawnp(&pid_, name, nullptr, nullptr, arguments, environ) != 0) {
      pid_ = 0;
      return;
    }
    bool ended = false;
    ready_ = Eventually([&] {
               int status = 0;
               ended = waitpid(pid_, &status, WNOHANG) == pid_;
               return ended || ManagerAnnounced(display_);
             }) &&
             !ended;
    if (ended) {
      pid_ = 0;
    }
  }
  ready_ = ready_ && ManagerTakesWindows(display_);
}

WindowManager::~WindowManager() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  if (display_ != nullptr) {
    XCloseDisplay(display_);
  }
}

OwnWindows::OwnWindows() : display_(XOpenDisplay(nullptr)) {}

OwnWindows::~OwnWindows() {
  if (display_ != nullptr) {
    XCloseDisplay(display_);
  }
}

XWindow OwnWindows::Make(const std::string& name, XWindow owner) {
  const Window window = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 10, 10, 200, 100,
                                            0, 0, WhitePixel(display_, DefaultScreen(display_)));
  XStoreName(display_, window, name.c_str());
  const long pid = static_cast<long>(getpid());
  XChangeProperty(display_, window, XInternAtom(display_, "_NET_WM_PID", False), XA_CARDINAL, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
  if (owner != 0) {
    XSetTransientForHint(display_, window, owner);
  }
  XMapWindow(display_, window);
  XSync(display_, False);
  return window;
}

void OwnWindows::Unmap(XWindow window) {
  // The ICCCM's withdrawal: the manager learns of it from a synthetic unmap.
  XWithdrawWindow(display_, window, DefaultScreen(display_));
  XSync(display_, False);
}

void OwnWindows::Destroy(XWindow window) {
  XDestroyWindow(display_, window);
  XSync(display_, False);
}

std::string XpropState(XWindow window) {
  return Output("xprop -id " + std::to_string(window) + " _NET_WM_STATE 2>&1");
}

std::vector<XWindow> XpropStacking() {
  // "_NET_CLIENT_LIST_STACKING(WINDOW): window id # 0x400001, 0x600001"
  const std::string text = Output("xprop -root _NET_CLIENT_LIST_STACKING 2>&1");
  std::vector<XWindow> windows;
  const std::size_t hash = text.find('#');
  if (hash == std::string::npos) {
    return windows;
  }
  std::stringstream items(text.substr(hash + 1));
  std::string item;
  while (std::getline(items, item, ',')) {
    try {
      windows.push_back(static_cast<XWindow>(std::stoul(item, nullptr, 16)));
    } catch (const std::exception&) {
    }
  }
  return windows;
}

XWindow XpropActiveWindow() {
  // "_NET_ACTIVE_WINDOW(WINDOW): window id # 0x400001", or "not found." before any focus.
  const std::string text = Output("xprop -root _NET_ACTIVE_WINDOW 2>&1");
  const std::size_t hash = text.find('#');
  if (hash == std::string::npos) {
    return 0;
  }
  try {
    return static_cast<XWindow>(std::stoul(text.substr(hash + 1), nullptr, 16));
  } catch (const std::exception&) {
    return 0;
  }
}

std::vector<XWindow> WmctrlWindowsOf(pid_t pid) {
  // "0x00400001  0 1234   host name": id, desktop, process id, machine, title.
  std::vector<XWindow> windows;
  std::stringstream lines(Output("wmctrl -lp 2>/dev/null"));
  std::string line;
  while (std::getline(lines, line)) {
    std::stringstream fields(line);
    std::string id;
    std::string desktop;
    long process = 0;
    if (fields >> id >> desktop >> process && process == pid) {
      windows.push_back(static_cast<XWindow>(std::stoul(id, nullptr, 16)));
    }
  }
  return windows;
}

XWindow WmctrlWindowTitled(const std::string& title_start) {
  // The title is what follows the machine name, the fifth field.
  std::stringstream lines(Output("wmctrl -lp 2>/dev/null"));
  std::string line;
  while (std::getline(lines, line)) {
    std::stringstream fields(line);
    std::string id;
    std::string desktop;
    std::string process;
    std::string machine;
    if (!(fields >> id >> desktop >> process >> machine)) {
      continue;
    }
    std::string title;
    std::getline(fields >> std::ws, title);
    if (title.rfind(title_start, 0) == 0) {
      return static_cast<XWindow>(std::stoul(id, nullptr, 16));
    }
  }
  return 0;
}

pid_t WmctrlProcessOf(XWindow window) {
  std::stringstream lines(Output("wmctrl -lp 2>/dev/null"));
  std::string line;
  while (std::getline(lines, line)) {
    std::stringstream fields(line);
    std::string id;
    std::string desktop;
    long process = 0;
    if (fields >> id >> desktop >> process && std::stoul(id, nullptr, 16) == window) {
      return static_cast<pid_t>(process);
    }
  }
  return 0;
}

bool XwininfoViewable(XWindow window) {
  return Output("xwininfo -id " + std::to_string(window) + " 2>&1").find("IsViewable") !=
         std::string::npos;
}

}  // namespace x11_test
