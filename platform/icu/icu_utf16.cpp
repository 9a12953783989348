#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>

#include "platform/utf16.h"

namespace platform {

std::u16string Utf8ToUtf16(std::string_view text) {
  const icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(
      icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  return std::u16string(unicode.getBuffer(), static_cast<std::size_t>(unicode.length()));
}

std::string Utf16ToUtf8(std::u16string_view text) {
  const icu::UnicodeString unicode(text.data(), static_cast<int32_t>(text.size()));
  std::string utf8;
  unicode.toUTF8String(utf8);
  return utf8;
}

std::string FoldCase(std::string_view text) {
  const icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(
      icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  // One character for one, as the Windows case table maps names: full
  // folding would turn "\u00DF" into "ss" and change the length.
  icu::UnicodeString folded;
  for (int32_t i = 0; i < unicode.length();) {
    const UChar32 c = unicode.char32At(i);
    folded.append(static_cast<UChar32>(u_foldCase(c, U_FOLD_CASE_DEFAULT)));
    i += U16_LENGTH(c);
  }
  std::string utf8;
  folded.toUTF8String(utf8);
  return utf8;
}

}  // namespace platform
