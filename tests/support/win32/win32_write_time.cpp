/*
 * Opens the file or folder just to change its attributes, sets the last write time alone, and
 * closes the handle whether or not that worked.
 */
#include <windows.h>

#include "platform/win32/win32_text.h"
#include "tests/support/write_time.h"

namespace test_support {

bool SetWriteTimeOf(const std::string& path, platform::FileTime time, std::string& error) {
  // Without FILE_FLAG_BACKUP_SEMANTICS a folder could not be opened.
  const HANDLE file = CreateFileW(platform::WideText(path).c_str(), FILE_WRITE_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    error = "cannot open it (error " + std::to_string(GetLastError()) + ")";
    return false;
  }
  FILETIME write_time{};
  write_time.dwLowDateTime = static_cast<DWORD>(time & 0xFFFFFFFFu);
  write_time.dwHighDateTime = static_cast<DWORD>(time >> 32);
  const bool set = SetFileTime(file, nullptr, nullptr, &write_time) != 0;
  // The error is read before CloseHandle, which may replace it.
  if (!set)
    error = "the system refused (error " + std::to_string(GetLastError()) + ")";
  CloseHandle(file);
  return set;
}

}  // namespace test_support
