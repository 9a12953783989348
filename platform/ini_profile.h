#pragma once

#include "platform/profile.h"

namespace platform {

// Profile files on a local file system, read and edited with the Windows rules on every
// platform. Keeps no state: every call reads the file afresh, so a change made by
// another program is seen at once; Read parses the file once for a load of many keys.
class IniProfile final : public Profile {
 public:
  std::string GetString(std::string_view path, std::string_view section, std::string_view key,
                        std::string_view default_value, std::size_t buffer_size) override;
  std::int32_t GetInt(std::string_view path, std::string_view section, std::string_view key,
                      std::int32_t default_value) override;
  bool WriteString(std::string_view path, std::string_view section, std::string_view key,
                   std::string_view value) override;
  std::unique_ptr<ProfileReader> Read(std::string_view path) override;
};

}  // namespace platform
