/*
 * Folds section and key names so that they compare without regard to case. ASCII names are
 * lower-cased directly and others go through FoldCase; NameMatcher folds the wanted name once and
 * checks each candidate against it.
 */
#include "platform/ini_syntax.h"

#include "platform/utf16.h"

namespace platform::ini {
namespace {

bool IsAscii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80)
      return false;
  }
  return true;
}

char AsciiLower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string Folded(std::string_view text) {
  if (!IsAscii(text))
    return FoldCase(text);
  std::string folded(text);
  for (char& c : folded)
    c = AsciiLower(c);
  return folded;
}

}  // namespace

std::string FoldName(std::string_view name) {
  return Folded(name);
}

// name_ must stay declared before folded_, which is computed from it.
NameMatcher::NameMatcher(std::string_view name) : name_(TrimBlanks(name)), folded_(Folded(name_)) {}

bool NameMatcher::Matches(std::string_view candidate) const {
  // Most names are ASCII, where folding is plain lower-casing; ICU only for the rest.
  if (!IsAscii(candidate))
    return FoldCase(candidate) == folded_;
  // ASCII lower-casing keeps the length, so unequal sizes cannot match; equal ones keep the index
  // below within folded_.
  if (candidate.size() != folded_.size())
    return false;
  for (std::size_t i = 0; i < candidate.size(); ++i) {
    if (AsciiLower(candidate[i]) != folded_[i])
      return false;
  }
  return true;
}

bool NameMatcher::Matches(std::u16string_view candidate) const {
  return Matches(Utf16ToUtf8(candidate));
}

}  // namespace platform::ini
