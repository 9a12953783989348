#include "platform/ini_file_reader.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "platform/ini_encoding.h"
#include "platform/ini_file.h"
#include "platform/ini_syntax.h"
#include "platform/path_text.h"
#include "platform/utf16.h"

namespace platform {
namespace {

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
  std::string valid = ValidUtf8(text);
  if (valid.size() <= max_units)
    return valid;
  return Utf16Prefix(valid, max_units);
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

// A reading's name folded as the index folds it: the usual short ASCII name in place.
class FoldedLookup {
 public:
  explicit FoldedLookup(std::string_view name) {
    name = ini::TrimBlanks(name);
    bool ascii = name.size() <= sizeof(buffer_);
    for (std::size_t i = 0; ascii && i < name.size(); ++i) {
      const char c = name[i];
      if (static_cast<unsigned char>(c) >= 0x80) {
        ascii = false;
      } else {
        buffer_[i] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
      }
    }
    if (ascii) {
      view_ = std::string_view(buffer_, name.size());
    } else {
      text_ = ini::FoldName(name);
      view_ = text_;
    }
  }
  // A name of a UTF-16 file.
  explicit FoldedLookup(std::u16string_view name) : FoldedLookup(Utf16ToUtf8(name)) {}
  FoldedLookup(const FoldedLookup&) = delete;
  FoldedLookup& operator=(const FoldedLookup&) = delete;

  std::string_view View() const { return view_; }

 private:
  char buffer_[64] = {};
  std::string text_;
  std::string_view view_;
};

}  // namespace

IniFileReader::IniFileReader(std::string_view path) {
  ini::FileContents file = ini::ReadWholeFile(PathFromText(path));
  too_large_ = file.state == ini::FileState::kTooLarge;
  if (file.state == ini::FileState::kRead)
    Parse(std::move(file.bytes));
}

std::optional<IniFileReader> IniFileReader::ReadFile(std::string_view path) {
  ini::FileContents file = ini::ReadWholeFile(PathFromText(path));
  if (file.state != ini::FileState::kRead)
    return std::nullopt;
  return FromBytes(std::move(file.bytes));
}

IniFileReader IniFileReader::FromBytes(std::string bytes) {
  IniFileReader reader;
  reader.Parse(std::move(bytes));
  return reader;
}

// The spans are offsets, so the moved texts stay described by the moved index.
IniFileReader::IniFileReader(IniFileReader&& other) noexcept
    : utf16_(other.utf16_),
      bytes_(std::move(other.bytes_)),
      units_(std::move(other.units_)),
      folded_(std::move(other.folded_)),
      keys_(std::move(other.keys_)),
      sections_(std::move(other.sections_)),
      section_slots_(std::move(other.section_slots_)),
      key_slots_(std::move(other.key_slots_)) {}

void IniFileReader::Parse(std::string bytes) {
  utf16_ = ini::HasUtf16Bom(bytes);
  if (utf16_) {
    units_ = ini::DecodeUtf16File(bytes).units;
    Index<char16_t>(units_);
  } else {
    bytes_ = std::move(bytes);
    Index<char>(bytes_);
  }
}

IniFileReader::FoldedSpan IniFileReader::AddFolded(std::string_view folded) {
  const FoldedSpan span{static_cast<std::uint32_t>(folded_.size()),
                        static_cast<std::uint32_t>(folded.size())};
  folded_ += folded;
  return span;
}

// One pass over the lines into flat tables, found again by hashing: no allocation per key, as
// a settings load parses its file each time it was written just now. Only the first block of a
// section is searched and the first key of a name wins, so a later block of a section seen
// before and a later key of a name are never found.
template <typename Ch>
void IniFileReader::Index(std::basic_string_view<Ch> text) {
  const auto section_name = [this](std::uint32_t entry) {
    return std::pair(std::uint32_t{0}, FoldedText(sections_[entry].folded));
  };
  const auto key_name = [this](std::uint32_t entry) {
    return std::pair(keys_[entry].section, FoldedText(keys_[entry].folded));
  };
  SectionEntry* current = nullptr;
  std::uint32_t current_number = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const ini::LineSpan line = ini::LineAt(text, pos);
    pos = line.next;
    const std::basic_string_view<Ch> content = text.substr(line.begin, line.end - line.begin);
    if (const auto name = ini::SectionName(content)) {
      const FoldedLookup folded(*name);
      const auto number = static_cast<std::uint32_t>(sections_.size());
      current = nullptr;
      if (section_slots_.FindOrAdd(0, folded.View(), number, [&](std::uint32_t entry) {
            return entry == number ? std::pair(std::uint32_t{0}, folded.View())
                                   : section_name(entry);
          }) == number) {
        sections_.push_back(
            {AddFolded(folded.View()), static_cast<std::uint32_t>(keys_.size()), 0});
        current = &sections_.back();
        current_number = number;
      }
      continue;
    }
    if (current == nullptr)
      continue;
    const auto key_line = ini::SplitKeyLine(content);
    if (!key_line)
      continue;
    const auto offset = [&](auto part) {
      return ValueSpan{static_cast<std::size_t>(part.data() - text.data()), part.size()};
    };
    const auto number = static_cast<std::uint32_t>(keys_.size());
    keys_.push_back({AddFolded(FoldedLookup(key_line->key).View()), offset(key_line->key),
                     offset(key_line->raw_value), current_number});
    ++current->count;
    key_slots_.FindOrAdd(current_number, FoldedText(keys_.back().folded), number, key_name);
  }
}

