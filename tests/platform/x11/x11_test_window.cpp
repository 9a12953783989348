// A small X client for the window tests: one top-level window named by the first argument,
// with the process id hint that the window manager's clients carry, and with "--dialog" a
// second window owned by the first. It runs until it is ended by a signal.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

Window MakeWindow(Display* display, const std::string& name) {
  const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 240, 120, 0,
                                            0, WhitePixel(display, DefaultScreen(display)));
  XStoreName(display, window, name.c_str());
  const long pid = static_cast<long>(getpid());
  XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
  return window;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: x11_test_window NAME [--dialog]\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "x11_test_window: no display\n");
    return 1;
  }
  const Window main_window = MakeWindow(display, argv[1]);
  XMapWindow(display, main_window);
  if (argc > 2 && std::strcmp(argv[2], "--dialog") == 0) {
    const Window dialog = MakeWindow(display, std::string(argv[1]) + " dialog");
    XSetTransientForHint(display, dialog, main_window);
    XMapWindow(display, dialog);
  }
  XFlush(display);
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
  }
}
