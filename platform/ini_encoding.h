#pragma once

#include <string>
#include <string_view>

// The two encodings of profile files: UTF-16LE after its byte-order mark, else 8-bit.
namespace platform::ini {

bool HasUtf16Bom(std::string_view bytes);

// A UTF-16LE file split into its units (after the mark) and a stray last byte, if the
// byte count is odd; the stray byte is kept so that an edit leaves it where it was.
struct Utf16Text {
  std::u16string units;
  std::string stray_byte;
};

Utf16Text DecodeUtf16File(std::string_view bytes);
std::string EncodeUtf16File(const Utf16Text& text);

}  // namespace platform::ini
