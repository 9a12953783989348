/*
 * Reads settings through one ProfileReader taken at construction. Text and Int pass a marker as
 * the default and turn that marker into "nothing" when it comes back; HasKey asks with two
 * different defaults to tell the marker from a real value.
 */
#include "platform/settings_reader.h"

namespace platform {

SettingsReader::SettingsReader(Profile& profile, std::string_view path)
    : reader_(profile.Read(path)) {}

std::optional<std::string> SettingsReader::Text(std::string_view section,
                                                std::string_view key) const {
  std::string value = reader_->GetString(section, key, kMissingText, kTextBuffer);
  if (value == kMissingText) {
    return std::nullopt;
  }
  return value;
}

std::optional<std::int32_t> SettingsReader::Int(std::string_view section,
                                                std::string_view key) const {
  // An empty value also brings the default back, so it counts as missing here, while Text returns
  // it as an empty string.
  const std::int32_t value = reader_->GetInt(section, key, kMissingInt);
  if (value == kMissingInt) {
    return std::nullopt;
  }
  return value;
}

bool SettingsReader::HasKey(std::string_view section, std::string_view key) const {
  // A present "err" reads like a missing key with the first default but not with the second.
  return reader_->GetString(section, key, kMissingText, kTextBuffer) != kMissingText ||
         reader_->GetString(section, key, "", kTextBuffer) == kMissingText;
}

}  // namespace platform
