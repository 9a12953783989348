#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/name_slots.h"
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
  // Names folded once into one text; an index entry names its part of it.
  struct FoldedSpan {
    std::uint32_t begin = 0;
    std::uint32_t size = 0;
  };
  struct KeyEntry {
    FoldedSpan folded;
    ValueSpan name;  // as spelt in the file
    ValueSpan value;
    std::uint32_t section = 0;
  };
  // A section's first block: its key lines are keys_[first, first + count), in file order.
  struct SectionEntry {
    FoldedSpan folded;
    std::uint32_t first = 0;
    std::uint32_t count = 0;
  };
  std::string_view FoldedText(FoldedSpan span) const {
    return std::string_view(folded_).substr(span.begin, span.size);
  }
  FoldedSpan AddFolded(std::string_view folded);
  const SectionEntry* FindSection(std::string_view folded) const;
  // The value span of the key, or null when the file, the section or the key is missing.
  const ValueSpan* Find(std::string_view section, std::string_view key) const;
  // The span's text as UTF-8 after the value rules (NUL, blanks, quotes).
  std::string CleanText(ValueSpan span) const;
  std::string PlainText(ValueSpan span) const;

  bool utf16_ = false;
  bool too_large_ = false;
  std::string bytes_;                   // the text of an 8-bit file
  std::u16string units_;                // the text of a UTF-16 file
  std::string folded_;                  // the folded names of sections and keys
  std::vector<KeyEntry> keys_;          // every key line of the sections' first blocks
  std::vector<SectionEntry> sections_;  // the first block of each name, in file order
  NameSlots section_slots_;             // sections_ by folded name
  NameSlots key_slots_;                 // keys_ by section and folded name, the first of each
};

}  // namespace platform