const IniFileReader::SectionEntry* IniFileReader::FindSection(std::string_view folded) const {
  const auto found = section_slots_.Find(0, folded, [this](std::uint32_t entry) {
    return std::pair(std::uint32_t{0}, FoldedText(sections_[entry].folded));
  });
  return found ? &sections_[*found] : nullptr;
}

const IniFileReader::ValueSpan* IniFileReader::Find(std::string_view section,
                                                    std::string_view key) const {
  const SectionEntry* found_section = FindSection(FoldedLookup(section).View());
  if (found_section == nullptr)
    return nullptr;
  const auto number = static_cast<std::uint32_t>(found_section - sections_.data());
  const auto found = key_slots_.Find(number, FoldedLookup(key).View(), [this](std::uint32_t entry) {
    return std::pair(keys_[entry].section, FoldedText(keys_[entry].folded));
  });
  return found ? &keys_[*found].value : nullptr;
}

std::string IniFileReader::CleanText(ValueSpan span) const {
  if (utf16_)
    return Utf16ToUtf8(ini::CleanValue(std::u16string_view(units_).substr(span.begin, span.size)));
  return ValidUtf8(ini::CleanValue(std::string_view(bytes_).substr(span.begin, span.size)));
}

std::string IniFileReader::PlainText(ValueSpan span) const {
  if (utf16_)
    return Utf16ToUtf8(std::u16string_view(units_).substr(span.begin, span.size));
  return ValidUtf8(std::string_view(bytes_).substr(span.begin, span.size));
}

std::optional<std::string> IniFileReader::Value(std::string_view section,
                                                std::string_view key) const {
  const ValueSpan* span = Find(section, key);
  if (span == nullptr)
    return std::nullopt;
  return CleanText(*span);
}

std::vector<std::pair<std::string, std::string>> IniFileReader::Entries(
    std::string_view section) const {
  std::vector<std::pair<std::string, std::string>> entries;
  const SectionEntry* found = FindSection(FoldedLookup(section).View());
  if (found == nullptr)
    return entries;
  for (std::uint32_t i = found->first; i < found->first + found->count; ++i) {
    if (keys_[i].name.size > 0)
      entries.emplace_back(PlainText(keys_[i].name), CleanText(keys_[i].value));
  }
  return entries;
}

std::string IniFileReader::GetString(std::string_view section, std::string_view key,
                                     std::string_view default_value,
                                     std::size_t buffer_size) const {
  if (buffer_size == 0)
    return {};
  const std::size_t max_units = buffer_size - 1;
  if (const ValueSpan* span = Find(section, key)) {
    if (utf16_) {
      const std::u16string_view raw = std::u16string_view(units_).substr(span->begin, span->size);
      return CutText(ini::CleanValue(raw), max_units);
    }
    const std::string_view raw = std::string_view(bytes_).substr(span->begin, span->size);
    return CutText(ini::CleanValue(raw), max_units);
  }
  return CutText(WithoutTrailingBlanks(default_value), max_units);
}

std::int32_t IniFileReader::GetInt(std::string_view section, std::string_view key,
                                   std::int32_t default_value) const {
  const ValueSpan* span = Find(section, key);
  if (span == nullptr)
    return default_value;
  if (utf16_) {
    const std::u16string_view value =
        ini::CleanValue(std::u16string_view(units_).substr(span->begin, span->size));
    return value.empty() ? default_value : LeadingInt(value);
  }
  const std::string_view value =
      ini::CleanValue(std::string_view(bytes_).substr(span->begin, span->size));
  return value.empty() ? default_value : LeadingInt(value);
}

}  // namespace platform
