#include "platform/x11/x11_error_trap.h"

namespace platform {
namespace {

// Xlib's handler is one function for the process: the trap in force and what it caught.
Display* trapped_display = nullptr;
XErrorHandler handler_before = nullptr;
bool error_seen = false;

int OnError(Display* display, XErrorEvent* event) {
  if (display == trapped_display) {
    error_seen = true;
    return 0;
  }
  return handler_before != nullptr ? handler_before(display, event) : 0;
}

}  // namespace

X11ErrorTrap::X11ErrorTrap(Display* display) : display_(display) {
  // Errors of requests sent before the trap belong to nobody here.
  XSync(display_, False);
  previous_ = XSetErrorHandler(OnError);
  handler_before = previous_;
  trapped_display = display_;
  error_seen = false;
}

X11ErrorTrap::~X11ErrorTrap() {
  XSync(display_, False);
  XSetErrorHandler(previous_);
  trapped_display = nullptr;
  handler_before = nullptr;
}

bool X11ErrorTrap::Succeeded() {
  XSync(display_, False);
  return !error_seen;
}

}  // namespace platform
