/*
 * Tests a text character by character without converting it.
 */
#include "unfold/engine/number_text.h"

bool IsNumberText(std::string_view text, bool allow_minus) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Points are not counted, so "1.2.3" and "." pass too.
    if ((c >= '0' && c <= '9') || c == '.') {
      continue;
    }
    if (c == '-' && allow_minus && i == 0) {
      continue;
    }
    return false;
  }
  return true;
}
