#pragma once

#include <cstdio>
#include <filesystem>
#include <string_view>

namespace platform {

// The steps by which a file's contents are replaced, each one able to fail as a disk can
// (full, read-only, gone, failing). The real steps touch the disk; a test overrides one of
// them to fail and checks that the old file stays and no temporary file is left.
class FileReplaceSteps {
 public:
  virtual ~FileReplaceSteps() = default;

  // Writes every byte to the new file; false on a short write (a full disk).
  virtual bool Write(std::FILE* file, std::string_view bytes) const;
  // Flushes the new file to the disk before it takes the old one's place.
  virtual bool SyncFile(std::FILE* file) const;
  virtual bool Close(std::FILE* file) const;
  virtual bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) const;
  // Flushes the folder after the rename, so that the new entry survives a power loss.
  virtual bool SyncFolder(const std::filesystem::path& folder) const;
};

// The steps as the disk takes them.
const FileReplaceSteps& RealFileReplaceSteps();

// Replaces the file's contents through a temporary file beside it ("<name>.<random>.tmp"),
// flushed to the disk, and a rename; then the folder is flushed. When any step fails the
// temporary file is removed and the old file is left as it was; false then. An existing
// file keeps its permissions; a symbolic link stays and its target gets the new contents.
bool ReplaceFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                           const FileReplaceSteps& steps = RealFileReplaceSteps());

}  // namespace platform
