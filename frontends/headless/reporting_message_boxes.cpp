/*
 * Records error boxes in the run's outcome before the inner boxes show them, and returns the inner
 * answer unchanged.
 */
#include "frontends/headless/reporting_message_boxes.h"

#include "shared/report/run_outcome.h"

namespace headless {

int ReportingMessageBoxes::Show(const std::string& text, const std::string& caption,
                                std::uint32_t flags, const framework::Dialog* owner) {
  const bool error = (flags & 0xF0u) == framework::kMbIconError;
  // Without a filter, each error box counts; calling an empty std::function would throw.
  if (error && !(is_notice_ && is_notice_(text))) {
    outcome_.ErrorShown(text);
  }
  return inner_.Show(text, caption, flags, owner);
}

}  // namespace headless
