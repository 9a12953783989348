// A stand-in for the desktop's viewer of the run log, put on the programs' search path under
// the launcher's name. The first one opens a plain window titled after the file it was given
// and keeps running; a later one hands its file to the running one and ends without a window,
// as a viewer that keeps one instance does. The running one writes what happened to it, one
// line each, to the file named by TF_FAKE_VIEWER_LOG:
//   "open <path>"  a file was given to it (its own or a handed one);
//   "minimise"     someone asked the window manager to minimise its window (ICCCM request);
//   "active"       the window manager made its window the active one.
// Its window asks not to be focused when it is mapped (a user time of 0), so that any focus it
// gets was given to it by someone else.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr const char* kSelection = "TF_FAKE_LOG_VIEWER";
constexpr const char* kFileProperty = "TF_FAKE_LOG_VIEWER_FILE";

void Log(const std::string& line) {
  const char* path = std::getenv("TF_FAKE_VIEWER_LOG");
  if (path == nullptr || *path == '\0') {
    return;
  }
  if (FILE* file = std::fopen(path, "a")) {
    std::fprintf(file, "%s\n", line.c_str());
    std::fclose(file);
  }
}

std::string BaseName(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void SetTitle(Display* display, Window window, const std::string& path, int files) {
  const std::string title = "Test viewer - " + BaseName(path) + " (" + std::to_string(files) + ")";
  XStoreName(display, window, title.c_str());
  XChangeProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False),
                  XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(title.data()),
                  static_cast<int>(title.size()));
}

std::string TextProperty(Display* display, Window window, Atom property) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  XGetWindowProperty(display, window, property, 0, 4096, False, AnyPropertyType, &type, &format,
                     &count, &remaining, &data);
  std::string text;
  if (data != nullptr && format == 8) {
    text.assign(reinterpret_cast<const char*>(data), count);
  }
  if (data != nullptr) {
    XFree(data);
  }
  return text;
}

Window WindowProperty(Display* display, Window window, Atom property) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  XGetWindowProperty(display, window, property, 0, 1, False, XA_WINDOW, &type, &format, &count,
                     &remaining, &data);
  Window value = None;
  if (data != nullptr && format == 32 && count == 1) {
    value = *reinterpret_cast<const unsigned long*>(data);
  }
  if (data != nullptr) {
    XFree(data);
  }
  return value;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: fake_log_viewer FILE\n");
    return 2;
  }
  const std::string path = argv[1];
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "fake_log_viewer: no display\n");
    return 1;
  }
  const Window root = DefaultRootWindow(display);
  const Atom selection = XInternAtom(display, kSelection, False);
  const Atom file_property = XInternAtom(display, kFileProperty, False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);

  // One viewer at a time: a later one hands its file over and ends.
  if (const Window running = XGetSelectionOwner(display, selection); running != None) {
    XChangeProperty(display, running, file_property, utf8, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(path.data()),
                    static_cast<int>(path.size()));
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
  }

  const Window window = XCreateSimpleWindow(display, root, 40, 40, 320, 160, 0, 0,
                                            WhitePixel(display, DefaultScreen(display)));
  int files = 1;
  SetTitle(display, window, path, files);
  const long pid = static_cast<long>(getpid());
  XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
  const long no_focus_on_map = 0;
  XChangeProperty(display, window, XInternAtom(display, "_NET_WM_USER_TIME", False), XA_CARDINAL,
                  32, PropModeReplace, reinterpret_cast<const unsigned char*>(&no_focus_on_map), 1);
  XSelectInput(display, window, PropertyChangeMask);
  // Minimise requests go to the root; the active window is a property of the root.
  XSelectInput(display, root, SubstructureNotifyMask | PropertyChangeMask);
  XSetSelectionOwner(display, selection, window, CurrentTime);
  Log("open " + path);
  XMapWindow(display, window);
  XFlush(display);

  const Atom change_state = XInternAtom(display, "WM_CHANGE_STATE", False);
  const Atom active_window = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
  bool active = false;
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == PropertyNotify && event.xproperty.window == window &&
        event.xproperty.atom == file_property && event.xproperty.state == PropertyNewValue) {
      const std::string handed = TextProperty(display, window, file_property);
      SetTitle(display, window, handed, ++files);
      Log("open " + handed);
    } else if (event.type == PropertyNotify && event.xproperty.window == root &&
               event.xproperty.atom == active_window) {
      const bool now_active = WindowProperty(display, root, active_window) == window;
      if (now_active && !active) {
        Log("active");
      }
      active = now_active;
    } else if (event.type == ClientMessage && event.xclient.window == window &&
               event.xclient.message_type == change_state &&
               event.xclient.data.l[0] == IconicState) {
      Log("minimise");
    }
    XFlush(display);
  }
}
