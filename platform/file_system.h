#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/local_time.h"

namespace platform {

// One entry of a folder listing, as the Windows directory search gives it.
struct FileEntry {
  std::string name;  // as stored, not case-folded
  bool is_directory = false;
  std::uint64_t size = 0;  // 0 for folders
  FileTime last_write = 0;
  // False where a listing left size and time out (see ListFolder).
  bool details = true;
};

// Converts file times to calendar times of the local zone.
using LocalTimeConverter = std::function<std::optional<LocalTime>(FileTime)>;

// The file services the programs use. Operations report failure through their
// result and never throw; a folder where a file is expected is a failure.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // True for an existing file or folder.
  virtual bool Exists(const std::string& path) = 0;
  virtual bool IsDirectory(const std::string& path) = 0;

  // The length of a file; nothing for a folder or a missing path.
  virtual std::optional<std::uint64_t> Size(const std::string& path) = 0;

  virtual std::optional<FileTime> LastWriteTime(const std::string& path) = 0;

  // Deletes a file (not a folder); false when nothing was deleted.
  virtual bool DeleteFile(const std::string& path) = 0;

  // Creates the file or truncates it to length 0.
  virtual bool CreateEmptyFile(const std::string& path) = 0;

  virtual std::optional<std::string> ReadWholeFile(const std::string& path) = 0;

  // Appends to the file, creating it when missing.
  virtual bool AppendBytes(const std::string& path, std::string_view bytes) = 0;

  // The entries of a folder whose names match a Windows wildcard pattern
  // (see MatchesWildcard), in the order the file system keeps them, with
  // "." and ".." first where the pattern matches them, as Windows gives them
  // for every folder but a root; callers skip those two themselves. A missing
  // folder or no match gives an empty list.
  virtual std::vector<FileEntry> FindFiles(const std::string& folder, std::string_view pattern) = 0;

  // The entries FindFiles(folder, "*") gives, without "." and "..", for a search that needs
  // size and time of only some files: file or folder comes from the directory entry where it
  // says so, and size and time are left out (details false) where they would cost a further
  // call per entry.
  virtual std::vector<FileEntry> ListFolder(const std::string& folder);
  // Fills in size and time of listed files of the folder that lack them; a file that is no
  // longer one keeps details false.
  virtual void FillDetails(const std::string& folder, const std::vector<FileEntry*>& entries);
  // ListFolder, asking `wants_details` of every listed entry in the order of the list, then
  // FillDetails for the files it wanted: a system may do both in one look at the folder.
  using DetailsWanted = std::function<bool(const FileEntry& entry)>;
  virtual std::vector<FileEntry> ListFolderWithDetails(const std::string& folder,
                                                       const DetailsWanted& wants_details);
  // A conversion to local time with the zone as it is now, read once: for many conversions in
  // one go, such as a whole collection.
  virtual LocalTimeConverter LocalTimeConversion();

  // Conversions between file times and the calendar time of the local zone.
  virtual std::optional<LocalTime> FileTimeToLocalTime(FileTime time) = 0;
  virtual std::optional<FileTime> LocalTimeToFileTime(const LocalTime& time) = 0;

  // The last write as local calendar time.
  std::optional<LocalTime> LastWriteLocalTime(const std::string& path) {
    const std::optional<FileTime> time = LastWriteTime(path);
    if (!time) {
      return std::nullopt;
    }
    return FileTimeToLocalTime(*time);
  }
};

}  // namespace platform
