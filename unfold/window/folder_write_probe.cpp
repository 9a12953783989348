/*
 * Tests a folder by a real write attempt; for a probe file already there, that is an append of no
 * bytes.
 */
#include "unfold/window/folder_write_probe.h"

#include "platform/file_system.h"
#include "platform/paths.h"

bool IsFolderWritable(platform::FileSystem& file_system, const std::string& folder) {
  const std::string probe = platform::JoinPath(folder, kWriteProbeName);
  if (file_system.Exists(probe)) {
    return file_system.AppendBytes(probe, {});
  }
  if (!file_system.CreateEmptyFile(probe)) {
    return false;
  }
  file_system.DeleteFile(probe);
  return true;
}
