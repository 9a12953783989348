#include "platform/date_text.h"

#include <cstdio>

namespace platform {

std::string FormatDateText(const LocalTime& time) {
  char buffer[96];
  const int length = std::snprintf(buffer, sizeof(buffer), "%02d/%02d/%d %d:%02d", time.month,
                                   time.day, time.year, time.hour, time.minute);
  if (length < 0)
    return std::string();
  return std::string(buffer, static_cast<std::size_t>(length));
}

}  // namespace platform
