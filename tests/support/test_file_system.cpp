/*
 * Passes file calls on to a real file system while recording searches, listings and detail reads,
 * and refusing chosen writes. A call is noted before it goes through, so a search that finds
 * nothing still counts; creating and appending ask Fails first, and a refused write does not reach
 * the disk.
 */
#include "tests/support/test_file_system.h"

namespace test_support {

int TestFileSystem::SearchCount() const {
  int count = 0;
  for (const auto& [folder, searches] : searches_) {
    count += searches;
  }
  return count;
}

bool TestFileSystem::CreateEmptyFile(const std::string& path) {
  return !Fails(path) && real_.CreateEmptyFile(path);
}

bool TestFileSystem::AppendBytes(const std::string& path, std::string_view bytes) {
  return !Fails(path) && real_.AppendBytes(path, bytes);
}

std::vector<platform::FileEntry> TestFileSystem::FindFiles(const std::string& folder,
                                                           std::string_view pattern) {
  ++searches_[folder];
  return real_.FindFiles(folder, pattern);
}

std::vector<platform::FileEntry> TestFileSystem::ListFolder(const std::string& folder) {
  ++listings_[folder];
  return real_.ListFolder(folder);
}

void TestFileSystem::FillDetails(const std::string& folder,
                                 const std::vector<platform::FileEntry*>& entries) {
  for (const platform::FileEntry* entry : entries) {
    detail_reads_.push_back(entry->name);
  }
  real_.FillDetails(folder, entries);
}

// Compares the end of the path with the name. The length check comes first because the subtraction
// would wrap round for a shorter path.
bool TestFileSystem::Fails(const std::string& path) const {
  return !failing_name_.empty() && path.size() >= failing_name_.size() &&
         path.compare(path.size() - failing_name_.size(), failing_name_.size(), failing_name_) == 0;
}

}  // namespace test_support
