#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/profile_reader.h"

namespace platform {

// A profile file parsed once into an index of the values a reading can find: the first block
// of each section, the first key of each name in it, names matched without regard to case.
// Readings then cost a lookup each, whatever the size of the file.
class IniFileReader final : public ProfileReader {
 public:
  // Reads the file at the path; a missing or unreadable file reads as empty, every reading
  // giving its default.
  explicit IniFileReader(std::string_view path);
  // Parses the bytes a file would hold.
  static IniFileReader FromBytes(std::string bytes);
  // The file's reader; nothing when the file is missing, not a regular file, unreadable or too
  // large to be a profile file.
  static std::optional<IniFileReader> ReadFile(std::string_view path);

  IniFileReader(const IniFileReader&) = delete;
  IniFileReader& operator=(const IniFileReader&) = delete;
  IniFileReader(IniFileReader&& other) noexcept;
  IniFileReader& operator=(IniFileReader&&) = delete;

  std::string GetString(std::string_view section, std::string_view key,
                        std::string_view default_value, std::size_t buffer_size) const override;
  std::int32_t GetInt(std::string_view section, std::string_view key,
                      std::int32_t default_value) const override;

  // Whether the file was left unread for being too large to be a profile file.
  bool TooLarge() const { return too_large_; }

  // The whole value as valid UTF-8 (no buffer cut); nothing when the section or key is missing.
  std::optional<std::string> Value(std::string_view section, std::string_view key) const;
  // The key lines of the section's first block in file order, repeated names included: the
  // name as spelt there and the value as Value gives it. Lines with an empty name are left out.
  std::vector<std::pair<std::string, std::string>> Entries(std::string_view section) const;

 private:
  IniFileReader() = default;
  void Parse(std::string bytes);
  template <typename Ch>
  void Index(std::basic_string_view<Ch> text);

  // Where a value stands in the kept text: [begin, begin + size).
  struct ValueSpan {
    std::size_t begin = 0;
    std::size_t size = 0;
  };
  // Looked up by a view, so that a reading folds its name without a text of its own.
  struct NameHash {
    using is_transparent = void;  // NOLINT(readability-identifier-naming): the library asks for it
    std::size_t operator()(std::string_view name) const {
      return std::hash<std::string_view>{}(name);
    }
  };
  template <typename T>
  using ByName = std::unordered_map<std::string, T, NameHash, std::equal_to<>>;
  using KeyIndex = ByName<ValueSpan>;
  struct SectionIndex {
    KeyIndex keys;                                       // by folded name, the first one of each
    std::vector<std::pair<ValueSpan, ValueSpan>> lines;  // name and value, in file order
  };
  // The value span of the key, or null when the file, the section or the key is missing.
  const ValueSpan* Find(std::string_view section, std::string_view key) const;
  // The span's text as UTF-8 after the value rules (NUL, blanks, quotes).
  std::string CleanText(ValueSpan span) const;
  std::string PlainText(ValueSpan span) const;

  bool utf16_ = false;
  bool too_large_ = false;
  std::string bytes_;              // the text of an 8-bit file
  std::u16string units_;           // the text of a UTF-16 file
  ByName<SectionIndex> sections_;  // by folded name
};

}  // namespace platform
