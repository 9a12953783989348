#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/profile.h"

namespace platform {

class IniFileReader;

// Profile files on a local file system, read and edited with the Windows rules on every
// platform. Read parses the file once for a load of many keys, and a file read again while its
// size and last-write time stand as they were is not parsed again (a command-line run loads
// one folder's settings for each of its files), unless it was written in the last seconds; a
// write through this object always counts as a change. A file too large to be a profile file is
// neither read nor rewritten, and is reported once.
class IniProfile final : public Profile {
 public:
  // Told the path of each file refused for its size, once per path, on the calling thread.
  using TooLargeReport = std::function<void(const std::string& path)>;
  explicit IniProfile(TooLargeReport too_large = {}) : too_large_(std::move(too_large)) {}

  std::string GetString(std::string_view path, std::string_view section, std::string_view key,
                        std::string_view default_value, std::size_t buffer_size) override;
  std::int32_t GetInt(std::string_view path, std::string_view section, std::string_view key,
                      std::int32_t default_value) override;
  bool WriteString(std::string_view path, std::string_view section, std::string_view key,
                   std::string_view value) override;
  std::unique_ptr<ProfileReader> Read(std::string_view path) override;

 private:
  class IniFileReaderShare;
  // A parsed file and what its file looked like when it was read.
  struct ParsedFile {
    std::string path;
    std::uintmax_t size = 0;
    std::filesystem::file_time_type write_time;
    std::shared_ptr<const IniFileReader> reader;
  };
  static constexpr std::size_t kParsedFilesKept = 8;

  void ReportTooLarge(std::string_view path);
  // The parsed file at the path: the kept one while the file is unchanged, else read anew.
  std::shared_ptr<const IniFileReader> Parsed(std::string_view path);
  void ForgetParsed(std::string_view path);

  TooLargeReport too_large_;
  std::mutex parsed_mutex_;
  std::vector<ParsedFile> parsed_;  // the most recent first
  std::mutex reported_mutex_;
  std::set<std::string, std::less<>> reported_;
};

}  // namespace platform
