#include "unfold/engine/cfolder_disp.h"

#include <cstdio>

std::string FolderDispDateText(const platform::LocalTime& time) {
  char buffer[64];
  const int length = std::snprintf(buffer, sizeof(buffer), "%d/%02d/%02d %d:%02d", time.year,
                                   time.month, time.day, time.hour, time.minute);
  if (length <= 0) {
    return {};
  }
  return std::string(buffer, static_cast<std::size_t>(length));
}
