/*
 * Converts between UTF-8 and UTF-16 with the system's calls, and lower-cases text by the invariant
 * locale's rules. Each conversion calls the system twice, first for the length and then to fill a
 * buffer of that size. FoldCase runs through both conversions with the case mapping in between.
 */
#include <windows.h>

#include <limits>

#include "platform/utf16.h"

namespace platform {
namespace {

// The system calls take lengths as int, so longer input gives an empty result instead of a wrapped
// length.
constexpr std::size_t kMaxCallLength = static_cast<std::size_t>(std::numeric_limits<int>::max());

}  // namespace

std::u16string Utf8ToUtf16(std::string_view text) {
  if (text.empty() || text.size() > kMaxCallLength)
    return {};
  // Without MB_ERR_INVALID_CHARS malformed bytes become U+FFFD.
  const int size = static_cast<int>(text.size());
  // With an explicit size no terminator is expected or counted: the two bytes of U+00E9 give
  // length 1.
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
  if (length <= 0)
    return {};
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
  return std::u16string(wide.begin(), wide.end());
}

std::string Utf16ToUtf8(std::u16string_view text) {
  if (text.empty() || text.size() > kMaxCallLength)
    return {};
  const std::wstring wide(text.begin(), text.end());
  const int size = static_cast<int>(wide.size());
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  if (length <= 0)
    return {};
  std::string utf8(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
  return utf8;
}

std::string FoldCase(std::string_view text) {
  const std::u16string units = Utf8ToUtf16(text);
  // Empty units mean empty or unconvertible input, which goes back unchanged.
  if (units.empty())
    return std::string(text);
  std::wstring wide(units.begin(), units.end());
  // The system's case table maps one unit to one unit ("\u00DF" keeps its length).
  const int length = static_cast<int>(wide.size());
  // Lower-casing may write over its own source.
  if (LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_LOWERCASE, wide.data(), length, wide.data(),
                    length, nullptr, nullptr, 0) != length)
    return std::string(text);
  return Utf16ToUtf8(std::u16string(wide.begin(), wide.end()));
}

}  // namespace platform
