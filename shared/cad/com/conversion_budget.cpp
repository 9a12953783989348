/*
 * Checks each request against what is left of the limit, not against a sum, so a huge count cannot
 * overflow.
 */
#include "shared/cad/com/conversion_budget.h"

namespace cad::com {

bool ConversionBudget::TakeElements(std::size_t count) {
  if (count > limits_.max_elements - elements_) {
    return false;
  }
  elements_ += count;
  return true;
}

bool ConversionBudget::TakeTextBytes(std::size_t bytes) {
  if (bytes > TextBytesLeft()) {
    return false;
  }
  text_bytes_ += bytes;
  return true;
}

}  // namespace cad::com
