/*
 * Keeps an INI file in memory as sections with key and value entries, in the order they were first
 * seen. ReadFile checks and loads a file and passes its text to Parse; Value and Set look up or
 * change entries, and WriteFile stores what ToText renders. Section and key names match regardless
 * of case throughout. Comments, blank lines and quotes around values are not kept by Parse, so
 * they are absent from a file written back.
 */
#include "platform/config_ini.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/utf16.h"

namespace platform {
namespace {

// Configuration files are small; anything larger is not one of ours.
constexpr std::uintmax_t kMaxFileBytes = 1u << 20;

std::string_view Trim(std::string_view text) {
  const auto is_blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && is_blank(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back()))
    text.remove_suffix(1);
  return text;
}

std::string_view Unquote(std::string_view value) {
  // Only a matching pair is removed, and the size check keeps a single quote character from
  // counting as both ends.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

bool SameName(std::string_view a, std::string_view b) {
  return FoldCase(a) == FoldCase(b);
}

}  // namespace

ConfigIni ConfigIni::Parse(std::string_view text) {
  ConfigIni ini;
  Section* current = nullptr;
  std::size_t pos = 0;
  while (pos < text.size()) {
    // Either character ends a line, so CR LF yields an extra empty line, which is skipped below.
    std::size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos)
      end = text.size();
    const std::string_view line = Trim(text.substr(pos, end - pos));
    pos = end + 1;
    if (line.empty() || line.front() == ';' || line.front() == '#')
      continue;
    if (line.front() == '[') {
      // The last bracket closes the name, so "[a]b]" names the section "a]b".
      const std::size_t close = line.rfind(']');
      if (close == std::string_view::npos)
        continue;
      const std::string name(Trim(line.substr(1, close - 1)));
      // Only the first block of a section counts; the keys of a repeated block are skipped.
      current = nullptr;
      if (ini.FindSection(name) == nullptr) {
        ini.sections_.push_back(Section{name, {}});
        current = &ini.sections_.back();
      }
      continue;
    }
    // The first '=' separates key and value: "a = b=c" gives key "a" and value "b=c". Keys ahead
    // of the first section have no place to go and are dropped.
    const std::size_t equals = line.find('=');
    if (current == nullptr || equals == std::string_view::npos)
      continue;
    const std::string_view key = Trim(line.substr(0, equals));
    bool known = false;
    // The first entry of a key wins; later duplicates in the section are ignored.
    for (const Entry& entry : current->entries)
      known = known || SameName(entry.key, key);
    if (!known) {
      current->entries.push_back(
          Entry{std::string(key), std::string(Unquote(Trim(line.substr(equals + 1))))});
    }
  }
  return ini;
}

std::optional<ConfigIni> ConfigIni::ReadFile(const std::string& path) {
  std::error_code error;
  // The error_code overloads turn a missing or unreadable path into an empty result instead of an
  // exception.
  if (path.empty() || !std::filesystem::is_regular_file(path, error))
    return std::nullopt;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error || size > kMaxFileBytes)
    return std::nullopt;
  std::ifstream file(path, std::ios::binary);
  if (!file)
    return std::nullopt;
  // The extra parentheses around the first argument keep this from being parsed as a function
  // declaration.
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad())
    return std::nullopt;
  return Parse(text);
}

std::optional<std::string> ConfigIni::Value(std::string_view section, std::string_view key) const {
  const Section* found = FindSection(section);
  if (found == nullptr)
    return std::nullopt;
  for (const Entry& entry : found->entries) {
    if (SameName(entry.key, key))
      return entry.value;
  }
  return std::nullopt;
}

// Replaces the value that Value would find, or appends the key, creating its section at the end
// when there is none. An existing key keeps its position and spelling.
void ConfigIni::Set(std::string_view section, std::string_view key, std::string_view value) {
  Section* found = FindSection(section);
  if (found == nullptr) {
    sections_.push_back(Section{std::string(section), {}});
    found = &sections_.back();
  }
  for (Entry& entry : found->entries) {
    if (SameName(entry.key, key)) {
      entry.value = std::string(value);
      return;
    }
  }
  found->entries.push_back(Entry{std::string(key), std::string(value)});
}

std::string ConfigIni::ToText() const {
  std::string text;
  for (const Section& section : sections_) {
    if (!text.empty())
      text += '\n';
    text += '[' + section.name + "]\n";
    for (const Entry& entry : section.entries)
      text += entry.key + '=' + entry.value + '\n';
  }
  return text;
}

// The text goes to a temporary file beside the target and is then renamed over it, so a failed
// write leaves the old file as it was. The neighbouring name keeps both in one folder, as a rename
// cannot cross file systems.
bool ConfigIni::WriteFile(const std::string& path) const {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path target(path);
  if (path.empty() || fs::is_directory(target, error))
    return false;
  // The outcome is not checked here, since a folder that could not be made shows up when the
  // temporary file fails to open.
  if (target.has_parent_path())
    fs::create_directories(target.parent_path(), error);
  const fs::path temporary = target.string() + ".tmp";
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    if (!file)
      return false;
    const std::string text = ToText();
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Buffered data is pushed out first, so that a write error such as a full disk is seen by the
    // check below.
    file.flush();
    if (!file) {
      file.close();
      fs::remove(temporary, error);
      return false;
    }
  }
  // The block above has closed the stream by now; Windows may refuse to rename a file that is
  // still open.
  fs::rename(temporary, target, error);
  if (error) {
    fs::remove(temporary, error);
    return false;
  }
  return true;
}

ConfigIni::Section* ConfigIni::FindSection(std::string_view name) {
  for (Section& section : sections_) {
    if (SameName(section.name, name))
      return &section;
  }
  return nullptr;
}

const ConfigIni::Section* ConfigIni::FindSection(std::string_view name) const {
  for (const Section& section : sections_) {
    if (SameName(section.name, name))
      return &section;
  }
  return nullptr;
}

}  // namespace platform
