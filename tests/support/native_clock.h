#pragma once

// The clock adapter of the system the tests run on, for the tests that need real time (threads
// handing work over).
#ifdef _WIN32
#include "platform/win32/win32_clock.h"
namespace test_support {
using NativeClock = platform::Win32Clock;
}  // namespace test_support
#else
#include "platform/posix/real_clock.h"
namespace test_support {
using NativeClock = platform::RealClock;
}  // namespace test_support
#endif
