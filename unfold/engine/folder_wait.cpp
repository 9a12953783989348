/*
 * Polls for a folder, sleeping between the tries.
 */
#include "unfold/engine/folder_wait.h"

#include "platform/clock.h"
#include "platform/file_system.h"

bool WaitForFolder(platform::FileSystem& file_system, platform::Clock& clock,
                   const std::string& path, const std::function<bool()>& give_up) {
  for (int attempt = 1; attempt <= kFolderTries; ++attempt) {
    if (file_system.IsDirectory(path)) {
      return true;
    }
    // Ten tries make nine pauses, about 9 s; the last miss returns without a sleep or a call of
    // give_up.
    if (attempt == kFolderTries || (give_up && give_up())) {
      break;
    }
    clock.Sleep(kFolderPauseMs);
  }
  return false;
}
