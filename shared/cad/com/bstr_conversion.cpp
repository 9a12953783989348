/*
 * Converts between UTF-8 and the UTF-16 units of a BSTR, keeping a null text apart from an empty
 * one for BStr and wire values. The wire conversion also charges the text to the caller's budget.
 */
#include "shared/cad/com/bstr_conversion.h"

#include <algorithm>

#include "platform/utf16.h"

namespace cad::com {

BSTR NewBstr(std::string_view text) {
  const std::u16string units = platform::Utf8ToUtf16(text);
  // The null source only reserves room, filled below; the explicit length lets embedded zeros
  // survive.
  BSTR out = SysAllocStringLen(nullptr, static_cast<UINT>(units.size()));
  if (out != nullptr) {
    std::copy(units.begin(), units.end(), out);
  }
  return out;
}

Status NewBstr(const BStr& text, BSTR& out) {
  out = nullptr;
  if (text.IsNull()) {
    return kOk;
  }
  out = NewBstr(text.Text());
  return out != nullptr ? kOk : static_cast<Status>(E_OUTOFMEMORY);
}

Status TextOfBstr(BSTR text, ConversionBudget& budget, wire::WireValue& out) {
  if (text == nullptr) {
    out = wire::WireValue::Null();
    return kOk;
  }
  const UINT length = SysStringLen(text);
  // Every unit is at least one byte of UTF-8: a text that cannot fit is refused unread.
  if (length > budget.TextBytesLeft()) {
    return kInvalidArgument;
  }
  std::string utf8 = platform::Utf16ToUtf8(std::u16string(text, text + length));
  // The earlier test is only a lower bound: 10 units of three-byte characters pass it with 20
  // bytes left, but their 30 bytes are refused here.
  if (!budget.TakeTextBytes(utf8.size())) {
    return kInvalidArgument;
  }
  out = wire::WireValue::Text(utf8);
  return kOk;
}

BStr TextOfBstr(BSTR text) {
  if (text == nullptr) {
    return BStr();
  }
  return BStr(platform::Utf16ToUtf8(std::u16string(text, text + SysStringLen(text))));
}

}  // namespace cad::com
