// The toolkit, started once for every GUI test; without a display every test is skipped.

#include <gtest/gtest.h>

#include <cstdlib>

#include "frontends/wx/toolkit.h"

// The toolkit's libraries (fontconfig, glib) keep allocations to the end of the process, which
// the leak checker would report against these tests.
extern "C" const char* __asan_default_options() {
  return "detect_leaks=0";
}

namespace {

class ToolkitEnvironment final : public ::testing::Environment {
 public:
  void SetUp() override {
    // No accessibility bus is there to talk to under a bare X server.
    setenv("NO_AT_BRIDGE", "1", 1);
    started_ = wxgui::StartToolkit();
  }
  void TearDown() override { wxgui::StopToolkit(); }
  static bool Started() { return started_; }

 private:
  static inline bool started_ = false;
};

[[maybe_unused]] ::testing::Environment* const kToolkit =
    ::testing::AddGlobalTestEnvironment(new ToolkitEnvironment);

}  // namespace

namespace gui_test {

bool ToolkitStarted() {
  return ToolkitEnvironment::Started();
}

}  // namespace gui_test
