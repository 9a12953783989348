// The window adapter against a real X server (xvfb-run) with a real window manager (openbox,
// started by the fixture): every answer is checked again with xprop and wmctrl.

#include "platform/x11/x11_windows.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/posix/posix_processes.h"
#include "platform/posix/real_clock.h"
#include "platform/show_state_processes.h"
#include "tests/platform/x11/x11_test_session.h"

namespace platform {
namespace {

using x11_test::Eventually;
using x11_test::XWindow;

WindowHandle Handle(XWindow window) {
  return static_cast<WindowHandle>(window);
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Whether xprop shows (or no longer shows) the state on the window within the bound: the
// manager sets its hints one after another.
bool XpropShows(XWindow window, const std::string& state, bool shown = true) {
  return Eventually([&] { return Contains(x11_test::XpropState(window), state) == shown; });
}

class X11WindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!x11_test::DisplayThere()) {
      GTEST_SKIP() << "no display: these tests run under xvfb-run";
    }
    manager_ = std::make_unique<x11_test::WindowManager>();
    ASSERT_TRUE(manager_->Ready()) << "openbox did not start";
    adapter_ = X11Windows::Open();
    ASSERT_NE(adapter_, nullptr);
    own_ = std::make_unique<x11_test::OwnWindows>();
  }

  // A window of this process, once the window manager lists it and has shown it (it lists a
  // window before it maps it).
  XWindow Managed(const std::string& name, XWindow owner = 0) {
    const XWindow window = own_->Make(name, owner);
    EXPECT_TRUE(Eventually([&] {
      const auto stacking = x11_test::XpropStacking();
      return std::find(stacking.begin(), stacking.end(), window) != stacking.end() &&
             x11_test::XwininfoViewable(window);
    })) << "window "
        << window << " not listed by the window manager: "
        << ::testing::PrintToString(x11_test::XpropStacking());
    return window;
  }

  std::unique_ptr<x11_test::WindowManager> manager_;
  std::unique_ptr<X11Windows> adapter_;
  std::unique_ptr<x11_test::OwnWindows> own_;
};

TEST_F(X11WindowsTest, WindowsOfAProcessFromTheTopDown) {
  const XWindow first = Managed("first");
  const XWindow second = Managed("second");
  const auto self = static_cast<ProcessId>(getpid());
  // The later window is mapped above the earlier one.
  EXPECT_EQ(adapter_->TopLevelWindowsOfProcess(self),
            (std::vector<WindowHandle>{Handle(second), Handle(first)}));
  std::vector<XWindow> listed = x11_test::WmctrlWindowsOf(getpid());
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, (std::vector<XWindow>{std::min(first, second), std::max(first, second)}));
  EXPECT_TRUE(adapter_->TopLevelWindowsOfProcess(self + 100000).empty());
  EXPECT_TRUE(adapter_->TopLevelWindowsOfProcess(0).empty());
}

TEST_F(X11WindowsTest, MinimizeAndRestore) {
  const XWindow window = Managed("minimise me");
  EXPECT_TRUE(adapter_->IsVisible(Handle(window)));
  EXPECT_FALSE(adapter_->IsMinimized(Handle(window)));

  ASSERT_TRUE(adapter_->Minimize(Handle(window)));
  EXPECT_TRUE(Eventually([&] { return adapter_->IsMinimized(Handle(window)); }));
  EXPECT_TRUE(XpropShows(window, "_NET_WM_STATE_HIDDEN"));
  // Minimised is still a window the user can bring back.
  EXPECT_TRUE(adapter_->IsVisible(Handle(window)));

  ASSERT_TRUE(adapter_->Restore(Handle(window)));
  EXPECT_TRUE(Eventually([&] { return !adapter_->IsMinimized(Handle(window)); }));
  EXPECT_TRUE(XpropShows(window, "_NET_WM_STATE_HIDDEN", false));
}

TEST_F(X11WindowsTest, TopMostBandInAndOut) {
  const XWindow window = Managed("top-most");
  ASSERT_TRUE(adapter_->SetTopMost(Handle(window), true));
  EXPECT_TRUE(Eventually([&] { return adapter_->IsTopMost(Handle(window)); }));
  EXPECT_TRUE(XpropShows(window, "_NET_WM_STATE_ABOVE"));
  ASSERT_TRUE(adapter_->SetTopMost(Handle(window), false));
  EXPECT_TRUE(Eventually([&] { return !adapter_->IsTopMost(Handle(window)); }));
  EXPECT_TRUE(XpropShows(window, "_NET_WM_STATE_ABOVE", false));
}

