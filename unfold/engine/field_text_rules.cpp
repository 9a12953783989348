/*
 * Checks and formats field texts without keeping any state. The number rules lean on the
 * six-decimal form that FormatFixed6 writes.
 */
#include "unfold/engine/field_text_rules.h"

#include "platform/c_readings.h"

bool IsValidNumberField(std::string_view text) {
  const std::string written = platform::FormatFixed6(platform::LeadingDouble(text));
  std::size_t prefix_length = 0;
  // Each character only has to occur somewhere in the written number, not at the same position.
  // "12.34.5" is written "12.340000", so the prefix is "12.34." and the remaining "5" passes as a
  // digit. "1e5" becomes "100000.000000"; the prefix stops at "1" and the "e" left over fails.
  while (prefix_length < text.size() && written.find(text[prefix_length]) != std::string::npos) {
    ++prefix_length;
  }
  std::string rest(text);
  if (prefix_length > 0) {
    const std::string prefix(text.substr(0, prefix_length));
    std::string removed;
    std::size_t from = 0;
    for (std::size_t at = rest.find(prefix); at != std::string::npos;
         at = rest.find(prefix, from)) {
      removed.append(rest, from, at - from);
      from = at + prefix.size();
    }
    removed.append(rest, from, std::string::npos);
    rest = std::move(removed);
  }
  for (const char c : rest) {
    if (c < '0' || c > '9') {
      return false;
    }
  }
  return true;
}

bool IsValidFixedName(std::string_view text) {
  for (const char c : text) {
    const bool allowed = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
    if (!allowed) {
      return false;
    }
  }
  return true;
}

bool HasNoForbiddenCharacter(std::string_view text) {
  return text.find_first_of("\\/:*?\"|<>@") == std::string_view::npos;
}

std::string TrimNumberDisplay(std::string_view text) {
  std::string shown(text);
  const std::size_t point = shown.rfind('.');
  // Without a point the zeros are part of the value: "100" must not become "1".
  if (point == std::string::npos) {
    return shown;
  }
  // Only fraction digits may go: trimming "1.5e10" would change the number it shows.
  for (std::size_t i = point + 1; i < shown.size(); ++i) {
    if (shown[i] < '0' || shown[i] > '9') {
      return shown;
    }
  }
  // The point stops this loop, so "10.00" becomes "10." and then "10". A text such as ".0" is used
  // up entirely, hence the empty checks.
  while (!shown.empty() && shown.back() == '0') {
    shown.pop_back();
  }
  while (!shown.empty() && shown.back() == '.') {
    shown.pop_back();
  }
  return shown;
}

std::string FormatNumberDisplay(double value) {
  return TrimNumberDisplay(platform::FormatFixed6(value));
}
