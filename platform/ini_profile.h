#pragma once

#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <utility>

#include "platform/profile.h"

namespace platform {

// Profile files on a local file system, read and edited with the Windows rules on every
// platform. Keeps no state: every call reads the file afresh, so a change made by
// another program is seen at once; Read parses the file once for a load of many keys.
// A file too large to be a profile file is neither read nor rewritten, and is reported once.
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
  void ReportTooLarge(std::string_view path);

  TooLargeReport too_large_;
  std::mutex reported_mutex_;
  std::set<std::string, std::less<>> reported_;
};

}  // namespace platform
