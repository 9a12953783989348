#pragma once

#include <cstdint>

#include "platform/other_windows.h"

namespace cad {

// The CAD's main window as the CAD reports it: the platform's window handle,
// so that the programs hand it to the window operations unchanged. Opaque to
// the programs; platform::kNoWindow is no window.
using WindowHandle = platform::WindowHandle;

// The handle as the 32-bit value some operations take (window handles are
// significant in their low 32 bits on every platform we serve).
constexpr std::int32_t Low32(WindowHandle window) {
  return static_cast<std::int32_t>(
      static_cast<std::uint32_t>(static_cast<std::uint64_t>(window) & 0xFFFFFFFFu));
}

}  // namespace cad
