#pragma once

#include <functional>
#include <string>

#include "framework/message_boxes.h"

namespace report {
class RunOutcome;
}

namespace headless {

// Passes every box on to the front end's boxes and tells the outcome of each error box, whose
// text is then the reason of the failure; a box that is only a notice (is_notice) is left out.
class ReportingMessageBoxes final : public framework::MessageBoxes {
 public:
  ReportingMessageBoxes(framework::MessageBoxes& inner, report::RunOutcome& outcome)
      : inner_(inner), outcome_(outcome) {}

  void SetNoticeFilter(std::function<bool(const std::string& text)> is_notice) {
    is_notice_ = std::move(is_notice);
  }

  int Show(const std::string& text, const std::string& caption, std::uint32_t flags,
           const framework::Dialog* owner) override;

 private:
  framework::MessageBoxes& inner_;
  report::RunOutcome& outcome_;
  std::function<bool(const std::string&)> is_notice_;
};

}  // namespace headless
