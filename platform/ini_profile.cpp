#include "platform/ini_profile.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>

#include "platform/ini_encoding.h"
#include "platform/ini_file.h"
#include "platform/ini_file_reader.h"
#include "platform/ini_syntax.h"
#include "platform/path_text.h"
#include "platform/utf16.h"

namespace platform {
namespace {

using ini::NameMatcher;

// Declared without a body: a unit type other than the two below would fail to link.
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
  // Only a capacity hint: a UTF-8 size is never below the UTF-16 unit count, and append grows the
  // string when the sum falls short.
  edited.reserve(text.size() + key.Name().size() + section.Name().size() + value.size() + 8);
  if (location.key_line) {
    edited.append(text.substr(0, location.key_line->begin));
    // The whole line content is rebuilt, so "  Size = 10" set to 12 becomes "Size=12"; the old
    // line end follows from the tail.
    edited.append(location.key_spelling);
    edited.append(assignment_value);
    edited.append(text.substr(location.key_line->end));
  } else if (location.section_found) {
    // Blank lines that close the section stay below the new key: adding y=2 to A in
    // "[A]\nx=1\n\n[B]\n" gives "[A]\nx=1\ny=2\n\n[B]\n".
    edited.append(text.substr(0, location.insert_at));
    if (location.insert_needs_line_end)
      edited.append(line_end);
    edited.append(Units<Ch>(key.Name()) + assignment_value + line_end);
    edited.append(text.substr(location.insert_at));
  } else {
    edited.append(text);
    // Without this an unterminated last line would run into the section header. Empty text needs
    // no break and yields "[S]\r\nK=v\r\n".
    if (!text.empty() && !ini::IsLineBreak(text.back()))
      edited.append(line_end);
    edited.append(Ch('[') + Units<Ch>(section.Name()) + Ch(']') + line_end);
    edited.append(Units<Ch>(key.Name()) + assignment_value + line_end);
  }
  return edited;
}

bool HasLineBreakOrNul(std::string_view text) {
  // The explicit length keeps the NUL in the searched set. A line break would split the written
  // line, and a NUL would cut the value when it is read back.
  return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// Names that could not be read back as written are refused: an empty key, a key with
// '=', and a key starting with '[' (its line could read as a section line).
bool IsWritable(const NameMatcher& section, const NameMatcher& key, std::string_view value) {
  // Name() is already trimmed, so a key of blanks counts as empty and " [x" is caught by its first
  // character.
  const std::string& key_name = key.Name();
  return !HasLineBreakOrNul(section.Name()) && !HasLineBreakOrNul(key_name) &&
         !HasLineBreakOrNul(value) && !key_name.empty() &&
         key_name.find('=') == std::string::npos && key_name.front() != '[';
}

}  // namespace

void IniProfile::ReportTooLarge(std::string_view path) {
  if (!too_large_)
    return;
  {
    std::lock_guard lock(reported_mutex_);
    // The path is recorded before the report, so of two threads meeting the same file only one
    // goes on. Paths compare as spelt.
    if (!reported_.emplace(path).second)
      return;
  }
  // Called after the lock is released, so the callback may use this profile again without a
  // deadlock.
  too_large_(std::string(path));
}

namespace {

constexpr std::chrono::seconds kSettledAfter{3};

struct FileStamp {
  std::uintmax_t size = 0;
  std::filesystem::file_time_type write_time;
  bool regular = false;

  bool operator==(const FileStamp& other) const {
    return regular && other.regular && size == other.size && write_time == other.write_time;
  }
};

// The file's stamp when it was last written a while ago: write times are coarse (a clock tick,
// or two seconds on some disks), so a file written just now could change again without a new
// time or size, and is read each time. A folder or a device has no size and so no stamp.
FileStamp SettledStampOf(const std::filesystem::path& path) {
  std::error_code error;
  FileStamp stamp;
  stamp.write_time = std::filesystem::last_write_time(path, error);
  if (error || stamp.write_time + kSettledAfter >= std::filesystem::file_time_type::clock::now())
    return stamp;
  stamp.size = std::filesystem::file_size(path, error);
  stamp.regular = !error;
  return stamp;
}

}  // namespace

// One parsed file shared by the readers handed out for it.
class IniProfile::IniFileReaderShare final : public ProfileReader {
 public:
  explicit IniFileReaderShare(std::shared_ptr<const IniFileReader> reader)
      : reader_(std::move(reader)) {}

  std::string GetString(std::string_view section, std::string_view key,
                        std::string_view default_value, std::size_t buffer_size) const override {
    return reader_->GetString(section, key, default_value, buffer_size);
  }
  std::int32_t GetInt(std::string_view section, std::string_view key,
                      std::int32_t default_value) const override {
    return reader_->GetInt(section, key, default_value);
  }

 private:
  std::shared_ptr<const IniFileReader> reader_;
};

std::shared_ptr<const IniFileReader> IniProfile::Parsed(std::string_view path) {
  const std::filesystem::path file_path = PathFromText(path);
  const FileStamp before = SettledStampOf(file_path);
  if (before.regular) {
    std::lock_guard lock(parsed_mutex_);
    for (auto kept = parsed_.begin(); kept != parsed_.end(); ++kept) {
      if (kept->path == path) {
        if (before == FileStamp{kept->size, kept->write_time, true}) {
          std::rotate(parsed_.begin(), kept, kept + 1);
          return parsed_.front().reader;
        }
        parsed_.erase(kept);
        break;
      }
    }
  }
  auto reader = std::make_shared<const IniFileReader>(path);
  if (reader->TooLarge())
    ReportTooLarge(path);
  // A change made while the file was read gives it a new time, so it is read again next.
  if (before.regular && !reader->TooLarge()) {
    std::lock_guard lock(parsed_mutex_);
    std::erase_if(parsed_, [path](const ParsedFile& kept) { return kept.path == path; });
    parsed_.insert(parsed_.begin(),
                   ParsedFile{std::string(path), before.size, before.write_time, reader});
    if (parsed_.size() > kParsedFilesKept)
      parsed_.pop_back();
  }
  return reader;
}

void IniProfile::ForgetParsed(std::string_view path) {
  std::lock_guard lock(parsed_mutex_);
  std::erase_if(parsed_, [path](const ParsedFile& kept) { return kept.path == path; });
}

std::string IniProfile::GetString(std::string_view path, std::string_view section,
                                  std::string_view key, std::string_view default_value,
                                  std::size_t buffer_size) {
  return Parsed(path)->GetString(section, key, default_value, buffer_size);
}

std::int32_t IniProfile::GetInt(std::string_view path, std::string_view section,
                                std::string_view key, std::int32_t default_value) {
  return Parsed(path)->GetInt(section, key, default_value);
}

std::unique_ptr<ProfileReader> IniProfile::Read(std::string_view path) {
  return std::make_unique<IniFileReaderShare>(Parsed(path));
}

bool IniProfile::WriteString(std::string_view path, std::string_view section, std::string_view key,
                             std::string_view value) {
  // Whatever the outcome, the next reading reads the file.
  ForgetParsed(path);
  const NameMatcher section_name(section);
  const NameMatcher key_name(key);
  if (!IsWritable(section_name, key_name, value))
    return false;
  const std::filesystem::path file_path = PathFromText(path);
  const ini::FileContents file = ini::ReadWholeFile(file_path);
  switch (file.state) {
    case ini::FileState::kTooLarge:
      ReportTooLarge(path);
      return false;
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
