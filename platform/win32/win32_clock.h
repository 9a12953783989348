#pragma once

#include "platform/clock.h"

namespace platform {

// The system's clock of Windows: local time from the system's zone, real pauses, the system's
// tick count.
class Win32Clock final : public Clock {
 public:
  LocalTime Now() const override;
  void Sleep(std::uint32_t milliseconds) override;
  std::uint64_t Ticks() const override;
  void WaitUntil(std::uint64_t deadline_ticks, std::condition_variable& signal,
                 std::unique_lock<std::mutex>& lock, const std::function<bool()>& arrived) override;
};

}  // namespace platform
