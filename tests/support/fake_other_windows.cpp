/*
 * Plays the windows of other programs for tests: it keeps a state for each handle and answers
 * questions and actions from it. windows_ holds the states and order_ the sequence in which
 * windows are listed; both must hold the same handles. Questions and actions pass through Record
 * before anything is looked up, so a test can check what was asked, including calls that failed.
 */
#include "tests/support/fake_other_windows.h"

#include <algorithm>

namespace test_support {
namespace {

std::string Text(platform::WindowHandle handle) {
  return std::to_string(static_cast<std::uint64_t>(handle));
}

}  // namespace

void FakeOtherWindows::AddWindow(platform::WindowHandle handle, Window window) {
  // Adding a known handle replaces its state but keeps its place in the order.
  if (windows_.count(handle) == 0)
    order_.push_back(handle);
  windows_[handle] = window;
}

void FakeOtherWindows::RemoveWindow(platform::WindowHandle handle) {
  windows_.erase(handle);
  // Taken out of both, because the listing by process looks each handle of order_ up with at(),
  // which throws for a missing one.
  order_.erase(std::remove(order_.begin(), order_.end(), handle), order_.end());
}

FakeOtherWindows::Window FakeOtherWindows::State(platform::WindowHandle handle) const {
  const auto it = windows_.find(handle);
  return it == windows_.end() ? Window{} : it->second;
}

void FakeOtherWindows::SetVisible(platform::WindowHandle handle, bool visible) {
  if (Window* window = Find(handle))
    window->visible = visible;
}

bool FakeOtherWindows::Exists(platform::WindowHandle window) {
  Record("Exists " + Text(window), false);
  return Find(window) != nullptr;
}

bool FakeOtherWindows::IsVisible(platform::WindowHandle window) {
  Record("IsVisible " + Text(window), false);
  const Window* found = Find(window);
  return found != nullptr && found->visible;
}

bool FakeOtherWindows::IsMinimized(platform::WindowHandle window) {
  Record("IsMinimized " + Text(window), false);
  const Window* found = Find(window);
  return found != nullptr && found->minimized;
}

bool FakeOtherWindows::HasOwner(platform::WindowHandle window) {
  Record("HasOwner " + Text(window), false);
  const Window* found = Find(window);
  return found != nullptr && found->owned;
}

bool FakeOtherWindows::Restore(platform::WindowHandle window) {
  Record("Restore " + Text(window), true);
  Window* found = Find(window);
  if (found == nullptr || fail_actions_)
    return false;
  found->minimized = false;
  // Restoring also shows a window that was hidden.
  found->visible = true;
  return true;
}

bool FakeOtherWindows::SetTopMost(platform::WindowHandle window, bool top_most) {
  Record("SetTopMost " + Text(window) + (top_most ? " on" : " off"), true);
  Window* found = Find(window);
  if (found == nullptr || fail_actions_)
    return false;
  found->top_most = top_most;
  return true;
}

bool FakeOtherWindows::SendToBottom(platform::WindowHandle window) {
  Record("SendToBottom " + Text(window), true);
  if (Find(window) == nullptr || fail_actions_)
    return false;
  order_.erase(std::remove(order_.begin(), order_.end(), window), order_.end());
  // The last place is the bottom, so the window is then listed after the others.
  order_.push_back(window);
  return true;
}

bool FakeOtherWindows::Minimize(platform::WindowHandle window) {
  Record("Minimize " + Text(window), true);
  Window* found = Find(window);
  if (found == nullptr || fail_actions_)
    return false;
  // Visibility is left alone: a minimised window can still answer IsVisible with true.
  found->minimized = true;
  return true;
}

std::vector<platform::WindowHandle> FakeOtherWindows::TopLevelWindowsOfProcess(
    platform::ProcessId process) {
  Record("TopLevelWindowsOfProcess " + std::to_string(process), false);
  std::vector<platform::WindowHandle> found;
  for (const platform::WindowHandle handle : order_) {
    // Only the process counts; hidden, minimised and owned windows are listed too.
    if (windows_.at(handle).process == process)
      found.push_back(handle);
  }
  return found;
}

void FakeOtherWindows::Record(const std::string& call, bool action) {
  calls_.push_back(call);
  // Questions go into calls_ alone, actions into both: IsMinimized 5 followed by Restore 5 leaves
  // two calls and one action.
  if (action)
    actions_.push_back(call);
}

FakeOtherWindows::Window* FakeOtherWindows::Find(platform::WindowHandle handle) {
  const auto it = windows_.find(handle);
  return it == windows_.end() ? nullptr : &it->second;
}

}  // namespace test_support
