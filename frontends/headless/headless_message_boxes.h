#pragma once

#include <iostream>
#include <ostream>

#include "framework/message_boxes.h"

namespace headless {

// Prints each box as "caption: text" on a stream (stderr by default) and answers OK, or Yes
// for a Yes/No box, since nobody is there to choose.
class HeadlessMessageBoxes final : public framework::MessageBoxes {
 public:
  explicit HeadlessMessageBoxes(std::ostream& out = std::cerr) : out_(out) {}

  int Show(const std::string& text, const std::string& caption, std::uint32_t flags,
           const framework::Dialog* owner) override;

 private:
  std::ostream& out_;
};

}  // namespace headless
