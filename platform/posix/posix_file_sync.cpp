/*
 * Creates new files and pushes files and folders to disk with fsync.
 */
#include <fcntl.h>
#include <unistd.h>

#include "platform/file_sync.h"

namespace platform {

std::FILE* OpenNewFile(const std::filesystem::path& path) {
  // "x": never reuse a name that someone else holds.
  return std::fopen(path.c_str(), "wbx");
}

bool SyncFileToDisk(std::FILE* file) {
  // fsync covers only what the kernel holds, so the stdio buffer must go out first.
  if (std::fflush(file) != 0)
    return false;
  return ::fsync(::fileno(file)) == 0;
}

bool SyncFolderToDisk(const std::filesystem::path& folder) {
  const int descriptor =
      ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0)
    return false;
  const bool synced = ::fsync(descriptor) == 0;
  // close comes first in the test so that it also runs after a failed fsync.
  return ::close(descriptor) == 0 && synced;
}

}  // namespace platform
