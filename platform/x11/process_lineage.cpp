#include "platform/x11/process_lineage.h"

#include <fstream>
#include <string>

namespace platform {
namespace {

// Deep enough for any launcher chain; bounds the walk should /proc ever answer in a loop.
constexpr int kMaxGenerations = 32;

ProcessId ParentOf(ProcessId process) {
  std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) {
    return 0;
  }
  // The parent is the second field after the command name, which is in parentheses and may
  // hold blanks and parentheses itself.
  const std::size_t close = line.rfind(')');
  if (close == std::string::npos || close + 4 >= line.size()) {
    return 0;
  }
  try {
    return static_cast<ProcessId>(std::stoul(line.substr(close + 4)));
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace

bool IsSameOrDescendant(ProcessId process, ProcessId ancestor) {
  if (process == 0 || ancestor == 0) {
    return false;
  }
  for (int generation = 0; generation < kMaxGenerations && process > 1; ++generation) {
    if (process == ancestor) {
      return true;
    }
    process = ParentOf(process);
  }
  return false;
}

}  // namespace platform
