#include "platform/collation.h"

#include <algorithm>

#include "platform/utf16.h"

namespace platform {
namespace {

int Sign(int value) {
  return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

}  // namespace

bool Collator::EqualsIgnoreCase(std::string_view a, std::string_view b) const {
  return CompareIgnoreCase(a, b) == 0;
}

int CompareCodeUnits(std::string_view a, std::string_view b) {
  const std::u16string units_a = Utf8ToUtf16(a);
  const std::u16string units_b = Utf8ToUtf16(b);
  return Sign(units_a.compare(units_b));
}

std::string CodeUnitSortKey(std::string_view text) {
  const std::u16string units = Utf8ToUtf16(text);
  std::string key;
  key.reserve(units.size() * 2);
  for (const char16_t unit : units) {
    // The high byte must come first: U+0100 becomes 01 00 and sorts after U+00FF, which becomes 00
    // FF.
    key.push_back(static_cast<char>(unit >> 8));
    key.push_back(static_cast<char>(unit & 0xFF));
  }
  return key;
}

void AppendCodeUnitSortKey(std::string_view text, std::string& keys) {
  // ASCII, the usual case, is one unit per byte.
  const bool ascii = std::all_of(text.begin(), text.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (!ascii) {
    keys += CodeUnitSortKey(text);
    return;
  }
  const std::size_t start = keys.size();
  keys.resize(start + 2 * text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    keys[start + 2 * i] = '\0';
    keys[start + 2 * i + 1] = text[i];
  }
}

}  // namespace platform
