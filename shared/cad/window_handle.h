#pragma once

#include <cstdint>

namespace cad {

// The CAD's main window as the CAD reports it. Opaque to the programs: they
// only keep it and hand it to the platform's window operations. 0 is no window.
class WindowHandle {
 public:
  constexpr WindowHandle() = default;
  constexpr explicit WindowHandle(std::uint64_t value) : value_(value) {}

  constexpr std::uint64_t Value() const { return value_; }
  constexpr bool IsNull() const { return value_ == 0; }
  // The handle as the 32-bit value some operations take (window handles are
  // significant in their low 32 bits on every platform we serve).
  constexpr std::int32_t Low32() const {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value_ & 0xFFFFFFFFu));
  }

  friend constexpr bool operator==(WindowHandle, WindowHandle) = default;

 private:
  std::uint64_t value_ = 0;
};

}  // namespace cad
