#pragma once

#include <functional>
#include <string>

#include "framework/front_end_ports.h"
#include "framework/modal_dialog.h"
#include "frontends/headless/headless_message_boxes.h"
#include "frontends/headless/headless_pickers.h"
#include "frontends/headless/reporting_message_boxes.h"

namespace report {
class RunOutcome;
}

namespace headless {

// The front end without a screen: boxes are printed on stderr and answered as OK (each error
// box becomes the reason of the run's failure), pickers are cancelled, and each modal dialog is
// cancelled as closing it would, since nobody is there to act on it. Given the ports of a
// screen (the GUI's), it hands out those instead, its boxes still reporting to the outcome.
class HeadlessFrontEnd {
 public:
  explicit HeadlessFrontEnd(report::RunOutcome& outcome,
                            const framework::FrontEndPorts* screen = nullptr);
  HeadlessFrontEnd(const HeadlessFrontEnd&) = delete;
  HeadlessFrontEnd& operator=(const HeadlessFrontEnd&) = delete;

  framework::FrontEndPorts Ports();
  // Boxes whose text is only a notice (is_notice) are no failure of the run.
  void SetNoticeFilter(std::function<bool(const std::string& text)> is_notice);

 private:
  const framework::FrontEndPorts* screen_;
  HeadlessMessageBoxes console_boxes_;
  ReportingMessageBoxes message_boxes_;
  HeadlessFolderPicker folder_picker_;
  HeadlessColorPicker color_picker_;
  framework::ActingModalDialogs modal_;
};

}  // namespace headless
