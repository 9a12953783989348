#pragma once

#include "platform/registry.h"

namespace platform {

// The registry of Windows itself: DWORDs under HKEY_CURRENT_USER, texts under
// HKEY_LOCAL_MACHINE. Key paths may use '/' as well as '\' between parts.
class Win32Registry final : public Registry {
 public:
  bool WriteCurrentUserDword(std::string_view key_path, std::string_view value_name,
                             std::uint32_t value) override;
  std::optional<std::string> ReadLocalMachineString(std::string_view key_path,
                                                    std::string_view value_name) override;
};

}  // namespace platform
