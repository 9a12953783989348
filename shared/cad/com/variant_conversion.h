#pragma once

#include <windows.h>

#include "shared/cad/com/conversion_budget.h"
#include "shared/cad/status.h"
#include "shared/cad/wire/wire_value.h"

// Between the values of the operations table (wire_value.h) and VARIANTs. Arrays go out as
// one-dimensional SAFEARRAYs of VARIANT and come in as SAFEARRAYs of VARIANT, BSTR or numbers
// with any lower bound. Objects are the channel's business: a VARIANT holding one is refused
// here. Every failure is kInvalidArgument (or E_OUTOFMEMORY) and leaves out cleared.
namespace cad::com {

// The automation type a value of the type letter of wire_protocol.h travels as (by reference
// for an out value); VT_EMPTY for a letter without one.
VARTYPE TypeOfLetter(char letter);
// An argument of the type letter of wire_protocol.h (B n i u t d T A); the value must be of
// that kind (a number for the number letters).
Status ArgumentToVariant(const wire::WireValue& value, char letter, ConversionBudget& budget,
                         VARIANT& out);
// An element of an array of variants, by its own kind.
Status ValueToVariant(const wire::WireValue& value, ConversionBudget& budget, VARIANT& out,
                      int depth = 0);

// A VARIANT (also one passed by reference) as a value by its own kind. An automation boolean
// gives the wire's boolean; a missing optional argument (VT_ERROR DISP_E_PARAMNOTFOUND) the
// empty value.
Status ValueFromVariant(const VARIANT& value, ConversionBudget& budget, wire::WireValue& out,
                        int depth = 0);
// An out value of the type letter: numbers are narrowed to the letter's kind with range checks,
// a boolean keeps its raw 16 bits, an empty VARIANT gives the letter's zero (the null text, the
// empty array); anything of another kind is refused.
Status OutputFromVariant(const VARIANT& value, char letter, ConversionBudget& budget,
                         wire::WireValue& out);

}  // namespace cad::com
