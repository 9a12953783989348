#include "platform/utf16.h"

namespace platform {

std::size_t Utf16Length(std::string_view text) {
  return Utf8ToUtf16(text).size();
}

std::string Utf16Prefix(std::string_view text, std::size_t max_units) {
  // No character takes more UTF-16 units than UTF-8 bytes (a stray byte becomes one unit).
  if (text.size() <= max_units)
    return std::string(text);
  std::u16string units = Utf8ToUtf16(text);
  if (units.size() <= max_units)
    return std::string(text);
  std::size_t cut = max_units;
  // A lead surrogate (D800-DBFF) would lose its trail unit.
  if (cut > 0 && (units[cut - 1] & 0xFC00) == 0xD800)
    --cut;
  units.resize(cut);
  return Utf16ToUtf8(units);
}

}  // namespace platform
