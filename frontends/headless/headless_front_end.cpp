#include "frontends/headless/headless_front_end.h"

#include <utility>

namespace headless {

HeadlessFrontEnd::HeadlessFrontEnd(report::RunOutcome& outcome)
    : message_boxes_(console_boxes_, outcome) {}

framework::FrontEndPorts HeadlessFrontEnd::Ports() {
  return framework::FrontEndPorts{message_boxes_, folder_picker_, color_picker_, modal_};
}

void HeadlessFrontEnd::SetNoticeFilter(std::function<bool(const std::string& text)> is_notice) {
  message_boxes_.SetNoticeFilter(std::move(is_notice));
}

}  // namespace headless
