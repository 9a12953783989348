/*
 * Formats the time with a single snprintf call; 96 bytes hold five ints of any value, so the
 * length stays within the buffer.
 */
#include "platform/date_text.h"

#include <cstdio>

namespace platform {

std::string FormatDateText(const LocalTime& time) {
  char buffer[96];
  const int length = std::snprintf(buffer, sizeof(buffer), "%d/%02d/%02d %d:%02d", time.year,
                                   time.month, time.day, time.hour, time.minute);
  if (length < 0)
    return std::string();
  return std::string(buffer, static_cast<std::size_t>(length));
}

}  // namespace platform
