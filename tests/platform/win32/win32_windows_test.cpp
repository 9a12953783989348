/*
 * Runs Win32Windows against real windows that belong to the test's own thread. TestWindow creates
 * and destroys them, Pump delivers their pending messages after a change, and the results are read
 * back through Win32Windows or straight from the system. Stacking is compared only between the
 * test's own windows, through OrderOf, because other windows of the process may stand among them.
 */
#include "platform/win32/win32_windows.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace platform {
namespace {

// A top-level window of the test's own, destroyed at the end.
class TestWindow {
 public:
  explicit TestWindow(bool show = true, HWND owner = nullptr) {
    // Registered once for the process, at the first window: registering the same class name again
    // would fail.
    static const ATOM window_class = [] {
      WNDCLASSW description{};
      description.lpfnWndProc = DefWindowProcW;
      description.hInstance = GetModuleHandleW(nullptr);
      description.lpszClassName = L"TessaroFormivaWindowsTest";
      return RegisterClassW(&description);
    }();
    // The class is given by its atom, carried in the pointer argument as the system allows. The
    // style does not include WS_VISIBLE, so the window stays hidden until ShowWindow.
    window_ = CreateWindowExW(
        0, reinterpret_cast<LPCWSTR>(static_cast<std::uintptr_t>(window_class)), L"test window",
        WS_OVERLAPPEDWINDOW, 10, 10, 200, 100, owner, nullptr, GetModuleHandleW(nullptr), nullptr);
    // Shown without being activated, so the tests do not take the focus from the window in use.
    if (window_ != nullptr && show)
      ShowWindow(window_, SW_SHOWNOACTIVATE);
  }
  ~TestWindow() { Destroy(); }
  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;

  HWND Get() const { return window_; }
  WindowHandle Handle() const {
    return static_cast<WindowHandle>(reinterpret_cast<std::uintptr_t>(window_));
  }
  void Destroy() {
    if (window_ != nullptr)
      DestroyWindow(window_);
    // Cleared so that the destructor, which calls this again, does not destroy the window twice;
    // Handle() gives 0 from here on.
    window_ = nullptr;
  }

