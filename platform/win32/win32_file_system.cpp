/*
 * Carries out file queries, reads, writes, listings and time conversions through the
 * wide-character Windows calls. A path is first checked for emptiness and NUL, then widened for
 * the call. The queries and DeleteFile share Attributes, while the methods that touch content
 * share OpenDiskFile and leave closing to a Handle object. Failures come back as false, an empty
 * optional or an empty list, without the system's error code. Times travel as one 64-bit FILETIME
 * count and become calendar fields only in the two conversion methods at the end.
 */
#include "platform/win32/win32_file_system.h"

#include <windows.h>
// The port's method of that name is meant, not the system's macro.
#undef DeleteFile

#include <algorithm>
#include <limits>

#include "platform/paths.h"
#include "platform/wildcard.h"
#include "platform/win32/win32_local_time.h"
#include "platform/win32/win32_text.h"

namespace platform {
namespace {

// A path the system calls can take: not empty and without NUL characters, which would silently
// cut it short.
bool Usable(std::string_view path) {
  return !path.empty() && path.find('\0') == std::string_view::npos;
}

FileTime FromFileTime(const FILETIME& time) {
  // The cast must come before the shift, since a DWORD has only 32 bits. High 1 and low 5 give
  // 0x100000005.
  return (static_cast<FileTime>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

FILETIME ToFileTime(FileTime time) {
  FILETIME result{};
  result.dwLowDateTime = static_cast<DWORD>(time & 0xFFFFFFFFu);
  result.dwHighDateTime = static_cast<DWORD>(time >> 32);
  return result;
}

// One call fetches the attributes, size and times without opening the file. Nothing comes back for
// an unusable path or when the system refuses the query, so a caller cannot tell a missing file
// from an unreadable one.
std::optional<WIN32_FILE_ATTRIBUTE_DATA> Attributes(const std::string& path) {
  if (!Usable(path))
    return std::nullopt;
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(WideText(path).c_str(), GetFileExInfoStandard, &data))
    return std::nullopt;
  return data;
}

bool IsFolder(DWORD attributes) {
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Closes the handle when it goes out of scope.
class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() {
    if (Valid())
      CloseHandle(handle_);
  }
  // A copy would close the same handle twice, and by then its value might belong to another
  // object.
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;

  HANDLE Get() const { return handle_; }
  // CreateFileW reports failure as INVALID_HANDLE_VALUE, other system calls as null; neither may
  // be closed.
  bool Valid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }

 private:
  HANDLE handle_;
};

// Opens a disk file only (no folder, device or pipe). Others may read, write and delete the
// file meanwhile, as they may on POSIX.
HANDLE OpenDiskFile(const std::string& path, DWORD access, DWORD disposition) {
  // A folder fails already in CreateFileW, which opens one only with FILE_FLAG_BACKUP_SEMANTICS.
  // Names such as "NUL" do open, so the type is checked afterwards on the handle. The caller owns
  // the handle returned.
  if (!Usable(path))
    return INVALID_HANDLE_VALUE;
  HANDLE handle = CreateFileW(WideText(path).c_str(), access,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE)
    return handle;
  if (GetFileType(handle) != FILE_TYPE_DISK) {
    CloseHandle(handle);
    return INVALID_HANDLE_VALUE;
  }
  return handle;
}

bool WriteAll(HANDLE handle, std::string_view bytes) {
  while (!bytes.empty()) {
    // WriteFile counts in a DWORD, so a longer text goes out in pieces of at most 0x7FFFFFFF
    // bytes. 5 GiB, for example, takes at least three rounds.
    const DWORD chunk = static_cast<DWORD>(
        std::min<std::size_t>(bytes.size(), std::numeric_limits<DWORD>::max() / 2));
    DWORD written = 0;
    // A write that succeeds with no bytes taken would otherwise repeat this loop forever.
    if (!WriteFile(handle, bytes.data(), chunk, &written, nullptr) || written == 0)
      return false;
    bytes.remove_prefix(written);
  }
  return true;
}

// Ends the directory search when it goes out of scope.
class Search {
 public:
  // A search handle must be ended with FindClose, not CloseHandle, so Handle cannot hold it.
  explicit Search(HANDLE handle) : handle_(handle) {}
  ~Search() {
    if (handle_ != INVALID_HANDLE_VALUE)
      FindClose(handle_);
  }
  Search(const Search&) = delete;
  Search& operator=(const Search&) = delete;

  HANDLE Get() const { return handle_; }

