#pragma once

#include <string_view>

// True for the empty text and for a text made only of digits and "."; with allow_minus a "-"
// may also stand first. Used for the version numbers after a versioned extension.
bool IsNumberText(std::string_view text, bool allow_minus);
