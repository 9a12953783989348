#include "platform/ini_file.h"

#include <cstdio>
#include <memory>
#include <system_error>

#include "platform/file_replace.h"

namespace platform::ini {
namespace {

namespace fs = std::filesystem;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

FilePtr Open(const fs::path& path, const char* mode) {
  return FilePtr(std::fopen(path.c_str(), mode));
}

}  // namespace

FileContents ReadWholeFile(const fs::path& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (status.type() == fs::file_type::not_found)
    return {FileState::kMissing, {}};
  // Checked before opening: a folder or a pipe must not be opened and read at all.
  if (error || status.type() != fs::file_type::regular)
    return {FileState::kUnusable, {}};

  // A settings file of megabytes is damage, not settings: it is neither read nor rewritten.
  const std::uintmax_t size = fs::file_size(path, error);
  if (error)
    return {FileState::kUnusable, {}};
  if (size > kMaxFileBytes)
    return {FileState::kTooLarge, {}};
  FilePtr file = Open(path, "rb");
  if (!file)
    return {FileState::kUnusable, {}};
  FileContents contents{FileState::kRead, {}};
  char buffer[65536];
  std::size_t count = 0;
  while ((count = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
    contents.bytes.append(buffer, count);
    // The file may grow while it is read.
    if (contents.bytes.size() > kMaxFileBytes)
      return {FileState::kTooLarge, {}};
  }
  if (std::ferror(file.get()))
    return {FileState::kUnusable, {}};
  return contents;
}

bool ReplaceFileContents(const fs::path& path, std::string_view bytes) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (status.type() == fs::file_type::regular) {
    // Opening for update changes nothing but fails on a read-only file, which the Windows
    // functions refuse to write even where the folder would allow a rename.
    if (!Open(path, "r+b"))
      return false;
  }
  return ReplaceFileAtomically(path, bytes);
}

}  // namespace platform::ini