 private:
  HANDLE handle_;
};

FileEntry MakeEntry(const WIN32_FIND_DATAW& data) {
  FileEntry entry;
  entry.name = NarrowText(data.cFileName);
  entry.is_directory = IsFolder(data.dwFileAttributes);
  entry.size = entry.is_directory
                   ? 0
                   : (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  entry.last_write = FromFileTime(data.ftLastWriteTime);
  return entry;
}

bool InRange(int value, int low, int high) {
  return value >= low && value <= high;
}

}  // namespace

bool Win32FileSystem::Exists(const std::string& path) {
  return Attributes(path).has_value();
}

bool Win32FileSystem::IsDirectory(const std::string& path) {
  const std::optional<WIN32_FILE_ATTRIBUTE_DATA> data = Attributes(path);
  return data && IsFolder(data->dwFileAttributes);
}

std::optional<std::uint64_t> Win32FileSystem::Size(const std::string& path) {
  const std::optional<WIN32_FILE_ATTRIBUTE_DATA> data = Attributes(path);
  if (!data || IsFolder(data->dwFileAttributes))
    return std::nullopt;
  return (static_cast<std::uint64_t>(data->nFileSizeHigh) << 32) | data->nFileSizeLow;
}

std::optional<FileTime> Win32FileSystem::LastWriteTime(const std::string& path) {
  const std::optional<WIN32_FILE_ATTRIBUTE_DATA> data = Attributes(path);
  if (!data)
    return std::nullopt;
  return FromFileTime(data->ftLastWriteTime);
}

bool Win32FileSystem::DeleteFile(const std::string& path) {
  const std::optional<WIN32_FILE_ATTRIBUTE_DATA> data = Attributes(path);
  if (!data || IsFolder(data->dwFileAttributes))
    return false;
  return DeleteFileW(WideText(path).c_str()) != 0;
}

bool Win32FileSystem::CreateEmptyFile(const std::string& path) {
  // Cut only after the check, so that nothing but a disk file is truncated.
  const Handle file(OpenDiskFile(path, GENERIC_WRITE, OPEN_ALWAYS));
  if (!file.Valid())
    return false;
  // SetEndOfFile cuts at the current position, so the pointer is put at offset 0 first.
  // OPEN_ALWAYS itself leaves an existing file's content alone.
  LARGE_INTEGER start{};
  return SetFilePointerEx(file.Get(), start, nullptr, FILE_BEGIN) && SetEndOfFile(file.Get());
}

std::optional<std::string> Win32FileSystem::ReadWholeFile(const std::string& path) {
  const Handle file(OpenDiskFile(path, GENERIC_READ, OPEN_EXISTING));
  if (!file.Valid())
    return std::nullopt;
  std::string content;
  char buffer[65536];
  for (;;) {
    DWORD count = 0;
    // An error midway drops what was read so far: the caller gets the whole content or nothing.
    if (!ReadFile(file.Get(), buffer, sizeof buffer, &count, nullptr))
      return std::nullopt;
    // A successful read of zero bytes marks the end of the file; an empty file thus gives an empty
    // string, not nullopt.
    if (count == 0)
      return content;
    content.append(buffer, count);
  }
}

bool Win32FileSystem::AppendBytes(const std::string& path, std::string_view bytes) {
  // With FILE_APPEND_DATA and no general write access, the system puts each write at the file's
  // current end, even when others append meanwhile. Empty bytes still create a missing file.
  const Handle file(OpenDiskFile(path, FILE_APPEND_DATA, OPEN_ALWAYS));
  return file.Valid() && WriteAll(file.Get(), bytes);
}

std::vector<FileEntry> Win32FileSystem::FindFiles(const std::string& folder,
                                                  std::string_view pattern) {
  std::vector<FileEntry> entries;
  // A separator in the pattern would name another folder; the programs never do that.
  if (!Usable(folder) || pattern.find_first_of("/\\") != std::string_view::npos ||
      pattern.find('\0') != std::string_view::npos)
    return entries;
  // The system lists every entry; the project's rules choose among them.
  WIN32_FIND_DATAW data{};
  const Search search(FindFirstFileExW(WideText(JoinPath(folder, "*")).c_str(), FindExInfoBasic,
                                       &data, FindExSearchNameMatch, nullptr,
                                       FIND_FIRST_EX_LARGE_FETCH));
  if (search.Get() == INVALID_HANDLE_VALUE)
    return entries;
  const WildcardPattern matcher(pattern);
  // The opening call has already filled data with the first entry, so it is handled before the
  // next one is fetched. "." and ".." are treated like other names where the system lists them.
  do {
    FileEntry entry = MakeEntry(data);
    if (matcher.Matches(entry.name))
      entries.push_back(std::move(entry));
  } while (FindNextFileW(search.Get(), &data));
  return entries;
}

std::optional<LocalTime> Win32FileSystem::FileTimeToLocalTime(FileTime time) {
  const FILETIME file_time = ToFileTime(time);
  SYSTEMTIME utc{};
  SYSTEMTIME local{};
  // The null zone means the computer's current one. Its daylight saving rules are applied for the
  // date converted, not for today.
  if (!FileTimeToSystemTime(&file_time, &utc) ||
      !SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local))
    return std::nullopt;
  return LocalTimeOf(local);
}

std::optional<FileTime> Win32FileSystem::LocalTimeToFileTime(const LocalTime& time) {
  // What a calendar does not have is refused, as on POSIX.
  if (!InRange(time.year, 1601, 30827) || !InRange(time.month, 1, 12) ||
      !InRange(time.day, 1, 31) || !InRange(time.hour, 0, 23) || !InRange(time.minute, 0, 59) ||
      !InRange(time.second, 0, 59) || !InRange(time.milliseconds, 0, 999))
    return std::nullopt;
  // The ranges are checked before this narrowing to 16 bits: a month of 65537 would otherwise
  // arrive as 1. The weekday is left at 0, since the conversion does not need it.
  SYSTEMTIME local{};
  local.wYear = static_cast<WORD>(time.year);
  local.wMonth = static_cast<WORD>(time.month);
  local.wDay = static_cast<WORD>(time.day);
  local.wHour = static_cast<WORD>(time.hour);
  local.wMinute = static_cast<WORD>(time.minute);
  local.wSecond = static_cast<WORD>(time.second);
  local.wMilliseconds = static_cast<WORD>(time.milliseconds);
  SYSTEMTIME utc{};
  FILETIME file_time{};
  // The conversions refuse a day past the month's end (31 April).
  if (!TzSpecificLocalTimeToSystemTime(nullptr, &local, &utc) ||
      !SystemTimeToFileTime(&utc, &file_time))
    return std::nullopt;
  return FromFileTime(file_time);
}

}  // namespace platform
