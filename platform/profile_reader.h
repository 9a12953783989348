#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// One profile file, read once: every reading follows the rules of Profile's GetString and
// GetInt, on the file as it stood when it was read. A load of many keys reads the file once.
class ProfileReader {
 public:
  virtual ~ProfileReader() = default;

  virtual std::string GetString(std::string_view section, std::string_view key,
                                std::string_view default_value, std::size_t buffer_size) const = 0;
  virtual std::int32_t GetInt(std::string_view section, std::string_view key,
                              std::int32_t default_value) const = 0;

 protected:
  ProfileReader() = default;
  ProfileReader(const ProfileReader&) = default;
  ProfileReader& operator=(const ProfileReader&) = default;
};

}  // namespace platform
