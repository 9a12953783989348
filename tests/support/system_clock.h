#pragma once

#include <memory>

#include "platform/clock.h"

namespace test_support {

// The system's own clock on this platform, for the tests that need real time to pass (always
// with a bound on every wait).
std::unique_ptr<platform::Clock> MakeSystemClock();

}  // namespace test_support
