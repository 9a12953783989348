#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The C-library readings and formats the programs rely on, made independent of the
// process locale.

// Like atoi: optional blanks, optional sign, decimal digits; stops at the first other
// character and gives 0 when there are no digits. Overflow wraps modulo 2^32 and is read
// as a signed 32-bit value, as the profile integer does.
std::int32_t LeadingInt(std::string_view text);

// Like atof: optional blanks, optional sign, digits, one point, digits and an optional
// exponent; stops at the first other character ("12.34.5" gives 12.34) and gives 0 when
// no number starts the text. A value beyond the double range gives an infinity, one
// below it zero.
double LeadingDouble(std::string_view text);

// Like "%f": six decimals, always with '.' ("0.123" -> "0.123000").
std::string FormatFixed6(double value);

}  // namespace platform
