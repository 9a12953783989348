#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/ucol.h>
#include <unicode/uloc.h>
#include <unicode/uniset.h>
#include <unicode/unistr.h>
#include <unicode/usetiter.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/collation.h"
#include "platform/utf16.h"

namespace platform {
namespace {

icu::UnicodeString ToUnicode(std::string_view text) {
  return icu::UnicodeString::fromUTF8(
      icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

int Sign(int value) {
  return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

// ICU answers with warnings for locales it serves through a fallback; only failures count.
std::unique_ptr<icu::Collator> MakeCollator(const std::string& locale_name,
                                            icu::Collator::ECollationStrength strength) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Collator> collator(
      icu::Collator::createInstance(icu::Locale(locale_name.c_str()), status));
  if (U_FAILURE(status) || !collator) {
    // ICU calls return at once when the status passed in already holds a failure, so it is reset
    // before the root locale is tried.
    status = U_ZERO_ERROR;
    collator.reset(icu::Collator::createInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status))
      return nullptr;
  }
  collator->setStrength(strength);
  return collator;
}

int CompareWith(const icu::Collator* collator, std::string_view a, std::string_view b) {
  if (collator == nullptr)
    return CompareCodeUnits(a, b);
  UErrorCode status = U_ZERO_ERROR;
  const UCollationResult result = collator->compare(ToUnicode(a), ToUnicode(b), status);
  if (U_FAILURE(status))
    return CompareCodeUnits(a, b);
  return Sign(static_cast<int>(result));
}

// The tertiary order of printable ASCII as ranks per character, when the collator orders such
// texts character by character: every character one collation element of its own with the
// common secondary weight, no contraction of ASCII characters (as Czech "ch"), punctuation
// not ignorable, no numeric or case-first ordering. A text's key is then the primary ranks of
// its characters, a zero, and their tertiary ranks, which order as the collator's levels do.
struct AsciiRanks {
  bool usable = false;
  std::array<std::uint8_t, 128> primary{};
  std::array<std::uint8_t, 128> tertiary{};
};

constexpr int kFirstPrintable = 0x20;
constexpr int kLastPrintable = 0x7E;

bool OrdersAsciiByCharacter(const icu::Collator& collator) {
  UErrorCode status = U_ZERO_ERROR;
  const bool plain_attributes =
      collator.getAttribute(UCOL_ALTERNATE_HANDLING, status) == UCOL_NON_IGNORABLE &&
      collator.getAttribute(UCOL_CASE_FIRST, status) == UCOL_OFF &&
      collator.getAttribute(UCOL_CASE_LEVEL, status) == UCOL_OFF &&
      collator.getAttribute(UCOL_NUMERIC_COLLATION, status) == UCOL_OFF &&
      collator.getAttribute(UCOL_STRENGTH, status) == UCOL_TERTIARY;
  if (U_FAILURE(status) || !plain_attributes)
    return false;
  // Neither a contraction made of ASCII characters nor an ASCII character that expands.
  icu::UnicodeSet contractions;
  icu::UnicodeSet expansions;
  ucol_getContractionsAndExpansions(collator.toUCollator(), contractions.toUSet(),
                                    expansions.toUSet(), true, &status);
  if (U_FAILURE(status))
    return false;
  for (int c = kFirstPrintable; c <= kLastPrintable; ++c) {
    if (expansions.contains(c))
      return false;
  }
  icu::UnicodeSetIterator item(contractions);
  while (item.next()) {
    const icu::UnicodeString text = item.isString() ? item.getString() : icu::UnicodeString();
    bool ascii = !text.isEmpty();
    for (int32_t i = 0; ascii && i < text.length(); ++i)
      ascii = text.charAt(i) < 0x80;
    if (ascii)
      return false;
  }
  return true;
}

AsciiRanks MakeAsciiRanks(const icu::Collator* collator) {
  AsciiRanks ranks;
  if (collator == nullptr || !OrdersAsciiByCharacter(*collator))
    return ranks;
  // One character's key: its primary bytes, 01, the common secondary 05, 01, one tertiary
  // byte, the closing zero.
  std::vector<std::pair<std::string, int>> primaries;
  std::vector<std::pair<std::uint8_t, int>> tertiaries;
  for (int c = kFirstPrintable; c <= kLastPrintable; ++c) {
    const UChar unit = static_cast<UChar>(c);
    std::uint8_t key[64] = {};
    const int32_t length = collator->getSortKey(&unit, 1, key, sizeof key);
    if (length < 6 || length > static_cast<int32_t>(sizeof key) || key[length - 1] != 0)
      return ranks;
    const std::string bytes(reinterpret_cast<const char*>(key),
                            static_cast<std::size_t>(length - 1));
    const std::size_t first = bytes.find('\x01');
    if (first == 0 || first == std::string::npos || bytes.compare(first, 3, "\x01\x05\x01") != 0 ||
        bytes.size() != first + 4)
      return ranks;
    primaries.emplace_back(bytes.substr(0, first), c);
    tertiaries.emplace_back(static_cast<std::uint8_t>(bytes.back()), c);
  }
  const auto rank = [](auto entries, std::array<std::uint8_t, 128>& into) {
    std::sort(entries.begin(), entries.end());
    std::uint8_t next = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (i == 0 || entries[i].first != entries[i - 1].first)
        ++next;
      into[static_cast<std::size_t>(entries[i].second)] = next;
    }
  };
  rank(primaries, ranks.primary);
  rank(tertiaries, ranks.tertiary);
  ranks.usable = true;
  return ranks;
}

}  // namespace

// Null members only when ICU could not build even the root collator; then texts compare by
// code units.
struct Collator::Collators {
  std::unique_ptr<icu::Collator> tertiary;
  std::unique_ptr<icu::Collator> secondary;
  AsciiRanks ascii = MakeAsciiRanks(tertiary.get());
};

std::string LocaleForWindowsId(std::uint32_t locale_id) {
  char name[ULOC_FULLNAME_CAPACITY] = {};
  UErrorCode status = U_ZERO_ERROR;
  const int32_t length = uloc_getLocaleForLCID(locale_id, name, ULOC_FULLNAME_CAPACITY, &status);
  // A length equal to the capacity would leave no room for the closing zero, so it counts as a
  // failure too.
  if (U_FAILURE(status) || length <= 0 || length >= ULOC_FULLNAME_CAPACITY)
    return "root";
  return std::string(name, static_cast<std::size_t>(length));
}

// locale_name_ is read while collators_ is built, so it has to be initialised first.
Collator::Collator(std::uint32_t locale_id)
    : locale_name_(LocaleForWindowsId(locale_id)),
      collators_(std::make_unique<Collators>(
          Collators{MakeCollator(locale_name_, icu::Collator::TERTIARY),
                    MakeCollator(locale_name_, icu::Collator::SECONDARY)})) {}

// Defaulted after the definition of Collators, since destroying the owned object needs the
// complete type.
Collator::~Collator() = default;
Collator::Collator(Collator&&) noexcept = default;
Collator& Collator::operator=(Collator&&) noexcept = default;

int Collator::Compare(std::string_view a, std::string_view b) const {
  // A moved-from collator has no ICU collators left and compares by code units.
  return CompareWith(collators_ ? collators_->tertiary.get() : nullptr, a, b);
}

int Collator::CompareIgnoreCase(std::string_view a, std::string_view b) const {
  const icu::Collator* secondary = collators_ ? collators_->secondary.get() : nullptr;
  // Code units know nothing of case, so both texts are folded before the fallback comparison.
  if (secondary == nullptr)
    return CompareCodeUnits(FoldCase(a), FoldCase(b));
  return CompareWith(secondary, a, b);
}

std::string Collator::SortKey(std::string_view text) const {
  const icu::Collator* tertiary = collators_ ? collators_->tertiary.get() : nullptr;
  if (tertiary == nullptr)
    return CodeUnitSortKey(text);
  const icu::UnicodeString unicode = ToUnicode(text);
  std::string key(text.size() * 2 + 16, '\0');
  for (;;) {
    // The length counts the closing zero byte, which the key leaves out.
    const int32_t length = tertiary->getSortKey(unicode, reinterpret_cast<uint8_t*>(key.data()),
                                                static_cast<int32_t>(key.size()));
    if (length <= 0)
      return CodeUnitSortKey(text);
    // getSortKey returns the length it needs even when the buffer is too small. Three bytes of
    // text start with 22 bytes of room; if 30 are needed, the key grows to 30 and the second pass
    // fits.
    if (static_cast<std::size_t>(length) <= key.size()) {
      key.resize(static_cast<std::size_t>(length) - 1);
      return key;
    }
    key.assign(static_cast<std::size_t>(length), '\0');
  }
}

void Collator::AppendSortKey(std::string_view text, std::string& keys) const {
  const icu::Collator* tertiary = collators_ ? collators_->tertiary.get() : nullptr;
  if (tertiary == nullptr) {
    keys += CodeUnitSortKey(text);
    return;
  }
  // Short texts (file names, folders) convert on the stack; malformed bytes become U+FFFD as
  // in ToUnicode.
  constexpr int32_t kStackUnits = 512;
  UChar stack_units[kStackUnits];
  const UChar* units = stack_units;
  int32_t unit_count = 0;
  icu::UnicodeString long_text;
  UErrorCode status = U_ZERO_ERROR;
  if (text.size() < static_cast<std::size_t>(kStackUnits)) {
    u_strFromUTF8WithSub(stack_units, kStackUnits, &unit_count, text.data(),
                         static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &status);
  }
  if (text.size() >= static_cast<std::size_t>(kStackUnits) || U_FAILURE(status)) {
    long_text = ToUnicode(text);
    units = long_text.getBuffer();
    unit_count = long_text.length();
  }
  const std::size_t start = keys.size();
  std::size_t room = text.size() * 2 + 16;
  for (;;) {
    keys.resize(start + room);
    // The length counts the closing zero byte, which the key leaves out.
    const int32_t length =
        tertiary->getSortKey(units, unit_count, reinterpret_cast<uint8_t*>(keys.data() + start),
                             static_cast<int32_t>(room));
    if (length <= 0) {
      keys.resize(start);
      keys += CodeUnitSortKey(text);
      return;
    }
    if (static_cast<std::size_t>(length) <= room) {
      keys.resize(start + static_cast<std::size_t>(length) - 1);
      return;
    }
    room = static_cast<std::size_t>(length);
  }
}

bool Collator::AppendShortSortKeys(const std::vector<std::string_view>& texts, std::string& keys,
                                   std::vector<std::size_t>& ends) const {
  const AsciiRanks* ascii = collators_ && collators_->ascii.usable ? &collators_->ascii : nullptr;
  if (ascii == nullptr) {
    return false;
  }
  const std::size_t first_key = keys.size();
  const std::size_t first_end = ends.size();
  ends.reserve(ends.size() + texts.size());
  // A printable ASCII text of n characters has a key of 2n + 1 bytes, so every key's place
  // is known before any is made, and the texts are read once as their keys are written.
  std::size_t at = keys.size();
  for (const std::string_view text : texts) {
    at += 2 * text.size() + 1;
    ends.push_back(at);
  }
  keys.resize(at);
  char* const out = keys.data();
  const std::size_t* const key_ends = ends.data() + first_end;
  constexpr std::size_t kAhead = 16;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i + kAhead < texts.size())
      __builtin_prefetch(texts[i + kAhead].data());
    const std::string_view text = texts[i];
    const std::size_t size = text.size();
    char* const key = out + key_ends[i] - (2 * size + 1);
    for (std::size_t j = 0; j < size; ++j) {
      const char c = text[j];
      if (c < kFirstPrintable || c > kLastPrintable) {
        keys.resize(first_key);
        ends.resize(first_end);
        return false;
      }
      const auto code = static_cast<std::size_t>(c);
      key[j] = static_cast<char>(ascii->primary[code]);
      key[size + 1 + j] = static_cast<char>(ascii->tertiary[code]);
    }
    key[size] = '\0';
  }
  return true;
}

void Collator::AppendSortKeys(const std::vector<std::string_view>& texts, std::string& keys,
                              std::vector<std::size_t>& ends) const {
  if (AppendShortSortKeys(texts, keys, ends))
    return;
  // Some text is not printable ASCII: the collator's own keys for all of them.
  ends.reserve(ends.size() + texts.size());
  for (const std::string_view text : texts) {
    AppendSortKey(text, keys);
    ends.push_back(keys.size());
  }
}

std::string ToUpper(std::string_view text) {
  // One code point to one code point, as the Windows upper-casing does ("\u00DF" stays).
  const icu::UnicodeString unicode = ToUnicode(text);
  icu::UnicodeString upper;
  for (int32_t i = 0; i < unicode.length();) {
    const UChar32 code_point = unicode.char32At(i);
    upper.append(u_toupper(code_point));
    // A code point outside the basic plane takes two UTF-16 units, so the index moves by 1 or 2
    // and never lands inside a pair.
    i += U16_LENGTH(code_point);
  }
  std::string utf8;
  upper.toUTF8String(utf8);
  return utf8;
}

}  // namespace platform
