#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A plain, slow reading of an 8-bit INI text by the Windows rules, written apart from the
// project's reader so that the two can be compared. Names are folded as ASCII only; callers
// compare only where that is enough.
namespace fuzz {

inline bool IsAscii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80)
      return false;
  }
  return true;
}

inline std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

inline std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
    text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
    text.remove_suffix(1);
  return text;
}

// Lines as the reader splits them: CRLF, LF and a lone CR end a line.
inline std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = pos;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n')
      ++end;
    lines.push_back(text.substr(pos, end - pos));
    if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n')
      ++end;
    pos = end + 1;
  }
  return lines;
}

inline std::optional<std::string_view> SectionOf(std::string_view line) {
  const std::string_view trimmed = Trim(line);
  if (trimmed.empty() || trimmed.front() != '[')
    return std::nullopt;
  const std::size_t close = trimmed.rfind(']');
  if (close == std::string_view::npos || close == 0)
    return std::nullopt;
  return Trim(trimmed.substr(1, close - 1));
}

inline std::string CleanValue(std::string_view raw) {
  raw = raw.substr(0, raw.find('\0'));
  raw = Trim(raw);
  if (raw.size() >= 2 && (raw.front() == '"' || raw.front() == '\'') && raw.back() == raw.front())
    raw = raw.substr(1, raw.size() - 2);
  return std::string(raw);
}

struct PlainKey {
  std::string section;  // as the first block spells it
  std::string key;      // as its first line spells it
  std::string value;    // cleaned
};

// Every key of the first block of every section, first line of a name only.
inline std::vector<PlainKey> PlainKeys(std::string_view text) {
  std::vector<PlainKey> keys;
  std::set<std::string> sections_seen;
  std::set<std::pair<std::string, std::string>> keys_seen;
  std::optional<std::string> current;  // only while inside a first block
  for (const std::string_view line : Lines(text)) {
    if (const auto name = SectionOf(line)) {
      const std::string folded = Lower(*name);
      current.reset();
      if (sections_seen.insert(folded).second)
        current = std::string(*name);
      continue;
    }
    if (!current)
      continue;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos)
      continue;
    const std::string_view key = Trim(line.substr(0, equals));
    if (keys_seen.insert({Lower(*current), Lower(key)}).second)
      keys.push_back({*current, std::string(key), CleanValue(line.substr(equals + 1))});
  }
  return keys;
}

}  // namespace fuzz
