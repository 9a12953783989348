#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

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

  IniFileReader(const IniFileReader&) = delete;
  IniFileReader& operator=(const IniFileReader&) = delete;
  IniFileReader(IniFileReader&& other) noexcept;
  IniFileReader& operator=(IniFileReader&&) = delete;

  std::string GetString(std::string_view section, std::string_view key,
                        std::string_view default_value, std::size_t buffer_size) const override;
  std::int32_t GetInt(std::string_view section, std::string_view key,
                      std::int32_t default_value) const override;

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
  using KeyIndex = std::unordered_map<std::string, ValueSpan>;
  // The value span of the key, or null when the file, the section or the key is missing.
  const ValueSpan* Find(std::string_view section, std::string_view key) const;

  bool utf16_ = false;
  std::string bytes_;                                   // the text of an 8-bit file
  std::u16string units_;                                // the text of a UTF-16 file
  std::unordered_map<std::string, KeyIndex> sections_;  // by folded name
};

}  // namespace platform
