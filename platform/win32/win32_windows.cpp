#include "platform/win32/win32_windows.h"

#include <windows.h>

#include <cstdint>

namespace platform {
namespace {

HWND HwndOf(WindowHandle window) {
  return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window));
}

WindowHandle HandleOf(HWND window) {
  return static_cast<WindowHandle>(reinterpret_cast<std::uintptr_t>(window));
}

// A window the system knows; kNoWindow names none (a null HWND would mean the desktop to some
// calls).
bool Known(WindowHandle window) {
  return window != kNoWindow && IsWindow(HwndOf(window)) != 0;
}

// Places the window in the order without moving, sizing or activating it; a window of another
// thread gets the request posted.
bool PlaceInOrder(WindowHandle window, HWND after) {
  return Known(window) && SetWindowPos(HwndOf(window), after, 0, 0, 0, 0,
                                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE |
                                           SWP_NOOWNERZORDER | SWP_ASYNCWINDOWPOS) != 0;
}

}  // namespace

bool Win32Windows::Exists(WindowHandle window) {
  return Known(window);
}

bool Win32Windows::IsVisible(WindowHandle window) {
  // A minimised window is visible, as the system counts it.
  return Known(window) && IsWindowVisible(HwndOf(window)) != 0;
}

bool Win32Windows::IsMinimized(WindowHandle window) {
  return Known(window) && IsIconic(HwndOf(window)) != 0;
}

bool Win32Windows::HasOwner(WindowHandle window) {
  return Known(window) && GetWindow(HwndOf(window), GW_OWNER) != nullptr;
}

bool Win32Windows::Restore(WindowHandle window) {
  // ShowWindowAsync answers whether the request was posted (for another thread's window) or
  // the window was visible before (for one of this thread): neither is the outcome.
  if (!Known(window))
    return false;
  ShowWindowAsync(HwndOf(window), SW_RESTORE);
  return true;
}

bool Win32Windows::SetTopMost(WindowHandle window, bool top_most) {
  return PlaceInOrder(window, top_most ? HWND_TOPMOST : HWND_NOTOPMOST);
}

bool Win32Windows::SendToBottom(WindowHandle window) {
  return PlaceInOrder(window, HWND_BOTTOM);
}

bool Win32Windows::Minimize(WindowHandle window) {
  // The system menu's request, which the window's program may handle as it would a click.
  return Known(window) && PostMessageW(HwndOf(window), WM_SYSCOMMAND, SC_MINIMIZE, 0) != 0;
}

std::vector<WindowHandle> Win32Windows::TopLevelWindowsOfProcess(ProcessId process) {
  struct Search {
    ProcessId process;
    std::vector<WindowHandle> found;
  } search{process, {}};
  if (process == 0)
    return {};
  // EnumWindows goes from the top of the order down.
  EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        auto& s = *reinterpret_cast<Search*>(data);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == s.process)
          s.found.push_back(HandleOf(window));
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace platform
