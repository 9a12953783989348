#include "platform/file_replace.h"

#include <memory>
#include <random>
#include <string>
#include <system_error>

#include "platform/file_sync.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// A symbolic link is followed, so the link stays and its target gets the new contents.
fs::path WriteTarget(const fs::path& path) {
  std::error_code error;
  if (!fs::is_symlink(fs::symlink_status(path, error)))
    return path;
  const fs::path resolved = fs::weakly_canonical(path, error);
  return error ? path : resolved;
}

// ".<random>.tmp": unique enough, and no pattern the programs list matches it.
std::string TemporarySuffix() {
  thread_local std::mt19937_64 engine{std::random_device{}()};
  char text[32];
  std::snprintf(text, sizeof text, ".%016llx.tmp", static_cast<unsigned long long>(engine()));
  return text;
}

void RemoveQuietly(const fs::path& path) {
  std::error_code error;
  fs::remove(path, error);
}

// Writes the bytes into a new file beside the target and flushes it to the disk; empty
// path when that fails, and then nothing is left behind.
fs::path WriteTemporary(const fs::path& target, std::string_view bytes,
                        const FileReplaceSteps& steps) {
  constexpr int kAttempts = 8;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    fs::path temporary = target;
    temporary += TemporarySuffix();
    std::FILE* file = OpenNewFile(temporary);
    if (file == nullptr) {
      std::error_code error;
      if (fs::exists(temporary, error))
        continue;
      return {};
    }
    const bool written = steps.Write(file, bytes) && steps.SyncFile(file);
    const bool closed = steps.Close(file);
    if (written && closed)
      return temporary;
    RemoveQuietly(temporary);
    return {};
  }
  return {};
}

}  // namespace

bool FileReplaceSteps::Write(std::FILE* file, std::string_view bytes) const {
  return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
}

bool FileReplaceSteps::SyncFile(std::FILE* file) const {
  return SyncFileToDisk(file);
}

bool FileReplaceSteps::Close(std::FILE* file) const {
  return std::fclose(file) == 0;
}

bool FileReplaceSteps::Rename(const fs::path& from, const fs::path& to) const {
  std::error_code error;
  fs::rename(from, to, error);
  return !error;
}

bool FileReplaceSteps::SyncFolder(const fs::path& folder) const {
  return SyncFolderToDisk(folder);
}

const FileReplaceSteps& RealFileReplaceSteps() {
  static const FileReplaceSteps kSteps;
  return kSteps;
}

bool ReplaceFileAtomically(const fs::path& path, std::string_view bytes,
                           const FileReplaceSteps& steps) {
  const fs::path target = WriteTarget(path);
  std::error_code error;
  const fs::file_status status = fs::status(target, error);
  const bool exists = status.type() != fs::file_type::not_found;
  if (exists && (error || status.type() != fs::file_type::regular))
    return false;
  const fs::path temporary = WriteTemporary(target, bytes, steps);
  if (temporary.empty())
    return false;
  if (exists)
    fs::permissions(temporary, status.permissions(), error);
  if (!steps.Rename(temporary, target)) {
    RemoveQuietly(temporary);
    return false;
  }
  // The new contents are in place; a folder that cannot be flushed is still reported, since
  // they may not survive a power loss.
  return steps.SyncFolder(target.parent_path());
}

}  // namespace platform
