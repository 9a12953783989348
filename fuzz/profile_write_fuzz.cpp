// The profile writer on any file: a write that holds CR, LF or NUL is refused and changes
// nothing; any other write reads back as written, changes only its own line (or adds its
// line, or its section and line), and never brings in a key nobody wrote.
#include <cstdint>
#include <set>
#include <string>
#include <utility>

#include "fuzz/fuzz_input.h"
#include "fuzz/plain_ini.h"
#include "fuzz/scratch_file.h"
#include "platform/ini_profile.h"

namespace {

bool HasBreak(const std::string& text) {
  return text.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
}

std::set<std::pair<std::string, std::string>> KeySet(const std::string& text) {
  std::set<std::pair<std::string, std::string>> keys;
  for (const fuzz::PlainKey& key : fuzz::PlainKeys(text))
    keys.insert({fuzz::Lower(key.section), fuzz::Lower(key.key)});
  return keys;
}

// Lines with their line ends, so that a changed line end counts as a change of that line.
std::vector<std::string> RawLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string::npos) {
      lines.push_back(text.substr(pos));
      break;
    }
    end += (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1;
    lines.push_back(text.substr(pos, end - pos));
    pos = end;
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::ScratchFile file("profile_write.ini");
  fuzz::Input input(data, size);
  const std::string section = input.Text();
  const std::string key = input.Text();
  const std::string value = input.Text();
  const std::string before = input.Rest();
  file.Write(before);
  platform::IniProfile profile;
  const bool written = profile.WriteString(file.Path(), section, key, value);
  const std::string after = file.Read();

  if (HasBreak(section) || HasBreak(key) || HasBreak(value)) {
    if (written || after != before)
      __builtin_trap();
    return 0;
  }
  if (!written) {
    if (after != before)
      __builtin_trap();
    return 0;
  }
  const bool utf16 = before.size() >= 2 && before[0] == '\xFF' && before[1] == '\xFE';
  if (utf16 || !fuzz::IsAscii(before) || !fuzz::IsAscii(section) || !fuzz::IsAscii(key) ||
      !fuzz::IsAscii(value)) {
    return 0;
  }
  // Reads back as the reading rules give it.
  if (profile.GetString(file.Path(), section, key, "\x01missing", 1u << 20) !=
      fuzz::CleanValue(value)) {
    __builtin_trap();
  }
  // Only its own line changed: one line replaced, or up to two added.
  const auto old_lines = RawLines(before);
  const auto new_lines = RawLines(after);
  std::size_t prefix = 0;
  while (prefix < old_lines.size() && prefix < new_lines.size() &&
         old_lines[prefix] == new_lines[prefix])
    ++prefix;
  std::size_t suffix = 0;
  while (suffix < old_lines.size() - prefix && suffix < new_lines.size() - prefix &&
         old_lines[old_lines.size() - 1 - suffix] == new_lines[new_lines.size() - 1 - suffix])
    ++suffix;
  if (old_lines.size() - prefix - suffix > 1 || new_lines.size() - prefix - suffix > 3)
    __builtin_trap();
  // No key that nobody wrote.
  auto allowed = KeySet(before);
  allowed.insert({fuzz::Lower(fuzz::Trim(section)), fuzz::Lower(fuzz::Trim(key))});
  for (const auto& found : KeySet(after)) {
    if (allowed.count(found) == 0)
      __builtin_trap();
  }
  return 0;
}
