#pragma once

#include <string>
#include <string_view>

// The character and number tests of the job's text fields, shared by the window's field checks
// and the settings loader.

// True when the text reads as a plain decimal number: its leading number, written with six
// decimals, accounts for the whole text except for digits ("0.5", "-1", "12.34.5" and "" pass;
// "1e5", "12abc" and " 5" fail).
bool IsValidNumberField(std::string_view text);

// True when every character is "A"-"Z", "0"-"9", "-" or "."; the empty text passes.
bool IsValidFixedName(std::string_view text);

// True when the text holds none of \ / : * ? " | < > @.
bool HasNoForbiddenCharacter(std::string_view text);

// The text of a number as a field shows it: when the text has a point and only digits follow
// its last point, trailing zeros and then trailing points are removed ("5.500" -> "5.5",
// "5.0" -> "5", "10" stays).
std::string TrimNumberDisplay(std::string_view text);

// A number as "%f" writes it, then trimmed as above (0.234 -> "0.234").
std::string FormatNumberDisplay(double value);
