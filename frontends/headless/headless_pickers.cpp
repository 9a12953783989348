/*
 * Returns an empty optional from both pickers without blocking or looking at the arguments, so
 * callers must handle "nothing chosen" and cannot count on the initial color coming back.
 */
#include "frontends/headless/headless_pickers.h"

namespace headless {

std::optional<std::string> HeadlessFolderPicker::Pick(const std::string& /*title*/,
                                                      bool /*folders_only*/,
                                                      const framework::Dialog* /*owner*/) {
  return std::nullopt;
}

std::optional<std::uint32_t> HeadlessColorPicker::Pick(std::uint32_t /*initial*/,
                                                       const framework::Dialog* /*owner*/) {
  return std::nullopt;
}

}  // namespace headless
