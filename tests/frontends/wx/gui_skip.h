#pragma once

#include <gtest/gtest.h>

namespace gui_test {

// Whether the toolkit could open a display for the tests.
bool ToolkitStarted();

}  // namespace gui_test

// Skips a GUI test, saying why, when there is no display.
#define GUI_TEST_NEEDS_DISPLAY()                                                   \
  do {                                                                             \
    if (!gui_test::ToolkitStarted()) {                                             \
      GTEST_SKIP() << "no display: run the GUI tests under xvfb-run or a desktop"; \
    }                                                                              \
  } while (false)
