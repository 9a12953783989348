#pragma once

// What the tests of other programs' windows share: a window manager (openbox) on the display,
// the window adapter on a connection of its own, and small readings of the windows' states.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "platform/x11/x11_windows.h"
#include "tests/platform/x11/x11_test_session.h"

namespace other_windows {

inline constexpr auto kBound = std::chrono::seconds(60);
inline constexpr const char* kCadTitle = "KorvaneBaseCAD";

platform::WindowHandle Handle(x11_test::XWindow window);
// Whether xprop lists _NET_WM_STATE_HIDDEN (minimised) for the window.
bool HiddenState(x11_test::XWindow window);
// Whether xprop lists _NET_WM_STATE_ABOVE (the top-most band) for the window.
bool AboveState(x11_test::XWindow window);
// Rewrites one key of a settings file.
void SetJobSetting(const std::string& path, const std::string& key, const std::string& value);

class OtherWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override;

  // The window whose title starts so, once the manager lists it.
  x11_test::XWindow WaitForWindow(const std::string& title);

  std::unique_ptr<x11_test::WindowManager> manager_;
  std::unique_ptr<platform::X11Windows> windows_;
};

}  // namespace other_windows
