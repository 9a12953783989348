/*
 * Splices typed text into a field's UTF-8 text through UTF-16, the unit its selection offsets
 * count.
 */
#include "framework/edit.h"

#include "platform/utf16.h"

namespace framework {

void Edit::ReplaceSelection(std::string_view text) {
  std::u16string typed = platform::Utf8ToUtf16(text);
  if (TakesDigitsOnly()) {
    // "a1b" leaves "1"; when nothing is left, the selection is still deleted.
    std::erase_if(typed, [](char16_t unit) { return unit < u'0' || unit > u'9'; });
  }
  const auto [start, end] = Selection();
  std::u16string whole = platform::Utf8ToUtf16(Text());
  whole.replace(start, end - start, typed);
  SetText(platform::Utf16ToUtf8(whole));
  // Set after the text, as the caret may lie past the old end.
  SetSelection(start + typed.size(), start + typed.size());
}

}  // namespace framework
