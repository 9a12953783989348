#pragma once

#include "platform/profile.h"

namespace platform {

// Profile files through the system's own GetPrivateProfileStringW family. The project's
// IniProfile is the reference it is tested against; a program may choose either. Like
// IniProfile it refuses to write names and values that could not be read back as written.
class Win32Profile final : public Profile {
 public:
  std::string GetString(std::string_view path, std::string_view section, std::string_view key,
                        std::string_view default_value, std::size_t buffer_size) override;
  std::int32_t GetInt(std::string_view path, std::string_view section, std::string_view key,
                      std::int32_t default_value) override;
  bool WriteString(std::string_view path, std::string_view section, std::string_view key,
                   std::string_view value) override;
};

}  // namespace platform
