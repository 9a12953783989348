/*
 * Chooses which boxes, pickers and modal dialogs a program gets: those of a screen when one was
 * passed in, else the console ones held here. Boxes go through the reporting wrapper in both
 * cases.
 */
#include "frontends/headless/headless_front_end.h"

#include <utility>

namespace headless {

// The pointer is kept and read again in Ports(), so the screen's ports must outlive this object.
HeadlessFrontEnd::HeadlessFrontEnd(report::RunOutcome& outcome,
                                   const framework::FrontEndPorts* screen)
    : screen_(screen),
      message_boxes_(screen != nullptr ? screen->message_boxes : console_boxes_, outcome) {}

framework::FrontEndPorts HeadlessFrontEnd::Ports() {
  if (screen_ != nullptr) {
    return framework::FrontEndPorts{message_boxes_, screen_->folder_picker, screen_->color_picker,
                                    screen_->modal};
  }
  return framework::FrontEndPorts{message_boxes_, folder_picker_, color_picker_, modal_};
}

void HeadlessFrontEnd::SetNoticeFilter(std::function<bool(const std::string& text)> is_notice) {
  message_boxes_.SetNoticeFilter(std::move(is_notice));
}

}  // namespace headless
