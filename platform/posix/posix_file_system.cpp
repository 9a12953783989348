#include "platform/posix/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>

#include "platform/posix/posix_file_time.h"
#include "platform/wildcard.h"

namespace platform {
namespace {

// A path the system calls can take: not empty and without NUL bytes, which
// would silently cut it short.
bool Usable(const std::string& path) {
  return !path.empty() && path.find('\0') == std::string::npos;
}

std::optional<struct stat> Stat(const std::string& path) {
  if (!Usable(path)) {
    return std::nullopt;
  }
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) {
    return std::nullopt;
  }
  return info;
}

FileTime WriteTimeOf(const struct stat& info) {
  return FileTimeFromUnix(static_cast<std::int64_t>(info.st_mtim.tv_sec),
                          static_cast<std::int64_t>(info.st_mtim.tv_nsec));
}

// Closes the descriptor when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) {
      close(fd_);
    }
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int Get() const { return fd_; }
  bool Valid() const { return fd_ >= 0; }

 private:
  int fd_;
};

// Opens a regular file only. Non-blocking, so that a pipe standing where a
// file is expected cannot hold the caller; the flag does not matter for
// regular files.
int OpenRegular(const std::string& path, int flags) {
  if (!Usable(path)) {
    return -1;
  }
  const int fd = open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
  if (fd < 0) {
    return -1;
  }
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return -1;
  }
  return fd;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Closes the directory stream (and with it its descriptor).
class DirectoryStream {
 public:
  explicit DirectoryStream(DIR* dir) : dir_(dir) {}
  ~DirectoryStream() {
    if (dir_ != nullptr) {
      closedir(dir_);
    }
  }
  DirectoryStream(const DirectoryStream&) = delete;
  DirectoryStream& operator=(const DirectoryStream&) = delete;

  DIR* Get() const { return dir_; }

 private:
  DIR* dir_;
};

// The folder opened for listing (never following it as a file); null when it cannot be.
DIR* OpenFolderStream(const std::string& folder) {
  const int dir_fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir_fd < 0) {
    return nullptr;
  }
  DIR* dir = fdopendir(dir_fd);
  if (dir == nullptr) {
    close(dir_fd);
  }
  return dir;
}

FileEntry MakeEntry(const char* name, const struct stat& info) {
  FileEntry entry;
  entry.name = name;
  entry.is_directory = S_ISDIR(info.st_mode);
  entry.size = entry.is_directory ? 0 : static_cast<std::uint64_t>(info.st_size);
  entry.last_write = WriteTimeOf(info);
  return entry;
}

// The state of one listed entry, or nothing when it is to be left out.
std::optional<struct stat> ListableState(int dir_fd, const char* name) {
  struct stat info {};
  if (fstatat(dir_fd, name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
    return std::nullopt;
  }
  if (S_ISLNK(info.st_mode)) {
    // A link stands for its target; a broken link cannot be read at all.
    if (fstatat(dir_fd, name, &info, 0) != 0 || S_ISDIR(info.st_mode)) {
      return std::nullopt;
    }
  }
  if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) {
    return std::nullopt;
  }
  return info;
}

}  // namespace

bool PosixFileSystem::Exists(const std::string& path) {
  return Stat(path).has_value();
}

bool PosixFileSystem::IsDirectory(const std::string& path) {
  const std::optional<struct stat> info = Stat(path);
  return info && S_ISDIR(info->st_mode);
}

std::optional<std::uint64_t> PosixFileSystem::Size(const std::string& path) {
  const std::optional<struct stat> info = Stat(path);
  if (!info || !S_ISREG(info->st_mode)) {
    return std::nullopt;
  }
  return static_cast<std::uint64_t>(info->st_size);
}

std::optional<FileTime> PosixFileSystem::LastWriteTime(const std::string& path) {
  const std::optional<struct stat> info = Stat(path);
  if (!info) {
    return std::nullopt;
  }
  return WriteTimeOf(*info);
}

bool PosixFileSystem::DeleteFile(const std::string& path) {
  if (!Usable(path)) {
    return false;
  }
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) {
    return false;
  }
  return unlink(path.c_str()) == 0;
}

bool PosixFileSystem::CreateEmptyFile(const std::string& path) {
  // Truncated only after the check, so that nothing but a regular file is cut.
  const Descriptor fd(OpenRegular(path, O_WRONLY | O_CREAT));
  return fd.Valid() && ftruncate(fd.Get(), 0) == 0;
}

std::optional<std::string> PosixFileSystem::ReadWholeFile(const std::string& path) {
  const Descriptor fd(OpenRegular(path, O_RDONLY));
  if (!fd.Valid()) {
    return std::nullopt;
  }
  std::string content;
  char buffer[65536];
  for (;;) {
    const ssize_t count = read(fd.Get(), buffer, sizeof buffer);
    if (count < 0) {
      if (errno == EINTR) {
        continue;
      }
      return std::nullopt;
    }
    if (count == 0) {
      return content;
    }
    content.append(buffer, static_cast<std::size_t>(count));
  }
}

bool PosixFileSystem::AppendBytes(const std::string& path, std::string_view bytes) {
  const Descriptor fd(OpenRegular(path, O_WRONLY | O_CREAT | O_APPEND));
  return fd.Valid() && WriteAll(fd.Get(), bytes);
}

