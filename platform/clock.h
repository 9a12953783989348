#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <limits>
#include <mutex>

#include "platform/local_time.h"

namespace platform {

// Time as the programs see it: the local calendar time, pauses and a monotonic tick count.
// Every wait goes through here so that tests can run on virtual time.
class Clock {
 public:
  // A deadline that never comes: WaitUntil then waits only for `arrived`.
  static constexpr std::uint64_t kNoDeadline = std::numeric_limits<std::uint64_t>::max();

  virtual ~Clock() = default;

  // The current local calendar time.
  virtual LocalTime Now() const = 0;

  // Pauses the calling thread.
  virtual void Sleep(std::uint32_t milliseconds) = 0;

  // Milliseconds on a monotonic scale with an arbitrary origin.
  virtual std::uint64_t Ticks() const = 0;

  // The idle wait of an event loop: returns when Ticks() has reached deadline_ticks, or when
  // `arrived()` holds (checked under `lock`, after each notification of `signal`). A virtual
  // clock reaches a finite deadline at once by advancing its time; only a wait without
  // deadline blocks there, until another thread delivers something.
  virtual void WaitUntil(std::uint64_t deadline_ticks, std::condition_variable& signal,
                         std::unique_lock<std::mutex>& lock,
                         const std::function<bool()>& arrived) = 0;
};

}  // namespace platform
