#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/uloc.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>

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

}  // namespace

// Null members only when ICU could not build even the root collator; then texts compare by
// code units.
struct Collator::Collators {
  std::unique_ptr<icu::Collator> tertiary;
  std::unique_ptr<icu::Collator> secondary;
};

std::string LocaleForWindowsId(std::uint32_t locale_id) {
  char name[ULOC_FULLNAME_CAPACITY] = {};
  UErrorCode status = U_ZERO_ERROR;
  const int32_t length = uloc_getLocaleForLCID(locale_id, name, ULOC_FULLNAME_CAPACITY, &status);
  if (U_FAILURE(status) || length <= 0 || length >= ULOC_FULLNAME_CAPACITY)
    return "root";
  return std::string(name, static_cast<std::size_t>(length));
}

Collator::Collator(std::uint32_t locale_id)
    : locale_name_(LocaleForWindowsId(locale_id)),
      collators_(std::make_unique<Collators>(
          Collators{MakeCollator(locale_name_, icu::Collator::TERTIARY),
                    MakeCollator(locale_name_, icu::Collator::SECONDARY)})) {}

Collator::~Collator() = default;
Collator::Collator(Collator&&) noexcept = default;
Collator& Collator::operator=(Collator&&) noexcept = default;

int Collator::Compare(std::string_view a, std::string_view b) const {
  // A moved-from collator has no ICU collators left and compares by code units.
  return CompareWith(collators_ ? collators_->tertiary.get() : nullptr, a, b);
}

int Collator::CompareIgnoreCase(std::string_view a, std::string_view b) const {
  const icu::Collator* secondary = collators_ ? collators_->secondary.get() : nullptr;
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

std::string ToUpper(std::string_view text) {
  // One code point to one code point, as the Windows upper-casing does ("\u00DF" stays).
  const icu::UnicodeString unicode = ToUnicode(text);
  icu::UnicodeString upper;
  for (int32_t i = 0; i < unicode.length();) {
    const UChar32 code_point = unicode.char32At(i);
    upper.append(u_toupper(code_point));
    i += U16_LENGTH(code_point);
  }
  std::string utf8;
  upper.toUTF8String(utf8);
  return utf8;
}

}  // namespace platform
