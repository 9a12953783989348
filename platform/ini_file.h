#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// Whole-file reading and safe replacement for the profile files.
namespace platform::ini {

// The largest profile file that is read or edited; a larger one counts as unusable.
inline constexpr std::uintmax_t kMaxFileBytes = 1u << 20;

enum class FileState {
  kMissing,   // nothing at the path
  kRead,      // a regular file, read whole
  kUnusable,  // a folder, a device, or a file that cannot be read
  kTooLarge,  // a regular file past kMaxFileBytes: damage, never read nor rewritten
};

struct FileContents {
  FileState state = FileState::kMissing;
  std::string bytes;
};

FileContents ReadWholeFile(const std::filesystem::path& path);

// Replaces the file's contents through a temporary file beside it, flushed to the disk, and
// a rename (ReplaceFileAtomically), so a failed write never leaves a half-written or lost
// file. An existing file must be writable in place, as the Windows functions require; its
// permissions are kept.
bool ReplaceFileContents(const std::filesystem::path& path, std::string_view bytes);

}  // namespace platform::ini
