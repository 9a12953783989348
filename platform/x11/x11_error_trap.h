#pragma once

#include <X11/Xlib.h>

namespace platform {

// Catches the X errors of one display for the life of the object, so that a request on a
// window that has gone answers "failed" instead of ending the program through Xlib's default
// handler. Errors of other displays (the toolkit's own connection) go to the handler that was
// there before. One trap at a time, on the thread that uses the display.
class X11ErrorTrap {
 public:
  explicit X11ErrorTrap(Display* display);
  ~X11ErrorTrap();
  X11ErrorTrap(const X11ErrorTrap&) = delete;
  X11ErrorTrap& operator=(const X11ErrorTrap&) = delete;

  // Waits for the server to answer every request sent so far; whether none of them failed.
  bool Succeeded();

 private:
  Display* display_;
  XErrorHandler previous_;
};

}  // namespace platform
