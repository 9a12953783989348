#pragma once

#include <cstdint>
#include <string>

#include "shared/cad/bstr.h"
#include "shared/cad/variant.h"
#include "shared/cad/variant_bool.h"
#include "shared/cad/window_handle.h"

namespace cad {

// One readable form of every value that crosses the CAD boundary, so that
// call journals of different transports can be compared line by line.
//   VariantBool: TRUE, FALSE, or the raw number for any other value
//   text: "..." with \ " and control characters escaped; a null text: null
//   integers and doubles: decimal (doubles in their shortest exact form)
//   variants: EMPTY, NULL, or the value's own form; arrays: [a, b]
//   window handles: hwnd:<hex>
std::string ValueText(VariantBool value);
std::string ValueText(const BStr& text);
std::string ValueText(std::int16_t value);
std::string ValueText(std::int32_t value);
std::string ValueText(std::uint32_t value);
std::string ValueText(double value);
std::string ValueText(const Variant& value);
std::string ValueText(const VariantArray& items);
std::string ValueText(const CodeArray& codes);
std::string ValueText(WindowHandle window);

}  // namespace cad
