/*
 * Splits a UTF-16LE file into code units and joins them again, so that decoding and encoding
 * unchanged text gives back the same bytes.
 */
#include "platform/ini_encoding.h"

namespace platform::ini {
namespace {

constexpr std::size_t kBomSize = 2;

}  // namespace

bool HasUtf16Bom(std::string_view bytes) {
  return bytes.size() >= kBomSize && static_cast<unsigned char>(bytes[0]) == 0xFF &&
         static_cast<unsigned char>(bytes[1]) == 0xFE;
}

Utf16Text DecodeUtf16File(std::string_view bytes) {
  Utf16Text text;
  // The caller has to check HasUtf16Bom first: the two bytes are skipped unseen, and substr throws
  // when there are fewer.
  const std::string_view body = bytes.substr(kBomSize);
  text.units.reserve(body.size() / 2);
  std::size_t i = 0;
  for (; i + 1 < body.size(); i += 2) {
    const auto low = static_cast<unsigned char>(body[i]);
    const auto high = static_cast<unsigned char>(body[i + 1]);
    text.units.push_back(static_cast<char16_t>(low | (high << 8)));
  }
  // After 5 body bytes i is 4 and one byte is left; after 4 it equals the size and the rest is
  // empty.
  text.stray_byte = std::string(body.substr(i));
  return text;
}

std::string EncodeUtf16File(const Utf16Text& text) {
  std::string bytes = "\xFF\xFE";
  bytes.reserve(kBomSize + 2 * text.units.size() + text.stray_byte.size());
  for (const char16_t unit : text.units) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  bytes += text.stray_byte;
  return bytes;
}

}  // namespace platform::ini
