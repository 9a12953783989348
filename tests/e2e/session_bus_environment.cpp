// Every test of this program talks over D-Bus: a private session bus when none was given, or
// every test skipped with the reason.

#include "tests/support/session_bus.h"

namespace {

[[maybe_unused]] ::testing::Environment* const kSessionBus =
    ::testing::AddGlobalTestEnvironment(new test_support::SessionBusEnvironment);

}  // namespace
