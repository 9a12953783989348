/*
 * Keeps per-user DWORD values in an INI file and answers machine reads from the product
 * configuration. Reads and writes pass key paths and value names through the same two helpers, so
 * slash and backslash spellings of a path reach one section, and names the file cannot hold are
 * refused before the file is touched. The mutex serialises reads and writes of the user file
 * within one object; machine reads use only the configuration and take no lock.
 */
#include "platform/file_registry.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/ini_file.h"
#include "platform/ini_file_reader.h"
#include "platform/ini_profile.h"
#include "platform/path_text.h"
#include "platform/paths.h"
#include "platform/utf16.h"

namespace platform {
namespace {

constexpr std::string_view kCurrentUserRoot = "HKEY_CURRENT_USER\\";
constexpr std::string_view kDefaultValueName = "@";
constexpr std::string_view kDwordPrefix = "dword:";

bool HasControlBreak(std::string_view text) {
  // The explicit length 3 keeps the zero byte in the set; a plain literal would end before it.
  return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// "a/b\\c\\" -> "a\\b\\c": either separator, empty parts dropped. Nothing when the path
// cannot stand in a section line.
std::optional<std::string> NormalizeKeyPath(std::string_view path) {
  if (HasControlBreak(path))
    return std::nullopt;
  std::string normalized;
  std::size_t pos = 0;
  // pos moves past each separator: "a/b" gives 0, 2 and then 4, beyond the size of 3, which ends
  // the loop. A separator at the end yields one more, empty part.
  while (pos <= path.size()) {
    std::size_t end = path.find_first_of("\\/", pos);
    if (end == std::string_view::npos)
      end = path.size();
    const std::string_view part = path.substr(pos, end - pos);
    if (!part.empty()) {
      if (!normalized.empty())
        normalized += '\\';
      normalized += part;
    }
    pos = end + 1;
  }
  // Empty or separator-only paths name no key. Blanks are checked only at the ends of the whole
  // path; inner ones stay.
  if (normalized.empty() || IsBlank(normalized.front()) || IsBlank(normalized.back())) {
    return std::nullopt;
  }
  return normalized;
}

// The key name of a value in the user file; nothing when the file could not hold it.
std::optional<std::string> StoredValueName(std::string_view value_name) {
  if (value_name.empty())
    return std::string(kDefaultValueName);
  // A literal "@" is refused because it would share the entry of the default value. '=' would end
  // the name early, and a leading ';', '#' or '[' would make the line a comment or a section.
  if (value_name == kDefaultValueName || HasControlBreak(value_name) ||
      value_name.find('=') != std::string_view::npos || IsBlank(value_name.front()) ||
      IsBlank(value_name.back()) || value_name.front() == ';' || value_name.front() == '#' ||
      value_name.front() == '[') {
    return std::nullopt;
  }
  return std::string(value_name);
}

std::optional<std::uint32_t> ParseDword(std::string_view text) {
  // Exactly eight digits must follow the prefix, so the result cannot overflow 32 bits;
  // "DWORD:0000000a" gives 10 and "dword:a" gives nothing.
  if (text.size() != kDwordPrefix.size() + 8 || FoldCase(text.substr(0, 6)) != kDwordPrefix) {
    return std::nullopt;
  }
  std::uint32_t value = 0;
  for (const char c : text.substr(kDwordPrefix.size())) {
    std::uint32_t digit = 0;
    if (c >= '0' && c <= '9') {
      digit = static_cast<std::uint32_t>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      digit = static_cast<std::uint32_t>(c - 'a' + 10);
    } else if (c >= 'A' && c <= 'F') {
      digit = static_cast<std::uint32_t>(c - 'A' + 10);
    } else {
      return std::nullopt;
    }
    value = value * 16u + digit;
  }
  return value;
}

std::string FormatDword(std::uint32_t value) {
  char buffer[16];
  // Padding to eight digits is what ParseDword insists on: 10 is stored as "dword:0000000a".
  std::snprintf(buffer, sizeof(buffer), "%08x", static_cast<unsigned>(value));
  return std::string(kDwordPrefix) + buffer;
}

}  // namespace

std::string FileRegistry::UserFileBeside(const std::string& config_path) {
  if (config_path.empty())
    return std::string();
  const std::string folder = FolderPart(config_path);
  return folder.empty() ? std::string(kUserFileName) : JoinPath(folder, kUserFileName);
}

// The path is derived from config_, not from the parameter, which has been moved from by then;
// config_ must therefore stay declared before user_file_.
FileRegistry::FileRegistry(ProductConfig config)
    : config_(std::move(config)), user_file_(UserFileBeside(config_.file_path)) {}

FileRegistry::FileRegistry(ProductConfig config, std::string user_file)
    : config_(std::move(config)), user_file_(std::move(user_file)) {}

bool FileRegistry::WriteCurrentUserDword(std::string_view key_path, std::string_view value_name,
                                         std::uint32_t value) {
  const std::optional<std::string> key = NormalizeKeyPath(key_path);
  const std::optional<std::string> name = StoredValueName(value_name);
  if (!key || !name || user_file_.empty())
    return false;
  std::lock_guard lock(mutex_);
  const std::string section = std::string(kCurrentUserRoot) + *key;
  std::error_code error;
  // The link itself is examined, so a link whose target is gone counts as existing and takes the
  // editing path below. A status that could not be determined does too, and only a definite
  // not_found creates a new file.
  const auto status = std::filesystem::symlink_status(PathFromText(user_file_), error);
  if (status.type() == std::filesystem::file_type::not_found) {
    // A new file gets the line ends of this platform; later edits keep whatever the file has.
    const std::filesystem::path path = PathFromText(user_file_);
    if (path.has_parent_path())
      std::filesystem::create_directories(path.parent_path(), error);
    return ini::ReplaceFileContents(
        path, '[' + section + "]\n" + *name + '=' + FormatDword(value) + '\n');
  }
  // Edited in place with the profile rules, so that comments, other sections and the
  // spelling of the file survive; a file that cannot be read is left untouched.
  IniProfile profile;
  return profile.WriteString(user_file_, section, *name, FormatDword(value));
}

std::optional<std::string> FileRegistry::ReadLocalMachineString(std::string_view key_path,
                                                                std::string_view value_name) {
  const std::optional<std::string> key = NormalizeKeyPath(key_path);
  const std::optional<std::string> product_key = NormalizeKeyPath(config_.product_key);
  // Both paths are normalised before comparing, so separators and case do not matter; any key but
  // the product key yields nothing.
  if (!key || !product_key || FoldCase(*key) != FoldCase(*product_key))
    return std::nullopt;
  const std::optional<std::string> name = StoredValueName(value_name);
  if (!name)
    return std::nullopt;
  return config_.ProductKeyValue(*name);
}

std::optional<std::uint32_t> FileRegistry::ReadCurrentUserDword(std::string_view key_path,
                                                                std::string_view value_name) {
  const std::optional<std::string> key = NormalizeKeyPath(key_path);
  const std::optional<std::string> name = StoredValueName(value_name);
  if (!key || !name)
    return std::nullopt;
  std::lock_guard lock(mutex_);
  const std::optional<IniFileReader> file = IniFileReader::ReadFile(user_file_);
  if (!file)
    return std::nullopt;
  const std::optional<std::string> text = file->Value(std::string(kCurrentUserRoot) + *key, *name);
  return text ? ParseDword(*text) : std::nullopt;
}

}  // namespace platform
