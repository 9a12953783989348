#include "platform/ini_file.h"

#include <fstream>
#include <system_error>

#include "platform/file_replace.h"

namespace platform::ini {
namespace {

namespace fs = std::filesystem;

}  // namespace

FileContents ReadWholeFile(const fs::path& path) {
  // One look before opening: the size of a regular file; a folder or a pipe has none and must
  // not be opened and read at all.
  std::error_code error;
  const std::uintmax_t size = fs::file_size(path, error);
  if (error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory)
    return {FileState::kMissing, {}};
  if (error)
    return {FileState::kUnusable, {}};
  // A settings file of megabytes is damage, not settings: it is neither read nor rewritten.
  if (size > kMaxFileBytes)
    return {FileState::kTooLarge, {}};
  // The stream takes the path in the system's own form (wide on Windows).
  std::ifstream file(path, std::ios::binary);
  if (!file)
    return {FileState::kUnusable, {}};
  FileContents contents{FileState::kRead, {}};
  char buffer[65536];
  for (;;) {
    file.read(buffer, sizeof buffer);
    const std::streamsize count = file.gcount();
    if (count <= 0)
      break;
    contents.bytes.append(buffer, static_cast<std::size_t>(count));
    // The file may grow while it is read.
    if (contents.bytes.size() > kMaxFileBytes)
      return {FileState::kTooLarge, {}};
  }
  if (file.bad())
    return {FileState::kUnusable, {}};
  return contents;
}

bool ReplaceFileContents(const fs::path& path, std::string_view bytes) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (status.type() == fs::file_type::regular) {
    // Opening for update changes nothing but fails on a read-only file, which the Windows
    // functions refuse to write even where the folder would allow a rename.
    if (!std::fstream(path, std::ios::in | std::ios::out | std::ios::binary))
      return false;
  }
  return ReplaceFileAtomically(path, bytes);
}

}  // namespace platform::ini
