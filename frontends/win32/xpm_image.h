#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace win32gui {

// An image decoded from the XPM text the resources ship: rows from the top, each pixel
// 0xAARRGGBB with alpha 0 (transparent, "None") or 0xff.
struct XpmImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  std::uint32_t At(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
};

// The images are 16 and 32 pixels square; anything far larger is damage, not an image.
inline constexpr int kMaxXpmSide = 1024;

// Decodes the quoted strings of an XPM text: "w h colours chars-per-pixel", the colours
// ("c #RRGGBB" or "c None"), then the rows. Nothing for a text that does not hold a whole
// image of at most kMaxXpmSide pixels a side.
std::optional<XpmImage> DecodeXpm(std::string_view text);

}  // namespace win32gui
