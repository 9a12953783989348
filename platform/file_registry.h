#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/product_config.h"
#include "platform/registry.h"

namespace platform {

// The registry stand-in of this platform. Machine values come from the product
// configuration, which knows one key: the product key with its values. Values written under
// the current user are kept in an INI file, by default "user-registry.ini" beside the
// configuration: one section per key ("[HKEY_CURRENT_USER\<key path>]"), the default value
// under the name "@", a DWORD as "dword:" and eight hex digits. The file is read and edited
// in place with the profile rules, so comments and anything else in it stay as they were.
class FileRegistry final : public Registry {
 public:
  static constexpr std::string_view kUserFileName = "user-registry.ini";

  // The user file beside the configuration file; empty when no configuration path is known.
  static std::string UserFileBeside(const std::string& config_path);

  explicit FileRegistry(ProductConfig config);
  FileRegistry(ProductConfig config, std::string user_file);

  // False also for names the file cannot hold: a line break, '=', a value name "@" or one
  // with blanks at either end. An existing user file that cannot be read is left untouched.
  bool WriteCurrentUserDword(std::string_view key_path, std::string_view value_name,
                             std::uint32_t value) override;
  std::optional<std::string> ReadLocalMachineString(std::string_view key_path,
                                                    std::string_view value_name) override;

  // What WriteCurrentUserDword has stored; nothing when missing or not a DWORD.
  std::optional<std::uint32_t> ReadCurrentUserDword(std::string_view key_path,
                                                    std::string_view value_name);

  const std::string& UserFile() const { return user_file_; }

 private:
  ProductConfig config_;
  std::string user_file_;
  std::mutex mutex_;
};

}  // namespace platform
