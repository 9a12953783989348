/*
 * Prepares the display for the window tests and reads window states for them. SetUp starts the
 * window manager before it opens the adapter; a test then finds a window with WaitForWindow and
 * passes its id through Handle to the adapter. The state readings go through xprop instead, which
 * gives the tests a second view to compare.
 */
#include "tests/frontends/wx/program/other_windows_fixture.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>

namespace other_windows {

platform::WindowHandle Handle(x11_test::XWindow window) {
  return static_cast<platform::WindowHandle>(window);
}

bool HiddenState(x11_test::XWindow window) {
  return x11_test::XpropState(window).find("_NET_WM_STATE_HIDDEN") != std::string::npos;
}

bool AboveState(x11_test::XWindow window) {
  return x11_test::XpropState(window).find("_NET_WM_STATE_ABOVE") != std::string::npos;
}

void SetJobSetting(const std::string& path, const std::string& key, const std::string& value) {
  std::ifstream in(path);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  // The match stops before a carriage return and $1 puts the preceding newline back, so line
  // endings survive. A key that is not in the file is not added.
  text =
      std::regex_replace(text, std::regex("(^|\n)" + key + "=[^\r\n]*"), "$1" + key + "=" + value);
  std::ofstream(path, std::ios::trunc) << text;
}

void OtherWindowsTest::SetUp() {
  if (!x11_test::DisplayThere()) {
    GTEST_SKIP() << "no display: run the GUI tests under xvfb-run or a desktop";
  }
  // The toolkit's libraries keep allocations to the end of a process, which the leak checker
  // of a sanitizer build would report as the programs' exit code.
  setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
  // Set in this process so that the programs started from the tests inherit it.
  setenv("NO_AT_BRIDGE", "1", 1);
  manager_ = std::make_unique<x11_test::WindowManager>();
  ASSERT_TRUE(manager_->Ready()) << "openbox did not start";
  windows_ = platform::X11Windows::Open();
  ASSERT_NE(windows_, nullptr);
}

x11_test::XWindow OtherWindowsTest::WaitForWindow(const std::string& title) {
  x11_test::XWindow window = 0;
  // The result of Eventually is dropped: on a timeout `window` is still 0, which callers must
  // check.
  x11_test::Eventually([&] { return (window = x11_test::WmctrlWindowTitled(title)) != 0; }, kBound);
  return window;
}

}  // namespace other_windows
