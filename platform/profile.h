#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/profile_reader.h"

namespace platform {

// Private profile (INI) files, read and written with the Windows rules. Paths and
// texts are UTF-8; limits count UTF-16 units.
class Profile {
 public:
  virtual ~Profile() = default;

  // The value of key in section, cut to buffer_size - 1 UTF-16 units without splitting
  // a surrogate pair. An empty value gives "". When the file, the section or the key is
  // missing, the default comes back, its trailing blanks trimmed and cut the same way.
  virtual std::string GetString(std::string_view path, std::string_view section,
                                std::string_view key, std::string_view default_value,
                                std::size_t buffer_size) = 0;

  // The leading number of the value (blanks, optional sign, digits in the base of a
  // lower-case "0x", "0o" or "0b" prefix, decimal otherwise; 0 when there are none), wrapped
  // modulo 2^32. The default when the file, the section or the key is missing or the value
  // is empty.
  virtual std::int32_t GetInt(std::string_view path, std::string_view section, std::string_view key,
                              std::int32_t default_value) = 0;

  // Sets key in section to value, editing the file in place and creating the section
  // or the file when missing. False when the file cannot be written, and when a name or
  // the value holds a line break, which would split the line into keys nobody wrote.
  virtual bool WriteString(std::string_view path, std::string_view section, std::string_view key,
                           std::string_view value) = 0;

  // The file read once, for a load of many keys. This default asks GetString and GetInt for
  // each reading; a profile that can parse the file once does so.
  virtual std::unique_ptr<ProfileReader> Read(std::string_view path);

 protected:
  Profile() = default;
  Profile(const Profile&) = default;
  Profile& operator=(const Profile&) = default;
};

}  // namespace platform
