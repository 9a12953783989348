/*
 * Answers the window queries with false or an empty list and the actions with false, ignoring the
 * arguments and keeping no state.
 */
#include "platform/no_windows.h"

namespace platform {

bool NoWindows::Exists(WindowHandle /*window*/) {
  return false;
}
bool NoWindows::IsVisible(WindowHandle /*window*/) {
  return false;
}
bool NoWindows::IsMinimized(WindowHandle /*window*/) {
  return false;
}
bool NoWindows::HasOwner(WindowHandle /*window*/) {
  return false;
}
bool NoWindows::Restore(WindowHandle /*window*/) {
  return false;
}
bool NoWindows::SetTopMost(WindowHandle /*window*/, bool /*top_most*/) {
  return false;
}
bool NoWindows::SendToBottom(WindowHandle /*window*/) {
  return false;
}
bool NoWindows::Minimize(WindowHandle /*window*/) {
  return false;
}

// An empty list lets a caller loop over the result without a special case.
std::vector<WindowHandle> NoWindows::TopLevelWindowsOfProcess(ProcessId /*process*/) {
  return {};
}

}  // namespace platform
