#include "parametric/engine/cfolder_disp.h"

#include <cstdio>

#include "platform/paths.h"

namespace parametric {

std::string CFolderDisp::FullPath() const {
  return JoinWithSeparator(folder, file_name);
}

std::string WorkbookDateText(const platform::LocalTime& time) {
  char buffer[96];
  const int length = std::snprintf(buffer, sizeof(buffer), "%d/%02d/%02d %d:%02d", time.year,
                                   time.month, time.day, time.hour, time.minute);
  if (length < 0) {
    return {};
  }
  return std::string(buffer, static_cast<std::size_t>(length));
}

std::string JoinWithSeparator(const std::string& folder, const std::string& name) {
  std::string joined = folder;
  joined += platform::kPathSeparator;
  joined += name;
  return joined;
}

}  // namespace parametric
