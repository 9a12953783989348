/*
 * Turns a 100-ns count from 1601 into the library's file clock and sets it, taking a failure of
 * that call as an error code instead of an exception.
 */
#include "tests/support/write_time.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "platform/path_text.h"

namespace test_support {

bool SetWriteTimeOf(const std::string& path, platform::FileTime time, std::string& error) {
  // File times count 100 ns from 1601, the system clock from 1970.
  constexpr std::int64_t kOffsetUnits = 11644473600LL * 10'000'000LL;
  // Signed units let times before 1970 come out negative; 116444736000000010 becomes 10 units, or
  // 1000 ns after 1970.
  const auto since_1970 = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>(
      static_cast<std::int64_t>(time) - kOffsetUnits);
  const std::chrono::sys_time<std::chrono::nanoseconds> system_time(
      std::chrono::duration_cast<std::chrono::nanoseconds>(since_1970));
  std::error_code code;
  std::filesystem::last_write_time(platform::PathFromText(path),
                                   std::chrono::file_clock::from_sys(system_time), code);
  if (code) {
    error = code.message();
    return false;
  }
  return true;
}

}  // namespace test_support
