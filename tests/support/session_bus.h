#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace test_support {

// Makes sure the end-to-end tests have a session bus: the one this process was given
// (DBUS_SESSION_BUS_ADDRESS), else a private dbus-daemon started once for this test program
// and ended when it exits. Nothing when a bus is there; otherwise why the tests must be
// skipped (D-Bus not installed, the daemon would not start).
std::optional<std::string> EnsureSessionBus();

}  // namespace test_support

// Skips the test, with the reason, when no session bus can be had.
#define TF_REQUIRE_SESSION_BUS()                                                           \
  do {                                                                                     \
    if (const std::optional<std::string> tf_no_bus = ::test_support::EnsureSessionBus()) { \
      GTEST_SKIP() << *tf_no_bus;                                                          \
    }                                                                                      \
  } while (false)

namespace test_support {

// For a test program whose every test needs the bus: registered once with
// ::testing::AddGlobalTestEnvironment, it provides the bus or skips every test with the reason.
class SessionBusEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { TF_REQUIRE_SESSION_BUS(); }
};

}  // namespace test_support
