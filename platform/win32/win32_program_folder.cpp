#include "platform/win32/win32_program_folder.h"

#include <windows.h>

#include "platform/paths.h"
#include "platform/win32/win32_text.h"

namespace platform {

std::string Win32ProgramFolder() {
  // Long paths do not fit MAX_PATH: the buffer grows until the whole name fits.
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0)
      return {};
    if (length < name.size()) {
      name.resize(length);
      break;
    }
    if (name.size() >= 32'768)
      return {};
    name.resize(name.size() * 2);
  }
  std::string folder = FolderPart(NarrowText(name));
  // A program at a drive's root lives in that root, not in the drive's current folder.
  if (folder.size() == 2 && folder[1] == ':')
    folder.push_back('\\');
  return folder;
}

}  // namespace platform