// Into the band and at once out again brings a window in front of the windows outside the band
// without activating it; taking out a window that was not in the band leaves the order alone.
TEST_F(X11WindowsTest, OutOfTheTopMostBandInFrontOfTheOthers) {
  struct Case {
    const char* name;
    bool into_band_first;
    bool in_front_after;
  };
  for (const Case& c :
       {Case{"in and at once out", true, true}, Case{"out without having been in", false, false}}) {
    SCOPED_TRACE(c.name);
    const XWindow marker = Managed("marker");
    const XWindow lower = Managed("lower");
    const XWindow upper = Managed("upper");
    // The manager puts the newest window on top and gives it the focus, which nothing here is
    // to take from it.
    ASSERT_TRUE(Eventually([&] {
      return x11_test::XpropStacking().back() == upper && x11_test::XpropActiveWindow() == upper;
    }));

    if (c.into_band_first) {
      ASSERT_TRUE(adapter_->SetTopMost(Handle(lower), true));
    }
    ASSERT_TRUE(adapter_->SetTopMost(Handle(lower), false));
    // The manager takes requests in order: once it has taken a later one, it has done these.
    ASSERT_TRUE(adapter_->SetTopMost(Handle(marker), true));
    ASSERT_TRUE(XpropShows(marker, "_NET_WM_STATE_ABOVE"));

    const std::vector<XWindow> order = x11_test::XpropStacking();
    const auto lower_at = std::find(order.begin(), order.end(), lower);
    const auto upper_at = std::find(order.begin(), order.end(), upper);
    ASSERT_TRUE(lower_at != order.end() && upper_at != order.end());
    EXPECT_EQ(lower_at > upper_at, c.in_front_after);
    EXPECT_FALSE(adapter_->IsTopMost(Handle(lower)));
    EXPECT_EQ(x11_test::XpropActiveWindow(), upper);
    for (const XWindow window : {lower, upper, marker}) {
      own_->Destroy(window);
    }
  }
}

TEST_F(X11WindowsTest, SendToBottomOfTheOrder) {
  const XWindow lower = Managed("lower");
  const XWindow upper = Managed("upper");
  ASSERT_TRUE(Eventually([&] { return x11_test::XpropStacking().back() == upper; }));
  ASSERT_TRUE(adapter_->SendToBottom(Handle(upper)));
  EXPECT_TRUE(Eventually([&] { return x11_test::XpropStacking().front() == upper; }));
  EXPECT_EQ(adapter_->StackingTopFirst().front(), lower);
  // Going to the bottom does not minimise.
  EXPECT_FALSE(adapter_->IsMinimized(Handle(upper)));
}

TEST_F(X11WindowsTest, OwnedWindowsAndWithdrawnWindows) {
  const XWindow main_window = Managed("main");
  const XWindow dialog = Managed("dialog", main_window);
  EXPECT_FALSE(adapter_->HasOwner(Handle(main_window)));
  EXPECT_TRUE(adapter_->HasOwner(Handle(dialog)));

  own_->Unmap(dialog);
  EXPECT_TRUE(Eventually([&] { return !adapter_->IsVisible(Handle(dialog)); }));
  EXPECT_TRUE(adapter_->Exists(Handle(dialog)));
  EXPECT_FALSE(adapter_->IsMinimized(Handle(dialog)));
}

TEST_F(X11WindowsTest, AWindowThatHasGoneIsNoneAndNothingFails) {
  const XWindow window = Managed("gone soon");
  own_->Destroy(window);
  const WindowHandle unknown[] = {Handle(window), static_cast<WindowHandle>(0x7ffffff0), kNoWindow};
  for (const WindowHandle handle : unknown) {
    SCOPED_TRACE(static_cast<std::uint64_t>(handle));
    EXPECT_FALSE(adapter_->Exists(handle));
    EXPECT_FALSE(adapter_->IsVisible(handle));
    EXPECT_FALSE(adapter_->IsMinimized(handle));
    EXPECT_FALSE(adapter_->HasOwner(handle));
    EXPECT_FALSE(adapter_->Restore(handle));
    EXPECT_FALSE(adapter_->SetTopMost(handle, true));
    EXPECT_FALSE(adapter_->SendToBottom(handle));
    EXPECT_FALSE(adapter_->Minimize(handle));
  }
  // The adapter still answers afterwards.
  EXPECT_TRUE(adapter_->Exists(Handle(Managed("still there"))));
}

// A program that does not read its show state gets its first window minimised by the adapter.
TEST_F(X11WindowsTest, StartedMinimizedWithoutActivation) {
  PosixProcesses posix;
  RealClock clock;
  ShowStateProcesses processes(posix, *adapter_, clock);
  const std::optional<ProcessId> id = processes.Start(
      X11_TEST_WINDOW_PATH, {"started minimised", "--dialog"}, ShowState::kMinimizedNoActivate);
  ASSERT_TRUE(id.has_value());
  std::vector<WindowHandle> windows;
  ASSERT_TRUE(Eventually([&] {
    windows = adapter_->TopLevelWindowsOfProcess(*id);
    return windows.size() == 2;
  }));
  const auto main_window = std::find_if(windows.begin(), windows.end(),
                                        [&](WindowHandle w) { return !adapter_->HasOwner(w); });
  ASSERT_NE(main_window, windows.end());
  EXPECT_TRUE(Eventually([&] { return adapter_->IsMinimized(*main_window); }));
  EXPECT_TRUE(XpropShows(static_cast<XWindow>(*main_window), "_NET_WM_STATE_HIDDEN"));
  EXPECT_TRUE(posix.End(*id));

  // A normal start is left as the program shows itself.
  const std::optional<ProcessId> normal =
      processes.Start(X11_TEST_WINDOW_PATH, {"started normally"}, ShowState::kNormal);
  ASSERT_TRUE(normal.has_value());
  ASSERT_TRUE(Eventually([&] { return !adapter_->TopLevelWindowsOfProcess(*normal).empty(); }));
  EXPECT_FALSE(adapter_->IsMinimized(adapter_->TopLevelWindowsOfProcess(*normal).front()));
  EXPECT_TRUE(posix.End(*normal));
}

}  // namespace
}  // namespace platform
