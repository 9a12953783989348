#include "platform/ini_profile.h"

#include <filesystem>
#include <optional>

#include "platform/ini_encoding.h"
#include "platform/ini_file.h"
#include "platform/ini_syntax.h"
#include "platform/utf16.h"

namespace platform {
namespace {

using ini::NameMatcher;

template <typename Ch>
std::optional<std::basic_string_view<Ch>> FindValue(std::basic_string_view<Ch> text,
                                                    const NameMatcher& section,
                                                    const NameMatcher& key) {
  const ini::Location<Ch> location = ini::Locate(text, section, key);
  if (!location.key_line)
    return std::nullopt;
  return ini::CleanValue(location.raw_value);
}

// The value as UTF-8 with stray bytes replaced, so binary junk never leaves this layer.
std::string ValidUtf8(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80)
      return Utf16ToUtf8(Utf8ToUtf16(text));
  }
  return std::string(text);
}

std::string CutText(std::string_view text, std::size_t max_units) {
  // No UTF-16 unit takes more than three bytes of UTF-8, so a value of megabytes is
  // shortened before it is converted, well after the last unit that can arrive.
  if (max_units < text.size() / 4)
    text = text.substr(0, 4 * (max_units + 1));
  return Utf16Prefix(ValidUtf8(text), max_units);
}

std::string CutText(std::u16string_view units, std::size_t max_units) {
  if (units.size() > max_units) {
    std::size_t cut = max_units;
    // Leaves out a pair whole rather than half of it, as Utf16Prefix does.
    if (cut > 0 && units[cut - 1] >= 0xD800 && units[cut - 1] <= 0xDBFF)
      --cut;
    units = units.substr(0, cut);
  }
  return Utf16ToUtf8(units);
}

std::string_view WithoutTrailingBlanks(std::string_view text) {
  while (!text.empty() && ini::IsBlank(text.back()))
    text.remove_suffix(1);
  return text;
}

// The value of one digit in the given base, or -1 when the unit is no such digit.
template <typename Ch>
int DigitValue(Ch unit, std::uint32_t base) {
  int value = -1;
  if (unit >= Ch('0') && unit <= Ch('9'))
    value = static_cast<int>(unit - Ch('0'));
  else if (unit >= Ch('a') && unit <= Ch('f'))
    value = static_cast<int>(unit - Ch('a')) + 10;
  else if (unit >= Ch('A') && unit <= Ch('F'))
    value = static_cast<int>(unit - Ch('A')) + 10;
  return value >= 0 && static_cast<std::uint32_t>(value) < base ? value : -1;
}

// Optional blanks, optional sign, then digits in the base that a lower-case prefix chooses
// ("0x", "0o", "0b"; decimal otherwise, a leading zero included); stops at the first other unit.
template <typename Ch>
std::int32_t LeadingInt(std::basic_string_view<Ch> text) {
  std::size_t i = 0;
  while (i < text.size() && ini::IsBlank(text[i]))
    ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == Ch('+') || text[i] == Ch('-'))) {
    negative = text[i] == Ch('-');
    ++i;
  }
  std::uint32_t base = 10;
  if (i + 1 < text.size() && text[i] == Ch('0')) {
    if (text[i + 1] == Ch('x'))
      base = 16;
    else if (text[i + 1] == Ch('o'))
      base = 8;
    else if (text[i + 1] == Ch('b'))
      base = 2;
    if (base != 10)
      i += 2;
  }
  std::uint32_t number = 0;  // unsigned, so that overflow wraps modulo 2^32
  for (; i < text.size(); ++i) {
    const int digit = DigitValue(text[i], base);
    if (digit < 0)
      break;
    number = number * base + static_cast<std::uint32_t>(digit);
  }
  if (negative)
    number = 0u - number;
  return static_cast<std::int32_t>(number);
}

template <typename Ch>
std::basic_string<Ch> Units(std::string_view utf8);

template <>
std::string Units<char>(std::string_view utf8) {
  return std::string(utf8);
}

template <>
std::u16string Units<char16_t>(std::string_view utf8) {
  return Utf8ToUtf16(utf8);
}

