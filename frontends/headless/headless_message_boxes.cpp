/*
 * Writes a box's text to the stream and returns an answer without waiting.
 */
#include "frontends/headless/headless_message_boxes.h"

namespace headless {

int HeadlessMessageBoxes::Show(const std::string& text, const std::string& caption,
                               std::uint32_t flags, const framework::Dialog* /*owner*/) {
  out_ << caption << ": " << text << std::endl;
  // The low four bits name the button set; the other flags are masked off.
  return (flags & 0x0F) == framework::kMbYesNo ? framework::kAnswerYes : framework::kAnswerOk;
}

}  // namespace headless
