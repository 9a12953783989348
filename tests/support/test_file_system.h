#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "tests/support/native_file_system.h"

namespace test_support {

// The real file system, with what tests need to see and to break: the listings and searches of
// each folder are counted, the files whose details are read are kept, and writes of files of one
// name can be made to fail, as in a folder only for reading.
class TestFileSystem final : public platform::FileSystem {
 public:
  // Writes of files with this name fail; empty: none fail.
  void FailWritesOf(std::string name) { failing_name_ = std::move(name); }

  // ListFolder calls by folder.
  const std::map<std::string, int>& Listings() const { return listings_; }
  // FindFiles calls by folder (a search for a pattern, not through ListFolder).
  const std::map<std::string, int>& Searches() const { return searches_; }
  int SearchCount() const;
  // The names of the entries whose details were read, in order.
  const std::vector<std::string>& DetailReads() const { return detail_reads_; }

  bool Exists(const std::string& path) override { return real_.Exists(path); }
  bool IsDirectory(const std::string& path) override { return real_.IsDirectory(path); }
  std::optional<std::uint64_t> Size(const std::string& path) override { return real_.Size(path); }
  std::optional<platform::FileTime> LastWriteTime(const std::string& path) override {
    return real_.LastWriteTime(path);
  }
  bool DeleteFile(const std::string& path) override { return real_.DeleteFile(path); }
  bool CreateEmptyFile(const std::string& path) override;
  std::optional<std::string> ReadWholeFile(const std::string& path) override {
    return real_.ReadWholeFile(path);
  }
  bool AppendBytes(const std::string& path, std::string_view bytes) override;
  std::vector<platform::FileEntry> FindFiles(const std::string& folder,
                                             std::string_view pattern) override;
  std::vector<platform::FileEntry> ListFolder(const std::string& folder) override;
  void FillDetails(const std::string& folder,
                   const std::vector<platform::FileEntry*>& entries) override;
  platform::LocalTimeConverter LocalTimeConversion() override {
    return real_.LocalTimeConversion();
  }
  std::optional<platform::LocalTime> FileTimeToLocalTime(platform::FileTime time) override {
    return real_.FileTimeToLocalTime(time);
  }
  std::optional<platform::FileTime> LocalTimeToFileTime(const platform::LocalTime& time) override {
    return real_.LocalTimeToFileTime(time);
  }

 private:
  bool Fails(const std::string& path) const;

  NativeFileSystem real_;
  std::string failing_name_;
  std::map<std::string, int> listings_;
  std::map<std::string, int> searches_;
  std::vector<std::string> detail_reads_;
};

}  // namespace test_support
