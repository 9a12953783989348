/*
 * Keeps the content of one INI file in memory and answers lookups from it. FromBytes decides once,
 * by the byte-order mark, whether the text is held as UTF-16 units or as bytes; Value and Entries
 * run the same templates over whichever is held, and results leave as UTF-8. ReadFile puts a size
 * limit in front of FromBytes.
 */
#include "platform/profile_text.h"

#include <filesystem>
#include <system_error>

#include "platform/ini_encoding.h"
#include "platform/ini_file.h"
#include "platform/ini_syntax.h"
#include "platform/utf16.h"

namespace platform {
namespace {

std::string Utf8Of(std::string_view text) {
  for (const char c : text) {
    // Without the cast, a platform with signed char would see byte 0xE9 as negative and take it
    // for ASCII.
    if (static_cast<unsigned char>(c) >= 0x80)
      return Utf16ToUtf8(Utf8ToUtf16(text));  // stray bytes replaced
  }
  return std::string(text);
}

std::string Utf8Of(std::u16string_view units) {
  return Utf16ToUtf8(units);
}

template <typename Ch>
std::optional<std::string> FindValue(std::basic_string_view<Ch> text, std::string_view section,
                                     std::string_view key) {
  const ini::Location<Ch> location =
      ini::Locate(text, ini::NameMatcher(section), ini::NameMatcher(key));
  // A missing key is told by key_line, not by an empty raw_value, which a key without a value can
  // have too.
  if (!location.key_line)
    return std::nullopt;
  return Utf8Of(ini::CleanValue(location.raw_value));
}

template <typename Ch>
std::vector<std::pair<std::string, std::string>> SectionEntries(std::basic_string_view<Ch> text,
                                                                std::string_view section) {
  const ini::NameMatcher section_name(section);
  std::vector<std::pair<std::string, std::string>> entries;
  bool inside = false;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const ini::LineSpan line = ini::LineAt(text, pos);
    // Moved on before the branches below, whose continue would otherwise read the same line for
    // ever.
    pos = line.next;
    const std::basic_string_view<Ch> content = text.substr(line.begin, line.end - line.begin);
    if (const auto name = ini::SectionName(content)) {
      // The next header ends the block even if it repeats the name: in [A] x=1 [B] [A] y=2,
      // section A yields x alone.
      if (inside)
        break;
      inside = section_name.Matches(*name);
      continue;
    }
    if (!inside)
      continue;
    // Lines with an empty name are dropped; repeated names are all kept, in file order.
    if (const auto key_line = ini::SplitKeyLine(content); key_line && !key_line->key.empty()) {
      entries.emplace_back(Utf8Of(key_line->key), Utf8Of(ini::CleanValue(key_line->raw_value)));
    }
  }
  return entries;
}

}  // namespace

ProfileText ProfileText::FromBytes(std::string_view bytes) {
  ProfileText text;
  if (ini::HasUtf16Bom(bytes)) {
    text.utf16_ = true;
    text.units_ = ini::DecodeUtf16File(bytes).units;
  } else {
    text.bytes_ = std::string(bytes);
  }
  return text;
}

std::optional<ProfileText> ProfileText::ReadFile(const std::string& path, std::size_t max_bytes) {
  if (path.empty())
    return std::nullopt;
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  // Refuses a large file before its bytes are read. An error in asking the size does not decide
  // anything; the read below does.
  if (!error && size > max_bytes)
    return std::nullopt;
  const ini::FileContents file = ini::ReadWholeFile(std::filesystem::path(path));
  // The size is checked again on the bytes in hand, since the file may have grown meanwhile or its
  // size may not have been known.
  if (file.state != ini::FileState::kRead || file.bytes.size() > max_bytes)
    return std::nullopt;
  return FromBytes(file.bytes);
}

std::optional<std::string> ProfileText::Value(std::string_view section,
                                              std::string_view key) const {
  if (utf16_)
    return FindValue<char16_t>(units_, section, key);
  return FindValue<char>(bytes_, section, key);
}

std::vector<std::pair<std::string, std::string>> ProfileText::Entries(
    std::string_view section) const {
  if (utf16_)
    return SectionEntries<char16_t>(units_, section);
  return SectionEntries<char>(bytes_, section);
}

}  // namespace platform
