#include "platform/win32/win32_program_search.h"

#include <windows.h>

#include <filesystem>
#include <vector>

#include "platform/paths.h"
#include "platform/win32/win32_program_folder.h"
#include "platform/win32/win32_text.h"

namespace platform {
namespace {

using FolderCall = UINT(WINAPI*)(LPWSTR, UINT);

std::string SystemFolder(FolderCall call) {
  wchar_t folder[MAX_PATH + 1] = {};
  const UINT length = call(folder, MAX_PATH + 1);
  return length == 0 || length > MAX_PATH ? std::string() : NarrowText(folder);
}

// The absolute folders of PATH, without the quotes that may surround one.
std::vector<std::string> SearchPathFolders() {
  std::vector<std::string> folders;
  const DWORD size = GetEnvironmentVariableW(L"PATH", nullptr, 0);
  if (size == 0)
    return folders;
  std::wstring value(size, L'\0');
  const DWORD length = GetEnvironmentVariableW(L"PATH", value.data(), size);
  if (length == 0 || length >= size)
    return folders;
  value.resize(length);
  std::size_t start = 0;
  while (start <= value.size()) {
    const std::size_t end = std::min(value.find(L';', start), value.size());
    std::wstring folder = value.substr(start, end - start);
    if (folder.size() >= 2 && folder.front() == L'"' && folder.back() == L'"')
      folder = folder.substr(1, folder.size() - 2);
    // A relative entry would be taken from the working folder.
    if (!folder.empty() && std::filesystem::path(folder).is_absolute())
      folders.push_back(NarrowText(folder));
    start = end + 1;
  }
  return folders;
}

bool IsFile(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(WideText(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace

std::optional<std::string> SearchProgram(const std::string& name) {
  if (name.empty() || name.find_first_of("\\/:") != std::string::npos ||
      name.find('\0') != std::string::npos)
    return std::nullopt;
  std::vector<std::string> names;
  if (ExtensionPart(name).empty())
    names.push_back(name + ".exe");
  names.push_back(name);
  std::vector<std::string> folders = {Win32ProgramFolder(), SystemFolder(GetSystemDirectoryW),
                                      SystemFolder(GetWindowsDirectoryW)};
  for (std::string& folder : SearchPathFolders())
    folders.push_back(std::move(folder));
  for (const std::string& folder : folders) {
    if (folder.empty())
      continue;
    for (const std::string& candidate : names) {
      const std::string path = JoinPath(folder, candidate);
      if (IsFile(path))
        return path;
    }
  }
  return std::nullopt;
}

}  // namespace platform