 private:
  HWND window_ = nullptr;
};

// Lets the window procedures handle what was posted to this thread's windows.
void Pump() {
  MSG message;
  // The null window means all windows of this thread. PeekMessageW returns at once when the queue
  // is empty, where GetMessageW would block.
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// Reads the style from the system itself, so SetTopMost is not judged by its own class.
bool IsTopMost(HWND window) {
  return (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

// Where the window stands among this process's windows, from the top.
std::ptrdiff_t OrderOf(Win32Windows& windows, const TestWindow& window) {
  const std::vector<WindowHandle> order = windows.TopLevelWindowsOfProcess(GetCurrentProcessId());
  // 0 is the topmost. A window missing from the list gets the list's size and so counts as below
  // all the others.
  return std::find(order.begin(), order.end(), window.Handle()) - order.begin();
}

TEST(Win32WindowsTest, StatesOfAShownAndAHiddenWindow) {
  Win32Windows windows;
  const TestWindow shown;
  const TestWindow hidden(false);
  ASSERT_NE(shown.Get(), nullptr);
  ASSERT_NE(hidden.Get(), nullptr);
  EXPECT_TRUE(windows.Exists(shown.Handle()));
  EXPECT_TRUE(windows.IsVisible(shown.Handle()));
  EXPECT_FALSE(windows.IsMinimized(shown.Handle()));
  EXPECT_FALSE(windows.HasOwner(shown.Handle()));
  EXPECT_TRUE(windows.Exists(hidden.Handle()));
  EXPECT_FALSE(windows.IsVisible(hidden.Handle()));
}

TEST(Win32WindowsTest, MinimiseAsTheSystemMenuWouldThenRestore) {
  Win32Windows windows;
  const TestWindow window;
  ASSERT_NE(window.Get(), nullptr);
  ASSERT_TRUE(windows.Minimize(window.Handle()));
  // A posted request takes effect only when this thread dispatches it, so the state is checked
  // after the pump.
  Pump();
  EXPECT_TRUE(windows.IsMinimized(window.Handle()));
  // A minimised window still counts as visible.
  EXPECT_TRUE(windows.IsVisible(window.Handle()));
  ASSERT_TRUE(windows.Restore(window.Handle()));
  Pump();
  EXPECT_FALSE(windows.IsMinimized(window.Handle()));
  EXPECT_TRUE(windows.IsVisible(window.Handle()));
}

TEST(Win32WindowsTest, TheTopMostBandOnAndOff) {
  Win32Windows windows;
  const TestWindow window;
  const TestWindow other;
  ASSERT_NE(window.Get(), nullptr);
  ASSERT_TRUE(windows.SetTopMost(window.Handle(), true));
  Pump();
  EXPECT_TRUE(IsTopMost(window.Get()));
  EXPECT_FALSE(IsTopMost(other.Get()));
  ASSERT_TRUE(windows.SetTopMost(window.Handle(), false));
  Pump();
  EXPECT_FALSE(IsTopMost(window.Get()));
  // Taken out of the band, it stands in front of the windows outside it.
  EXPECT_LT(OrderOf(windows, window), OrderOf(windows, other));
}

// Each window is sent down in turn, so the order must change at least once and cannot come merely
// from the order of creation.
TEST(Win32WindowsTest, SendToBottomPutsTheWindowBelowTheOthers) {
  Win32Windows windows;
  const TestWindow first;
  const TestWindow second;
  ASSERT_TRUE(windows.SendToBottom(first.Handle()));
  Pump();
  EXPECT_GT(OrderOf(windows, first), OrderOf(windows, second));
  ASSERT_TRUE(windows.SendToBottom(second.Handle()));
  Pump();
  EXPECT_GT(OrderOf(windows, second), OrderOf(windows, first));
  EXPECT_FALSE(IsTopMost(first.Get()));
}

TEST(Win32WindowsTest, AnOwnedWindowHasAnOwner) {
  Win32Windows windows;
  const TestWindow owner;
  // Declared after its owner and so destroyed before it; Windows destroys owned windows together
  // with their owner.
  const TestWindow owned(true, owner.Get());
  ASSERT_NE(owned.Get(), nullptr);
  EXPECT_TRUE(windows.HasOwner(owned.Handle()));
  EXPECT_FALSE(windows.HasOwner(owner.Handle()));
}

TEST(Win32WindowsTest, TheWindowsOfAProcessFromTheTopDown) {
  Win32Windows windows;
  const TestWindow lower;
  const TestWindow upper;
  // Raises the window explicitly, so the expected order does not hang on how windows shown without
  // activation are stacked. The zeros are ignored because of the NOMOVE and NOSIZE flags.
  SetWindowPos(upper.Get(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  const std::vector<WindowHandle> found = windows.TopLevelWindowsOfProcess(GetCurrentProcessId());
  const auto upper_at = std::find(found.begin(), found.end(), upper.Handle());
  const auto lower_at = std::find(found.begin(), found.end(), lower.Handle());
  ASSERT_NE(upper_at, found.end());
  ASSERT_NE(lower_at, found.end());
  EXPECT_LT(upper_at, lower_at);
  // Process id 0 is the system's idle process, which has no windows.
  EXPECT_TRUE(windows.TopLevelWindowsOfProcess(0).empty());
}

TEST(Win32WindowsTest, AWindowThatHasGoneAnswersFalseToEverything) {
  Win32Windows windows;
  TestWindow window;
  // Taken before Destroy, since afterwards Handle() would no longer give the old value.
  const WindowHandle gone = window.Handle();
  window.Destroy();
  // Covers both a handle that was once valid and the value for no window.
  for (const WindowHandle handle : {gone, kNoWindow}) {
    EXPECT_FALSE(windows.Exists(handle));
    EXPECT_FALSE(windows.IsVisible(handle));
    EXPECT_FALSE(windows.IsMinimized(handle));
    EXPECT_FALSE(windows.HasOwner(handle));
    EXPECT_FALSE(windows.Restore(handle));
    EXPECT_FALSE(windows.SetTopMost(handle, true));
    EXPECT_FALSE(windows.SendToBottom(handle));
    EXPECT_FALSE(windows.Minimize(handle));
  }
}

}  // namespace
}  // namespace platform
