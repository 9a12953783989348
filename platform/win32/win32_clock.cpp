/*
 * Reads the local time and tick count from Windows, and pauses a thread or lets it wait for a
 * condition until a deadline in ticks.
 */
#include "platform/win32/win32_clock.h"

#include <windows.h>

#include <chrono>

#include "platform/win32/win32_local_time.h"

namespace platform {

LocalTime Win32Clock::Now() const {
  SYSTEMTIME local{};
  GetLocalTime(&local);
  return LocalTimeOf(local);
}

void Win32Clock::Sleep(std::uint32_t milliseconds) {
  ::Sleep(milliseconds);
}

std::uint64_t Win32Clock::Ticks() const {
  return GetTickCount64();
}

void Win32Clock::WaitUntil(std::uint64_t deadline_ticks, std::condition_variable& signal,
                           std::unique_lock<std::mutex>& lock,
                           const std::function<bool()>& arrived) {
  if (deadline_ticks == kNoDeadline) {
    signal.wait(lock, arrived);
    return;
  }
  const std::uint64_t now = Ticks();
  // Ticks are unsigned: with a deadline already past, the subtraction below would wrap to an
  // enormous wait.
  if (deadline_ticks <= now)
    return;
  signal.wait_for(lock, std::chrono::milliseconds(deadline_ticks - now), arrived);
}

}  // namespace platform
