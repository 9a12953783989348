#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The locale name for a Windows locale id, in the form language_REGION (1033 -> "en_US",
// 1041 -> "ja_JP"); "root" when the id is unknown.
std::string LocaleForWindowsId(std::uint32_t locale_id);

// Locale-aware text comparison, the one place where the programs compare texts the way the
// Windows locale functions do. Case-sensitive comparison uses tertiary strength; the
// case-insensitive forms use secondary strength (accents still count, case does not).
// Compare results are -1, 0 or 1. Safe to share between threads once built. One adapter per
// system: ICU on Linux (platform/icu), the system's own locale functions on Windows.
class Collator {
 public:
  explicit Collator(std::uint32_t locale_id);
  ~Collator();
  Collator(const Collator&) = delete;
  Collator& operator=(const Collator&) = delete;
  Collator(Collator&&) noexcept;
  Collator& operator=(Collator&&) noexcept;

  int Compare(std::string_view a, std::string_view b) const;
  int CompareIgnoreCase(std::string_view a, std::string_view b) const;
  bool EqualsIgnoreCase(std::string_view a, std::string_view b) const;

  // The bytes that order texts as Compare does: two keys compared as byte strings give the
  // answer Compare gives for their texts, so a list is sorted by making one key per text.
  std::string SortKey(std::string_view text) const;
  // The same key added at the end of `keys`, so that the keys of many texts share one buffer.
  void AppendSortKey(std::string_view text, std::string& keys) const;
  // Keys of many texts at once, one after the other at the end of `keys`, each key's end
  // added to `ends`. They order among themselves as Compare orders their texts, but may be
  // shorter than SortKey's (texts of plain ASCII need no full key), so they are compared only
  // with keys made in the same call.
  void AppendSortKeys(const std::vector<std::string_view>& texts, std::string& keys,
                      std::vector<std::size_t>& ends) const;
  // The shorter keys alone, where they can be made for every one of the texts: false, with
  // `keys` and `ends` as they were, where not. Keys made so by several calls order among
  // themselves, so that the texts of one list may be shared out among threads; where some call
  // gives false, every part needs the full keys (AppendSortKey).
  bool AppendShortSortKeys(const std::vector<std::string_view>& texts, std::string& keys,
                           std::vector<std::size_t>& ends) const;

  // The locale the collator was built for, named as LocaleForWindowsId names it.
  const std::string& LocaleName() const { return locale_name_; }

 private:
  struct Collators;

  std::string locale_name_;
  std::unique_ptr<Collators> collators_;
};

// Upper-cases a text code point by code point (simple Unicode mapping, no locale), so that
// the text keeps its length as Windows upper-casing does.
std::string ToUpper(std::string_view text);

// Plain comparison by UTF-16 code units ("by character codes"): -1, 0 or 1.
int CompareCodeUnits(std::string_view a, std::string_view b);

// The bytes that order texts as CompareCodeUnits does (the UTF-16 code units, high byte first).
std::string CodeUnitSortKey(std::string_view text);
// The same key added at the end of `keys`.
void AppendCodeUnitSortKey(std::string_view text, std::string& keys);

}  // namespace platform
