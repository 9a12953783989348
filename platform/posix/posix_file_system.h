#pragma once

#include "platform/file_system.h"

namespace platform {

// The file system of a POSIX system, with Windows listing rules on top.
// Only regular files and folders are reported: other kinds of entries
// (pipes, devices, sockets) and links to folders are left out of listings,
// the latter so that a link loop cannot make a recursive search endless.
class PosixFileSystem final : public FileSystem {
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
  // Files and folders by the directory entry's type; a link or an entry of unknown type is
  // looked at (and then comes with its details), other entries only as FillDetails asks.
  std::vector<FileEntry> ListFolder(const std::string& folder) override;
  void FillDetails(const std::string& folder, const std::vector<FileEntry*>& entries) override;
  // With the folder open once for the listing and the files' details both.
  std::vector<FileEntry> ListFolderWithDetails(const std::string& folder,
                                               const DetailsWanted& wants_details) override;
  LocalTimeConverter LocalTimeConversion() override;
  std::optional<LocalTime> FileTimeToLocalTime(FileTime time) override;
  std::optional<FileTime> LocalTimeToFileTime(const LocalTime& time) override;
};

}  // namespace platform
