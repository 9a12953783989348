#include <windows.h>

#include <limits>

#include "platform/collation.h"
#include "platform/utf16.h"
#include "platform/win32/win32_text.h"

namespace platform {
namespace {

constexpr std::size_t kMaxCallLength = static_cast<std::size_t>(std::numeric_limits<int>::max());

// The result of CompareStringEx (1, 2, 3 for less, equal, greater) as -1, 0, 1; nothing when
// the call failed.
int CompareWith(const std::wstring& locale, DWORD flags, std::string_view a, std::string_view b,
                bool& failed) {
  const std::wstring wide_a = WideText(a);
  const std::wstring wide_b = WideText(b);
  // The system takes lengths as int, so a longer text must be refused before the casts below turn
  // its size negative.
  failed = wide_a.size() > kMaxCallLength || wide_b.size() > kMaxCallLength;
  if (failed)
    return 0;
  const int result =
      CompareStringEx(locale.c_str(), flags, wide_a.data(), static_cast<int>(wide_a.size()),
                      wide_b.data(), static_cast<int>(wide_b.size()), nullptr, nullptr, 0);
  failed = result == 0;
  return failed ? 0 : result - CSTR_EQUAL;
}

}  // namespace

// The Windows name of the locale ("en-US"); empty for the invariant locale.
struct Collator::Collators {
  std::wstring locale;
};

std::string LocaleForWindowsId(std::uint32_t locale_id) {
  wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
  // The returned count includes the closing zero: 0 is a failure and 1 an empty name, so both give
  // "root", as does id 0. For 0x0409 the name is "en-US", returned as "en_US".
  if (locale_id == 0 ||
      LCIDToLocaleName(static_cast<LCID>(locale_id), name, LOCALE_NAME_MAX_LENGTH, 0) <= 1)
    return "root";
  std::string text = NarrowText(name);
  for (char& c : text) {
    if (c == '-')
      c = '_';
  }
  return text;
}

Collator::Collator(std::uint32_t locale_id)
    : locale_name_(LocaleForWindowsId(locale_id)), collators_(std::make_unique<Collators>()) {
  if (locale_name_ != "root") {
    collators_->locale = WideText(locale_name_);
    // The system wants its own spelling back: "en_US" becomes "en-US". For "root" the name stays
    // empty.
    for (wchar_t& c : collators_->locale) {
      if (c == L'_')
        c = L'-';
    }
  }
}

// Defaulted here because destroying the unique_ptr needs the complete Collators type, which is
// defined above.
Collator::~Collator() = default;
Collator::Collator(Collator&&) noexcept = default;
Collator& Collator::operator=(Collator&&) noexcept = default;

int Collator::Compare(std::string_view a, std::string_view b) const {
  // A moved-from collator has no locale left and compares by code units.
  if (!collators_)
    return CompareCodeUnits(a, b);
  bool failed = false;
  const int result = CompareWith(collators_->locale, 0, a, b, failed);
  return failed ? CompareCodeUnits(a, b) : result;
}

int Collator::CompareIgnoreCase(std::string_view a, std::string_view b) const {
  if (!collators_)
    return CompareCodeUnits(FoldCase(a), FoldCase(b));
  bool failed = false;
  const int result = CompareWith(collators_->locale, NORM_IGNORECASE, a, b, failed);
  return failed ? CompareCodeUnits(FoldCase(a), FoldCase(b)) : result;
}

std::string Collator::SortKey(std::string_view text) const {
  if (!collators_)
    return CodeUnitSortKey(text);
  const std::wstring wide = WideText(text);
  if (wide.size() > kMaxCallLength)
    return CodeUnitSortKey(text);
  const wchar_t* locale = collators_->locale.c_str();
  const int length = static_cast<int>(wide.size());
  // For a sort key the sizes are in bytes, the closing zero byte included.
  const int size =
      LCMapStringEx(locale, LCMAP_SORTKEY, wide.data(), length, nullptr, 0, nullptr, nullptr, 0);
  if (size <= 0)
    return CodeUnitSortKey(text);
  std::string key(static_cast<std::size_t>(size), '\0');
  if (LCMapStringEx(locale, LCMAP_SORTKEY, wide.data(), length,
                    reinterpret_cast<LPWSTR>(key.data()), size, nullptr, nullptr, 0) != size)
    return CodeUnitSortKey(text);
  // The system ends the key with a zero byte; size counted it, so the string held room for it
  // until now.
  key.pop_back();
  return key;
}

void Collator::AppendSortKey(std::string_view text, std::string& keys) const {
  keys += SortKey(text);
}

bool Collator::AppendShortSortKeys(const std::vector<std::string_view>&, std::string&,
                                   std::vector<std::size_t>&) const {
  // The system's keys have no shorter kind.
  return false;
}

void Collator::AppendSortKeys(const std::vector<std::string_view>& texts, std::string& keys,
                              std::vector<std::size_t>& ends) const {
  for (const std::string_view text : texts) {
    AppendSortKey(text, keys);
    ends.push_back(keys.size());
  }
}

std::string ToUpper(std::string_view text) {
  std::wstring wide = WideText(text);
  if (wide.empty() || wide.size() > kMaxCallLength)
    return std::string(text);
  // One unit to one unit, as the Windows upper-casing does ("\u00DF" stays).
  const int length = static_cast<int>(wide.size());
  // Source and destination may be the same buffer for upper-casing, and the length must come back
  // unchanged.
  if (LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, wide.data(), length, wide.data(),
                    length, nullptr, nullptr, 0) != length)
    return std::string(text);
  return NarrowText(wide);
}

}  // namespace platform
