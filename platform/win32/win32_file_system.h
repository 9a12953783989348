#pragma once

#include "platform/file_system.h"

namespace platform {

// The file system of Windows through its own calls; listings come from the system's directory
// search and are filtered by the project's wildcard rules, so that they match as on every
// platform (no 8.3 short names, the same rules at a pattern's end).
class Win32FileSystem final : public FileSystem {
 public:
  bool Exists(const std::string& path) override;
  bool IsDirectory(const std::string& path) override;
  std::optional<std::uint64_t> Size(const std::string& path) override;
  std::optional<FileTime> LastWriteTime(const std::string& path) override;
  bool DeleteFile(const std::string& path) override;
  bool CreateEmptyFile(const std::string& path) override;
  std::optional<std::string> ReadWholeFile(const std::string& path) override;
  bool AppendBytes(const std::string& path, std::string_view bytes) override;
  std::vector<FileEntry> FindFiles(const std::string& folder, std::string_view pattern) override;
  std::optional<LocalTime> FileTimeToLocalTime(FileTime time) override;
  std::optional<FileTime> LocalTimeToFileTime(const LocalTime& time) override;
};

}  // namespace platform
