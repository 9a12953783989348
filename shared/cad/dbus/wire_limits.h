#pragma once

#include <cstddef>

namespace cad::dbus {

// Bounds of what one message may bring into a program or the stand-in. A
// message beyond them is refused while it is read, before the rest of it is
// turned into values, so that a huge argument costs no more than its receipt
// (sd-bus itself refuses messages over 128 MiB). The largest real message is
// the list of files another start hands over: thousands of paths, not millions.
struct WireLimits {
  // Elements of all arrays of one message, nested ones included.
  std::size_t max_elements = 100'000;
  // Bytes of all texts of one message.
  std::size_t max_text_bytes = 16u << 20;
  // Arrays inside arrays.
  int max_depth = 8;
};

}  // namespace cad::dbus
