/*
 * Converts through the UTF-16 functions, copying unit by unit because a Windows wchar_t is one
 * UTF-16 unit.
 */
#include "platform/win32/win32_text.h"

#include "platform/utf16.h"

namespace platform {

std::wstring WideText(std::string_view text) {
  const std::u16string units = Utf8ToUtf16(text);
  return std::wstring(units.begin(), units.end());
}

std::string NarrowText(std::wstring_view text) {
  return Utf16ToUtf8(std::u16string(text.begin(), text.end()));
}

}  // namespace platform