std::vector<FileEntry> PosixFileSystem::FindFiles(const std::string& folder,
                                                  std::string_view pattern) {
  std::vector<FileEntry> entries;
  // A separator in the pattern would name another folder; the programs never do that.
  if (!Usable(folder) || pattern.find('/') != std::string_view::npos ||
      pattern.find('\0') != std::string_view::npos) {
    return entries;
  }
  const DirectoryStream stream(OpenFolderStream(folder));
  DIR* dir = stream.Get();
  if (dir == nullptr) {
    return entries;
  }
  const int dir_fd = dirfd(dir);
  const WildcardPattern matcher(pattern);

  // Windows gives "." and ".." first, except for the root of a drive.
  struct stat self {};
  struct stat parent {};
  if (fstatat(dir_fd, ".", &self, 0) == 0 && fstatat(dir_fd, "..", &parent, 0) == 0) {
    const bool is_root = self.st_dev == parent.st_dev && self.st_ino == parent.st_ino;
    if (!is_root) {
      if (matcher.Matches(".")) {
        entries.push_back(MakeEntry(".", self));
      }
      if (matcher.Matches("..")) {
        entries.push_back(MakeEntry("..", parent));
      }
    }
  }

  for (;;) {
    errno = 0;
    const dirent* item = readdir(dir);
    if (item == nullptr) {
      // An error midway ends the listing with what was read.
      break;
    }
    const char* name = item->d_name;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) {
      continue;
    }
    if (!matcher.Matches(name)) {
      continue;
    }
    const std::optional<struct stat> info = ListableState(dir_fd, name);
    if (info) {
      entries.push_back(MakeEntry(name, *info));
    }
  }
  return entries;
}

namespace {

// Size and time of a file listed as a regular one, if it still is one.
void ReadDetails(int dir_fd, FileEntry& entry) {
  struct stat info {};
  if (fstatat(dir_fd, entry.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
      S_ISREG(info.st_mode)) {
    entry.size = static_cast<std::uint64_t>(info.st_size);
    entry.last_write = WriteTimeOf(info);
    entry.details = true;
  }
}

// The folder's entries by their directory entries' types; every entry listed is handed to
// `listed`, which may read its details through the folder's descriptor.
template <typename Listed>
std::vector<FileEntry> ListOpenFolder(DIR* dir, const Listed& listed) {
  std::vector<FileEntry> entries;
  // Most folders of a target tree hold a few dozen entries.
  entries.reserve(64);
  const int dir_fd = dirfd(dir);
  for (;;) {
    const dirent* item = readdir(dir);
    if (item == nullptr) {
      break;
    }
    const char* name = item->d_name;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) {
      continue;
    }
    switch (item->d_type) {
      case DT_REG:
      case DT_DIR: {
        FileEntry entry;
        entry.name = name;
        entry.is_directory = item->d_type == DT_DIR;
        entry.details = false;
        entries.push_back(std::move(entry));
        break;
      }
      case DT_LNK:
      case DT_UNKNOWN:
        // Only a look at the entry tells what it stands for.
        if (const std::optional<struct stat> info = ListableState(dir_fd, name)) {
          entries.push_back(MakeEntry(name, *info));
          break;
        }
        continue;
      default:
        // Pipes, devices and sockets are never listed.
        continue;
    }
    listed(dir_fd, entries.back());
  }
  return entries;
}

}  // namespace

std::vector<FileEntry> PosixFileSystem::ListFolder(const std::string& folder) {
  return ListFolderWithDetails(folder, {});
}

std::vector<FileEntry> PosixFileSystem::ListFolderWithDetails(const std::string& folder,
                                                              const DetailsWanted& wants_details) {
  if (!Usable(folder)) {
    return {};
  }
  const DirectoryStream stream(OpenFolderStream(folder));
  if (stream.Get() == nullptr) {
    return {};
  }
  if (!wants_details) {
    return ListOpenFolder(stream.Get(), [](int, FileEntry&) {});
  }
  return ListOpenFolder(stream.Get(), [&wants_details](int dir_fd, FileEntry& entry) {
    if (wants_details(entry) && !entry.details && !entry.is_directory) {
      ReadDetails(dir_fd, entry);
    }
  });
}

void PosixFileSystem::FillDetails(const std::string& folder,
                                  const std::vector<FileEntry*>& entries) {
  if (!Usable(folder)) {
    return;
  }
  const Descriptor dir_fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir_fd.Valid()) {
    return;
  }
  for (FileEntry* entry : entries) {
    // The entry was a regular file when listed; what stands there now must still be one.
    if (entry != nullptr && !entry->details && !entry->is_directory) {
      ReadDetails(dir_fd.Get(), *entry);
    }
  }
}

LocalTimeConverter PosixFileSystem::LocalTimeConversion() {
  ReadPosixTimeZone();
  return [](FileTime time) { return PosixFileTimeToLocalTimeInReadZone(time); };
}

std::optional<LocalTime> PosixFileSystem::FileTimeToLocalTime(FileTime time) {
  return PosixFileTimeToLocalTime(time);
}

std::optional<FileTime> PosixFileSystem::LocalTimeToFileTime(const LocalTime& time) {
  return PosixLocalTimeToFileTime(time);
}

}  // namespace platform
