#include "platform/wildcard.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/utf16.h"

namespace platform {
namespace {

using Kind = WildcardPattern::Kind;
using Element = WildcardPattern::Element;

bool IsAscii(std::string_view text) {
  // Every byte looked at, without an early way out, so that the loop runs on many at once.
  unsigned char bits = 0;
  for (const char c : text) {
    bits |= static_cast<unsigned char>(c);
  }
  return bits < 0x80;
}

char32_t FoldAscii(char32_t code) {
  return (code >= U'A' && code <= U'Z') ? code + (U'a' - U'A') : code;
}

bool IsHighSurrogate(char32_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char32_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

char32_t Combine(char32_t high, char32_t low) {
  return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}

// Folds one code point, keeping the length of the name: a character whose
// folding would expand (like "ß" to "ss") stays as it is, the way a
// one-to-one case table treats it.
char32_t FoldCodePoint(char32_t code) {
  if (code < 0x80) {
    return FoldAscii(code);
  }
  std::u16string unit;
  if (code >= 0x10000) {
    const char32_t offset = code - 0x10000;
    unit.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
    unit.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
  } else {
    unit.push_back(static_cast<char16_t>(code));
  }
  const std::u16string folded = Utf8ToUtf16(FoldCase(Utf16ToUtf8(unit)));
  if (folded.size() == 1 && !IsHighSurrogate(folded[0]) && !IsLowSurrogate(folded[0])) {
    return folded[0];
  }
  if (folded.size() == 2 && IsHighSurrogate(folded[0]) && IsLowSurrogate(folded[1])) {
    return Combine(folded[0], folded[1]);
  }
  return code;
}

// The folded code points of a text; malformed UTF-8 becomes U+FFFD.
std::u32string FoldedCodePoints(std::string_view text) {
  std::u32string result;
  result.reserve(text.size());
  if (IsAscii(text)) {
    for (const char c : text) {
      result.push_back(FoldAscii(static_cast<unsigned char>(c)));
    }
    return result;
  }
  const std::u16string units = Utf8ToUtf16(text);
  for (std::size_t i = 0; i < units.size(); ++i) {
    char32_t code = units[i];
    if (IsHighSurrogate(code) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
      code = Combine(code, units[i + 1]);
      ++i;
    }
    result.push_back(FoldCodePoint(code));
  }
  return result;
}

// Runs the pattern over a name as a set of positions in the pattern, one name
// character at a time, so that no pattern takes more than length x length
// steps. `at(i)` gives the folded character i of the name.
template <typename At>
bool Run(const std::vector<Element>& elements, std::size_t length, std::size_t last_dot, At at) {
  const std::size_t count = elements.size();
  // Patterns are short: keep their states on the stack.
  char small[64] = {};
  std::vector<char> large;
  char* states = small;
  if (2 * (count + 1) > sizeof small) {
    large.assign(2 * (count + 1), 0);
    states = large.data();
  }
  char* next = states + count + 1;

  // Adds the positions reachable without taking a character.
  const auto close = [&](bool at_end, char32_t current) {
    for (std::size_t i = 0; i < count; ++i) {
      if (!states[i]) {
        continue;
      }
      const Kind kind = elements[i].kind;
      if (kind == Kind::kStar || kind == Kind::kDosStar ||
          (kind == Kind::kDosQm && (at_end || current == U'.')) ||
          (kind == Kind::kDosDot && at_end)) {
        states[i + 1] = 1;
      }
    }
  };

  states[0] = 1;
  for (std::size_t pos = 0; pos < length; ++pos) {
    const char32_t current = at(pos);
    close(false, current);
    const bool later_dot = last_dot != std::string::npos && pos < last_dot;
    std::fill(next, next + count + 1, 0);
    bool any = false;
    for (std::size_t i = 0; i < count; ++i) {
      if (!states[i]) {
        continue;
      }
      switch (elements[i].kind) {
        case Kind::kLiteral:
          if (elements[i].code == current) {
            next[i + 1] = any = true;
          }
          break;
        case Kind::kStar:
          next[i] = any = true;
          break;
        case Kind::kDosStar:
          if (current != U'.' || later_dot) {
            next[i] = any = true;
          }
          break;
        case Kind::kDosQm:
          if (current != U'.') {
            next[i + 1] = any = true;
          }
          break;
        case Kind::kDosDot:
          if (current == U'.') {
            next[i + 1] = any = true;
          }
          break;
      }
    }
    if (!any) {
      return false;
    }
    std::swap(states, next);
  }
  close(true, 0);
  return states[count] != 0;
}

}  // namespace

WildcardPattern::WildcardPattern(std::string_view pattern) {
  std::u32string folded = FoldedCodePoints(pattern);
  if (folded == U"*.") {
    // The one pattern whose trailing point counts: names that have no point.
    names_without_point_ = true;
    elements_.push_back({Kind::kStar, 0});
    return;
  }
  while (!folded.empty() && folded.back() == U'.') {
    folded.pop_back();
  }
  if (folded == U"*.*") {
    elements_.push_back({Kind::kStar, 0});
    every_name_ = true;
    return;
  }
  for (std::size_t i = 0; i < folded.size(); ++i) {
    const char32_t code = folded[i];
    const char32_t next = i + 1 < folded.size() ? folded[i + 1] : 0;
    if (code == U'?') {
      elements_.push_back({Kind::kDosQm, 0});
    } else if (code == U'*') {
      elements_.push_back({next == U'.' ? Kind::kDosStar : Kind::kStar, 0});
    } else if (code == U'.' && (next == U'*' || next == U'?')) {
      elements_.push_back({Kind::kDosDot, 0});
    } else {
      elements_.push_back({Kind::kLiteral, code});
    }
  }
  for (auto it = elements_.rbegin(); it != elements_.rend() && it->kind == Kind::kLiteral; ++it) {
    literal_tail_.insert(literal_tail_.begin(), it->code);
  }
  std::u32string run;
  for (const Element& element : elements_) {
    if (element.kind == Kind::kLiteral) {
      run.push_back(element.code);
    } else {
      run.clear();
    }
    if (run.size() > longest_run_.size()) {
      longest_run_ = run;
    }
  }
  every_name_ = elements_.size() == 1 && elements_.front().kind == Kind::kStar;
  // A star before literals alone takes whatever precedes the tail; a "*" before "." cannot take
  // the name's last point, but with the point opening the tail that point is in the tail.
  tail_decides_ = elements_.size() > 1 && literal_tail_.size() == elements_.size() - 1 &&
                  (elements_.front().kind == Kind::kStar ||
                   (elements_.front().kind == Kind::kDosStar && literal_tail_.front() == U'.'));
  // A match ends in the literal tail, so a point in it is the name's last point.
  const std::size_t point = literal_tail_.rfind(U'.');
  if (point != std::u32string::npos) {
    required_extension_ = literal_tail_.substr(point + 1);
  }
  // The tail is the point and the extension: a name whose last point opens that extension
  // ends in the tail.
  decided_by_extension_ = tail_decides_ && point == 0;
}

bool WildcardPattern::Matches(std::string_view name) const {
  return Matches(name, IsAscii(name));
}

bool WildcardPattern::Matches(std::string_view name, bool ascii) const {
  if (elements_.empty()) {
    return false;
  }
  if (every_name_ && !names_without_point_) {
    return true;
  }
  if (names_without_point_) {
    return !name.empty() &&
           (name.find('.') == std::string_view::npos || name == "." || name == "..");
  }
  if (ascii) {
    // Most names of a folder differ in their extension: reject those early.
    if (name.size() < literal_tail_.size()) {
      return false;
    }
    const std::size_t start = name.size() - literal_tail_.size();
    for (std::size_t i = 0; i < literal_tail_.size(); ++i) {
      if (FoldAscii(static_cast<unsigned char>(name[start + i])) != literal_tail_[i]) {
        return false;
      }
    }
    if (tail_decides_) {
      return true;
    }
    // Each literal takes one character, so a run of them must occur in the name as it is.
    const auto folded_at = [name](std::size_t i) {
      return FoldAscii(static_cast<unsigned char>(name[i]));
    };
    bool holds_run = longest_run_.empty();
    // A run that begins with a character case does not change ("." of "*.prt.*") can only
    // start where that very byte stands.
    const bool caseless_start = !holds_run && longest_run_[0] < 0x80 &&
                                !(longest_run_[0] >= U'a' && longest_run_[0] <= U'z');
    for (std::size_t at = 0; !holds_run && at + longest_run_.size() <= name.size(); ++at) {
      if (caseless_start) {
        at = name.find(static_cast<char>(longest_run_[0]), at);
        if (at == std::string_view::npos || at + longest_run_.size() > name.size()) {
          break;
        }
      }
      std::size_t i = 0;
      while (i < longest_run_.size() && folded_at(at + i) == longest_run_[i]) {
        ++i;
      }
      holds_run = i == longest_run_.size();
    }
    if (!holds_run) {
      return false;
    }
    return Run(elements_, name.size(), name.rfind('.'),
               [name](std::size_t i) { return FoldAscii(static_cast<unsigned char>(name[i])); });
  }
  const std::u32string folded = FoldedCodePoints(name);
  if (folded.find(longest_run_) == std::u32string::npos) {
    return false;
  }
  if (tail_decides_) {
    return folded.size() >= literal_tail_.size() &&
           folded.compare(folded.size() - literal_tail_.size(), literal_tail_.size(),
                          literal_tail_) == 0;
  }
  return Run(elements_, folded.size(), folded.rfind(U'.'),
             [&folded](std::size_t i) { return folded[i]; });
}

WildcardPatternSet::WildcardPatternSet(const std::vector<std::string>& patterns) {
  patterns_.reserve(patterns.size());
  for (std::size_t i = 0; i < patterns.size(); ++i) {
    const WildcardPattern& pattern = patterns_.emplace_back(patterns[i]);
    if (pattern.RequiredExtension()) {
      const auto [found, added] =
          by_extension_.try_emplace(*pattern.RequiredExtension(), extension_patterns_.size());
      if (added) {
        extension_patterns_.emplace_back();
      }
      extension_patterns_[found->second].push_back(i);
    } else {
      any_extension_.push_back(i);
    }
  }
  std::size_t size = 16;
  while (size < by_extension_.size() * 4) {
    size *= 2;
  }
  short_extensions_.assign(size, ShortExtension{});
  for (const auto& [extension, place] : by_extension_) {
    if (const std::optional<std::uint64_t> key = ShortExtensionKey(extension)) {
      std::size_t slot = ShortExtensionSlot(*key, size - 1);
      while (short_extensions_[slot].key != 0) {
        slot = (slot + 1) & (size - 1);
      }
      short_extensions_[slot] = {*key, place};
    }
  }
}

std::size_t WildcardPatternSet::ShortExtensionSlot(std::uint64_t key, std::size_t mask) {
  // The keys differ mostly in their low bytes: spread them over the table.
  return static_cast<std::size_t>(key * 0x9E3779B97F4A7C15ull >> 40) & mask;
}

std::optional<std::uint64_t> WildcardPatternSet::ShortExtensionKey(std::u32string_view folded) {
  constexpr std::size_t kMostCharacters = 7;
  if (folded.size() > kMostCharacters) {
    return std::nullopt;
  }
  std::uint64_t key = 0x80 | folded.size();
  for (const char32_t code : folded) {
    if (code >= 0x80) {
      return std::nullopt;
    }
    key = key << 8 | code;
  }
  return key;
}

const std::vector<std::size_t>* WildcardPatternSet::ShortExtensionPatterns(
    std::uint64_t key) const {
  const std::size_t mask = short_extensions_.size() - 1;
  for (std::size_t slot = ShortExtensionSlot(key, mask);; slot = (slot + 1) & mask) {
    const ShortExtension& entry = short_extensions_[slot];
    if (entry.key == key) {
      return &extension_patterns_[entry.place];
    }
    if (entry.key == 0) {
      return nullptr;
    }
  }
}

void WildcardPatternSet::Matching(std::string_view name,
                                  std::vector<std::size_t>& positions) const {
  positions.clear();
  const std::vector<std::size_t>* by_extension = nullptr;
  const std::size_t point = name.rfind('.');
  if (point != std::string_view::npos && !by_extension_.empty()) {
    // A point byte never sits inside a longer UTF-8 sequence, so this is the folded name's
    // last point too.
    const std::string_view extension = name.substr(point + 1);
    // The usual short ASCII extension is folded in place. Every extension the map holds that
    // folds to such a text is in the short table too, so that table alone answers for it.
    constexpr std::size_t kShortExtension = 16;
    char32_t short_folded[kShortExtension];
    std::u32string long_folded;
    std::u32string_view folded;
    if (extension.size() <= kShortExtension && IsAscii(extension)) {
      for (std::size_t i = 0; i < extension.size(); ++i) {
        short_folded[i] = FoldAscii(static_cast<unsigned char>(extension[i]));
      }
      folded = std::u32string_view(short_folded, extension.size());
    } else {
      long_folded = FoldedCodePoints(extension);
      folded = long_folded;
    }
    const std::optional<std::uint64_t> key =
        folded.data() == short_folded ? ShortExtensionKey(folded) : std::nullopt;
    if (key) {
      by_extension = ShortExtensionPatterns(*key);
    } else if (const auto found = by_extension_.find(folded); found != by_extension_.end()) {
      by_extension = &extension_patterns_[found->second];
    }
  }
  // Both lists are in increasing order: merge them.
  const bool ascii = IsAscii(name);
  std::size_t a = 0;
  std::size_t b = 0;
  const std::size_t a_end = any_extension_.size();
  const std::size_t b_end = by_extension == nullptr ? 0 : by_extension->size();
  while (a < a_end || b < b_end) {
    std::size_t next = 0;
    bool extension_matched = false;
    if (b >= b_end || (a < a_end && any_extension_[a] < (*by_extension)[b])) {
      next = any_extension_[a++];
    } else {
      next = (*by_extension)[b++];
      extension_matched = true;
    }
    const WildcardPattern& pattern = patterns_[next];
    if ((extension_matched && ascii && pattern.DecidedByExtension()) ||
        pattern.Matches(name, ascii)) {
      positions.push_back(next);
    }
  }
}

bool MatchesWildcard(std::string_view name, std::string_view pattern) {
  return WildcardPattern(pattern).Matches(name);
}

}  // namespace platform
