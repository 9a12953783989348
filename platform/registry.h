#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The two registry uses of the programs. Key paths are written with '\' between parts, as on
// Windows, and match without regard to case; an empty value name is the key's default value.
class Registry {
 public:
  virtual ~Registry() = default;

  // Creates or opens the key under the current user and sets the value to a DWORD.
  virtual bool WriteCurrentUserDword(std::string_view key_path, std::string_view value_name,
                                     std::uint32_t value) = 0;

  // A text value of a key under the machine; nothing when the key or the value is missing.
  virtual std::optional<std::string> ReadLocalMachineString(std::string_view key_path,
                                                            std::string_view value_name) = 0;
};

}  // namespace platform
