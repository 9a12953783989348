#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "shared/cad/bstr.h"
#include "shared/cad/com/conversion_budget.h"
#include "shared/cad/status.h"
#include "shared/cad/wire/wire_value.h"

namespace cad::com {

// A new BSTR of UTF-8 text (malformed bytes become U+FFFD); the caller frees it. Nothing when
// memory runs out. "" gives an empty BSTR, not a null one.
BSTR NewBstr(std::string_view text);
// The same for an automation text: a null text gives the null BSTR (and is no failure).
Status NewBstr(const BStr& text, BSTR& out);

// The UTF-8 text of a BSTR (unpaired surrogates become U+FFFD); a null BSTR gives the null
// text. A text beyond the budget's bytes is refused before it is converted.
Status TextOfBstr(BSTR text, ConversionBudget& budget, wire::WireValue& out);
BStr TextOfBstr(BSTR text);

// Owns a VARIANT and clears it (freeing its texts, arrays and references) when it goes.
class OwnedVariant {
 public:
  OwnedVariant() { VariantInit(&value_); }
  OwnedVariant(const OwnedVariant&) = delete;
  OwnedVariant& operator=(const OwnedVariant&) = delete;
  ~OwnedVariant() { VariantClear(&value_); }

  VARIANT& Get() { return value_; }
  const VARIANT& Get() const { return value_; }

 private:
  VARIANT value_;
};

}  // namespace cad::com
