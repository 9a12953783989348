#include "parametric/window/interval_text.h"

#include <algorithm>
#include <string>

#include "parametric/window/formiva_timers.h"
#include "platform/c_readings.h"

namespace parametric {

namespace {

bool IsDigitsOnly(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::optional<std::int32_t> AcceptIntervalText(std::string_view text) {
  const std::int32_t minutes = platform::LeadingInt(text);
  if (minutes < 1 || minutes > kMaxIntervalMinutes) {
    return std::nullopt;
  }
  // The text must read as its own number: the leading run of characters that the number's
  // rendering uses is taken out everywhere, and only digits may be left.
  const std::string rendering = platform::FormatFixed6(platform::LeadingDouble(text));
  const std::size_t length = text.find_first_not_of(rendering);
  const std::string part(text.substr(0, length == std::string_view::npos ? text.size() : length));
  // Occurrences are found in the text as it was, so that joined pieces are not taken out.
  std::string rest;
  for (std::size_t at = 0; at < text.size();) {
    if (!part.empty() && text.substr(at, part.size()) == part) {
      at += part.size();
    } else {
      rest += text[at++];
    }
  }
  if (!IsDigitsOnly(rest)) {
    return std::nullopt;
  }
  return minutes;
}

std::uint32_t IntervalPeriodMs(std::int32_t minutes) {
  const std::int32_t kept = std::clamp(minutes, std::int32_t{1}, kMaxIntervalMinutes);
  return static_cast<std::uint32_t>(kept) * formiva_timers::kMinuteMs;
}

}  // namespace parametric
