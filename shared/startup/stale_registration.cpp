/*
 * Judges whether a registration outlived its program by counting the running executables of that
 * name.
 */
#include "shared/startup/stale_registration.h"

#include <string>
#include <vector>

#include "platform/processes.h"
#include "platform/utf16.h"

namespace startup {

std::optional<int> CountRunning(platform::Processes& processes, std::string_view name) {
  const std::optional<std::vector<std::string>> names = processes.RunningExecutableNames();
  if (!names) {
    return std::nullopt;
  }
  const std::string wanted = platform::FoldCase(name);
  int count = 0;
  for (const std::string& running : *names) {
    if (platform::FoldCase(running) == wanted) {
      ++count;
    }
  }
  return count;
}

bool IsRegistrationStale(platform::Processes& processes, std::string_view name, bool self_counts) {
  // Without a name nothing can be counted, so the registration stays live.
  if (name.empty()) {
    return false;
  }
  const std::optional<int> count = CountRunning(processes, name);
  if (!count) {
    return false;
  }
  // With self_counts, one match is this process itself: 1 is stale and 2 is live. Without it, 1 is
  // already live.
  return *count <= (self_counts ? 1 : 0);
}

}  // namespace startup
