#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The line rules of INI texts, shared by reading and in-place editing. Templates over the
// code unit so that 8-bit files are scanned as bytes and UTF-16 files as units, and an
// edit can leave every untouched unit exactly as it was.
namespace platform::ini {

// One line: [begin, end) is its content, next is where the following line starts.
struct LineSpan {
  std::size_t begin = 0;
  std::size_t end = 0;
  std::size_t next = 0;

  bool HasLineEnd() const { return next != end; }
};

template <typename Ch>
constexpr bool IsBlank(Ch c) {
  return c == Ch(' ') || c == Ch('\t');
}

template <typename Ch>
constexpr bool IsLineBreak(Ch c) {
  return c == Ch('\r') || c == Ch('\n');
}

// CRLF, LF and a lone CR all end a line; the last line needs none.
template <typename Ch>
LineSpan LineAt(std::basic_string_view<Ch> text, std::size_t begin) {
  std::size_t end = begin;
  while (end < text.size() && !IsLineBreak(text[end]))
    ++end;
  std::size_t next = end;
  if (next < text.size()) {
    const bool crlf =
        text[next] == Ch('\r') && next + 1 < text.size() && text[next + 1] == Ch('\n');
    next += crlf ? 2 : 1;
  }
  return {begin, end, next};
}

template <typename Ch>
std::basic_string_view<Ch> TrimBlanks(std::basic_string_view<Ch> text) {
  std::size_t first = 0;
  while (first < text.size() && IsBlank(text[first]))
    ++first;
  std::size_t last = text.size();
  while (last > first && IsBlank(text[last - 1]))
    --last;
  return text.substr(first, last - first);
}

template <typename Ch>
bool IsBlankLine(std::basic_string_view<Ch> line) {
  return TrimBlanks(line).empty();
}

// A section line starts with '[' after blanks; the name runs to the last ']' of the line.
template <typename Ch>
std::optional<std::basic_string_view<Ch>> SectionName(std::basic_string_view<Ch> line) {
  std::size_t open = 0;
  while (open < line.size() && IsBlank(line[open]))
    ++open;
  if (open == line.size() || line[open] != Ch('['))
    return std::nullopt;
  const std::size_t close = line.rfind(Ch(']'));
  if (close == std::basic_string_view<Ch>::npos || close < open)
    return std::nullopt;
  return TrimBlanks(line.substr(open + 1, close - open - 1));
}

template <typename Ch>
struct KeyLine {
  std::basic_string_view<Ch> key;        // trimmed, spelt as in the file
  std::basic_string_view<Ch> raw_value;  // everything after the first '='
};

// A key line is split at its first '='; a line without one holds no key.
template <typename Ch>
std::optional<KeyLine<Ch>> SplitKeyLine(std::basic_string_view<Ch> line) {
  const std::size_t equals = line.find(Ch('='));
  if (equals == std::basic_string_view<Ch>::npos)
    return std::nullopt;
  return KeyLine<Ch>{TrimBlanks(line.substr(0, equals)), line.substr(equals + 1)};
}

// The value as callers see it: up to a NUL, trimmed, one pair of matching quotes removed.
template <typename Ch>
std::basic_string_view<Ch> CleanValue(std::basic_string_view<Ch> raw_value) {
  const std::size_t nul = raw_value.find(Ch('\0'));
  if (nul != std::basic_string_view<Ch>::npos)
    raw_value = raw_value.substr(0, nul);
  raw_value = TrimBlanks(raw_value);
  if (raw_value.size() >= 2 && (raw_value.front() == Ch('"') || raw_value.front() == Ch('\'')) &&
      raw_value.back() == raw_value.front()) {
    raw_value = raw_value.substr(1, raw_value.size() - 2);
  }
  return raw_value;
}

// A name folded for matching without regard to case: ASCII lower-cased, other letters by
// Unicode case folding.
std::string FoldName(std::string_view name);

// A section or key name as the caller gives it, matched without regard to case
// (non-ASCII letters too).
class NameMatcher {
 public:
  explicit NameMatcher(std::string_view name);

  // The caller's name without its outer blanks, as it is written into a file.
  const std::string& Name() const { return name_; }

  bool Matches(std::string_view candidate) const;
  bool Matches(std::u16string_view candidate) const;

 private:
  std::string name_;
  std::string folded_;
};

// Where a key stands in a text, or where it would go.
template <typename Ch>
struct Location {
  bool section_found = false;
  std::optional<LineSpan> key_line;
  std::basic_string_view<Ch> key_spelling;
  std::basic_string_view<Ch> raw_value;
  // Just after the last non-blank line of the section's first block.
  std::size_t insert_at = 0;
  bool insert_needs_line_end = false;
};

// Searches only the first block of the section; the first key of the name wins.
template <typename Ch>
Location<Ch> Locate(std::basic_string_view<Ch> text, const NameMatcher& section,
                    const NameMatcher& key) {
  Location<Ch> location;
  bool inside = false;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const LineSpan line = LineAt(text, pos);
    pos = line.next;
    const std::basic_string_view<Ch> content = text.substr(line.begin, line.end - line.begin);
    if (const auto name = SectionName(content)) {
      if (inside)
        break;
      if (section.Matches(*name)) {
        inside = true;
        location.section_found = true;
        location.insert_at = line.next;
        location.insert_needs_line_end = !line.HasLineEnd();
      }
      continue;
    }
    if (!inside)
      continue;
    if (!IsBlankLine(content)) {
      location.insert_at = line.next;
      location.insert_needs_line_end = !line.HasLineEnd();
    }
    const auto key_line = SplitKeyLine(content);
    if (key_line && key.Matches(key_line->key)) {
      location.key_line = line;
      location.key_spelling = key_line->key;
      location.raw_value = key_line->raw_value;
      break;
    }
  }
  return location;
}

// The line end the text already uses (its first one); CRLF when it has none.
template <typename Ch>
std::basic_string<Ch> LineEndOf(std::basic_string_view<Ch> text) {
  const LineSpan first = LineAt(text, 0);
  if (!first.HasLineEnd())
    return {Ch('\r'), Ch('\n')};
  return std::basic_string<Ch>(text.substr(first.end, first.next - first.end));
}

}  // namespace platform::ini
