#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/profile.h"

namespace platform {

// The programs' way of reading their settings files: a text through a buffer of 260
// characters with the default "err", an integer with the default -2. Either default means the
// key is missing and the setting keeps its current value. The file is read once.
class SettingsReader {
 public:
  static constexpr std::size_t kTextBuffer = 260;
  static constexpr const char* kMissingText = "err";
  static constexpr std::int32_t kMissingInt = -2;

  SettingsReader(Profile& profile, std::string_view path);

  // The value, or nothing when the key is missing (or holds exactly "err").
  std::optional<std::string> Text(std::string_view section, std::string_view key) const;
  // The leading number, or nothing when the key is missing, its value empty or exactly -2.
  std::optional<std::int32_t> Int(std::string_view section, std::string_view key) const;
  // Whether the key stands in the file, whatever its value ("err" included).
  bool HasKey(std::string_view section, std::string_view key) const;

 private:
  std::unique_ptr<ProfileReader> reader_;
};

}  // namespace platform
