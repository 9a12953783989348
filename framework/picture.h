#pragma once

#include <cstdint>

#include "framework/control.h"

namespace framework {

// A static picture: an image from the resources, or a swatch filled with one colour.
class Picture : public Control {
 public:
  using Control::Control;

  // A colour as the platform writes it: red in the low byte, then green, then blue.
  std::uint32_t Colour() const { return colour_; }
  void SetColour(std::uint32_t colour) { colour_ = colour; }
  // Resource id of the image shown; 0 for none.
  int Image() const { return image_; }
  void SetImage(int image) { image_ = image; }

 private:
  std::uint32_t colour_ = 0;
  int image_ = 0;
};

}  // namespace framework