// The text with key set to value: its line replaced (keeping the file's spelling of the
// key and the line end), or a line added to the section, or the section added at the end.
template <typename Ch>
std::basic_string<Ch> EditedText(std::basic_string_view<Ch> text, const NameMatcher& section,
                                 const NameMatcher& key, std::string_view value) {
  using String = std::basic_string<Ch>;
  const ini::Location<Ch> location = ini::Locate(text, section, key);
  const String line_end = ini::LineEndOf(text);
  const String assignment_value = Ch('=') + Units<Ch>(value);

  String edited;
  edited.reserve(text.size() + key.Name().size() + section.Name().size() + value.size() + 8);
  if (location.key_line) {
    edited.append(text.substr(0, location.key_line->begin));
    edited.append(location.key_spelling);
    edited.append(assignment_value);
    edited.append(text.substr(location.key_line->end));
  } else if (location.section_found) {
    edited.append(text.substr(0, location.insert_at));
    if (location.insert_needs_line_end)
      edited.append(line_end);
    edited.append(Units<Ch>(key.Name()) + assignment_value + line_end);
    edited.append(text.substr(location.insert_at));
  } else {
    edited.append(text);
    if (!text.empty() && !ini::IsLineBreak(text.back()))
      edited.append(line_end);
    edited.append(Ch('[') + Units<Ch>(section.Name()) + Ch(']') + line_end);
    edited.append(Units<Ch>(key.Name()) + assignment_value + line_end);
  }
  return edited;
}

bool HasLineBreakOrNul(std::string_view text) {
  return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// Names that could not be read back as written are refused: an empty key, a key with
// '=', and a key starting with '[' (its line could read as a section line).
bool IsWritable(const NameMatcher& section, const NameMatcher& key, std::string_view value) {
  const std::string& key_name = key.Name();
  return !HasLineBreakOrNul(section.Name()) && !HasLineBreakOrNul(key_name) &&
         !HasLineBreakOrNul(value) && !key_name.empty() &&
         key_name.find('=') == std::string::npos && key_name.front() != '[';
}

}  // namespace

std::string IniProfile::GetString(std::string_view path, std::string_view section,
                                  std::string_view key, std::string_view default_value,
                                  std::size_t buffer_size) {
  if (buffer_size == 0)
    return {};
  const std::size_t max_units = buffer_size - 1;
  const NameMatcher section_name(section);
  const NameMatcher key_name(key);
  const ini::FileContents file = ini::ReadWholeFile(std::filesystem::path(path));
  if (file.state == ini::FileState::kRead) {
    if (ini::HasUtf16Bom(file.bytes)) {
      const ini::Utf16Text text = ini::DecodeUtf16File(file.bytes);
      const auto value = FindValue<char16_t>(text.units, section_name, key_name);
      if (value)
        return CutText(*value, max_units);
    } else {
      const auto value = FindValue<char>(file.bytes, section_name, key_name);
      if (value)
        return CutText(*value, max_units);
    }
  }
  return CutText(WithoutTrailingBlanks(default_value), max_units);
}

std::int32_t IniProfile::GetInt(std::string_view path, std::string_view section,
                                std::string_view key, std::int32_t default_value) {
  const NameMatcher section_name(section);
  const NameMatcher key_name(key);
  const ini::FileContents file = ini::ReadWholeFile(std::filesystem::path(path));
  if (file.state != ini::FileState::kRead)
    return default_value;
  if (ini::HasUtf16Bom(file.bytes)) {
    const ini::Utf16Text text = ini::DecodeUtf16File(file.bytes);
    const auto value = FindValue<char16_t>(text.units, section_name, key_name);
    return value && !value->empty() ? LeadingInt(*value) : default_value;
  }
  const auto value = FindValue<char>(file.bytes, section_name, key_name);
  return value && !value->empty() ? LeadingInt(*value) : default_value;
}

bool IniProfile::WriteString(std::string_view path, std::string_view section, std::string_view key,
                             std::string_view value) {
  const NameMatcher section_name(section);
  const NameMatcher key_name(key);
  if (!IsWritable(section_name, key_name, value))
    return false;
  const std::filesystem::path file_path(path);
  const ini::FileContents file = ini::ReadWholeFile(file_path);
  switch (file.state) {
    case ini::FileState::kUnusable:
      return false;
    case ini::FileState::kMissing:
      return ini::ReplaceFileContents(
          file_path, EditedText<char>(std::string_view(), section_name, key_name, value));
    case ini::FileState::kRead:
      break;
  }
  if (!ini::HasUtf16Bom(file.bytes)) {
    return ini::ReplaceFileContents(file_path,
                                    EditedText<char>(file.bytes, section_name, key_name, value));
  }
  ini::Utf16Text text = ini::DecodeUtf16File(file.bytes);
  text.units = EditedText<char16_t>(text.units, section_name, key_name, value);
  return ini::ReplaceFileContents(file_path, ini::EncodeUtf16File(text));
}

}  // namespace platform
