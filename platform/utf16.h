#pragma once

#include <string>
#include <string_view>

namespace platform {

// UTF-8 to UTF-16; malformed bytes become U+FFFD instead of failing.
std::u16string Utf8ToUtf16(std::string_view text);

// UTF-16 to UTF-8; unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

// Length in UTF-16 code units, the unit the programs count limits in.
std::size_t Utf16Length(std::string_view text);

// The longest prefix of at most max_units UTF-16 units, never splitting a
// surrogate pair (a pair that would be split is left out whole).
std::string Utf16Prefix(std::string_view text, std::size_t max_units);

// Simple case folding, for matching names without regard to case.
std::string FoldCase(std::string_view text);

}  // namespace platform
