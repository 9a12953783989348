/*
 * Hands the tests a platform::Win32Clock, owned through the platform::Clock interface.
 */
#include "platform/win32/win32_clock.h"
#include "tests/support/system_clock.h"

namespace test_support {

std::unique_ptr<platform::Clock> MakeSystemClock() {
  return std::make_unique<platform::Win32Clock>();
}

}  // namespace test_support
