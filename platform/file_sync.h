#pragma once

#include <cstdio>
#include <filesystem>

// The system's calls that a file replacement needs: a new file that nobody else holds, and
// flushing to the disk, so that a file replaced by a rename survives a power loss: the new
// file's data before the rename, the folder's entry after it. One adapter per system.
namespace platform {

// Creates the file for writing in binary; null when it exists already or cannot be made.
std::FILE* OpenNewFile(const std::filesystem::path& path);

// Flushes the stream and the file's data to the disk; false when either fails.
bool SyncFileToDisk(std::FILE* file);

// Flushes a folder's entries to the disk; false when it cannot be opened or flushed.
bool SyncFolderToDisk(const std::filesystem::path& folder);

}  // namespace platform
