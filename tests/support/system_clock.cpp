/*
 * Supplies a new RealClock, owned by the caller, behind the Clock interface.
 */
#include "tests/support/system_clock.h"

#include "platform/posix/real_clock.h"

namespace test_support {

std::unique_ptr<platform::Clock> MakeSystemClock() {
  return std::make_unique<platform::RealClock>();
}

}  // namespace test_support
