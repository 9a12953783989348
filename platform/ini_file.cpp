#include "platform/ini_file.h"

#include <cstdio>
#include <memory>
#include <random>
#include <system_error>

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

// A symbolic link is followed, so the link stays and its target gets the new contents.
fs::path WriteTarget(const fs::path& path) {
  std::error_code error;
  if (!fs::is_symlink(fs::symlink_status(path, error)))
    return path;
  const fs::path resolved = fs::weakly_canonical(path, error);
  return error ? path : resolved;
}

// "<name>.<random>.tmp": unique enough, and no pattern the programs list matches it.
std::string TemporarySuffix() {
  thread_local std::mt19937_64 engine{std::random_device{}()};
  char text[32];
  std::snprintf(text, sizeof text, ".%016llx.tmp", static_cast<unsigned long long>(engine()));
  return text;
}

// Writes the bytes into a new file beside the target; empty path when that fails.
fs::path WriteTemporary(const fs::path& target, std::string_view bytes) {
  constexpr int kAttempts = 8;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    fs::path temporary = target;
    temporary += TemporarySuffix();
    // "x": never reuse a name that someone else holds.
    FilePtr file = Open(temporary, "wbx");
    if (!file) {
      std::error_code error;
      if (fs::exists(temporary, error))
        continue;
      return {};
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    const bool closed = std::fclose(file.release()) == 0;
    if (written && closed)
      return temporary;
    std::error_code error;
    fs::remove(temporary, error);
    return {};
  }
  return {};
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
  if (fs::file_size(path, error) > kMaxFileBytes || error)
    return {FileState::kUnusable, {}};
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
      return {FileState::kUnusable, {}};
  }
  if (std::ferror(file.get()))
    return {FileState::kUnusable, {}};
  return contents;
}

bool ReplaceFileContents(const fs::path& path, std::string_view bytes) {
  const fs::path target = WriteTarget(path);
  std::error_code error;
  const fs::file_status status = fs::status(target, error);
  const bool exists = status.type() != fs::file_type::not_found;
  if (exists) {
    if (error || status.type() != fs::file_type::regular)
      return false;
    // Opening for update changes nothing but fails on a read-only file.
    if (!Open(target, "r+b"))
      return false;
  }
  const fs::path temporary = WriteTemporary(target, bytes);
  if (temporary.empty())
    return false;
  if (exists)
    fs::permissions(temporary, status.permissions(), error);
  fs::rename(temporary, target, error);
  if (error) {
    fs::remove(temporary, error);
    return false;
  }
  return true;
}

}  // namespace platform::ini
