#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <system_error>

#include "platform/file_sync.h"

namespace platform {

std::FILE* OpenNewFile(const std::filesystem::path& path) {
  // CREATE_NEW: never reuse a name that someone else holds.
  HANDLE handle = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE)
    return nullptr;
  const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY);
  if (descriptor == -1) {
    CloseHandle(handle);
    return nullptr;
  }
  std::FILE* file = _fdopen(descriptor, "wb");
  if (file == nullptr)
    _close(descriptor);
  return file;
}

bool SyncFileToDisk(std::FILE* file) {
  if (std::fflush(file) != 0)
    return false;
  const intptr_t handle = _get_osfhandle(_fileno(file));
  if (handle == -1)
    return false;
  return FlushFileBuffers(reinterpret_cast<HANDLE>(handle)) != 0;
}

bool SyncFolderToDisk(const std::filesystem::path& folder) {
  // A program cannot flush a folder's entries on Windows; the file system journals them.
  std::error_code error;
  return std::filesystem::is_directory(folder.empty() ? std::filesystem::path(".") : folder, error);
}

}  // namespace platform
