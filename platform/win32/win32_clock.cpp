#include "platform/win32/win32_clock.h"

#include <windows.h>

#include <chrono>

namespace platform {

LocalTime Win32Clock::Now() const {
  SYSTEMTIME local{};
  GetLocalTime(&local);
  LocalTime result;
  result.year = local.wYear;
  result.month = local.wMonth;
  result.day = local.wDay;
  result.hour = local.wHour;
  result.minute = local.wMinute;
  result.second = local.wSecond;
  result.milliseconds = local.wMilliseconds;
  result.day_of_week = local.wDayOfWeek;
  return result;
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
  if (deadline_ticks <= now)
    return;
  signal.wait_for(lock, std::chrono::milliseconds(deadline_ticks - now), arrived);
}

}  // namespace platform
