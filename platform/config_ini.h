#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A small INI document for the stand-in configuration files of this system (the product
// configuration and the registry stand-in's file); the programs' own settings files go
// through the profile port instead. Lines are "[Section]" and "Key=Value"; blanks around
// names and values are trimmed, one pair of matching quotes around a value is removed, lines
// starting with ';' or '#' are comments. Names match without regard to case; the first
// section and key of a name win.
class ConfigIni {
 public:
  struct Entry {
    std::string key;
    std::string value;
  };
  struct Section {
    std::string name;
    std::vector<Entry> entries;
  };

  static ConfigIni Parse(std::string_view text);

  // The document in a file; nothing when the file is missing, unreadable or not a file.
  static std::optional<ConfigIni> ReadFile(const std::string& path);

  std::optional<std::string> Value(std::string_view section, std::string_view key) const;

  // Sets a value, adding the key or the section at the end when missing.
  void Set(std::string_view section, std::string_view key, std::string_view value);

  // The document as text, one line per section and key, LF line ends.
  std::string ToText() const;

  // Writes the whole document through a temporary file, so that a reader never sees half
  // of it; creates the folder when missing. False when it cannot be written.
  bool WriteFile(const std::string& path) const;

  const std::vector<Section>& sections() const { return sections_; }

 private:
  Section* FindSection(std::string_view name);
  const Section* FindSection(std::string_view name) const;

  std::vector<Section> sections_;
};

}  // namespace platform
