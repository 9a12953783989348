#include "platform/file_system.h"

#include "platform/paths.h"

namespace platform {

std::vector<FileEntry> FileSystem::ListFolder(const std::string& folder) {
  std::vector<FileEntry> entries = FindFiles(folder, "*");
  std::erase_if(entries,
                [](const FileEntry& entry) { return entry.name == "." || entry.name == ".."; });
  return entries;
}

void FileSystem::FillDetails(const std::string& folder, const std::vector<FileEntry*>& entries) {
  for (FileEntry* entry : entries) {
    if (entry == nullptr || entry->details || entry->is_directory) {
      continue;
    }
    const std::string path = JoinPath(folder, entry->name);
    const std::optional<std::uint64_t> size = Size(path);
    const std::optional<FileTime> time = LastWriteTime(path);
    // Size and time are stored together or not at all, so a file that vanished between the calls
    // stays without details.
    if (size && time) {
      entry->size = *size;
      entry->last_write = *time;
      entry->details = true;
    }
  }
}

std::vector<FileEntry> FileSystem::ListFolderWithDetails(const std::string& folder,
                                                         const DetailsWanted& wants_details) {
  std::vector<FileEntry> entries = ListFolder(folder);
  std::vector<FileEntry*> wanted;
  for (FileEntry& entry : entries) {
    if (wants_details(entry) && !entry.details && !entry.is_directory) {
      wanted.push_back(&entry);
    }
  }
  if (!wanted.empty()) {
    FillDetails(folder, wanted);
  }
  return entries;
}

LocalTimeConverter FileSystem::LocalTimeConversion() {
  // The function keeps a pointer to this object and must not outlive it.
  return [this](FileTime time) { return FileTimeToLocalTime(time); };
}

}  // namespace platform
