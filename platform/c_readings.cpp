/*
 * Reads numbers from the front of a text and prints them with six decimals, the same under every
 * process locale. Both readers skip blanks and take the sign themselves, then scan the digits;
 * LeadingInt adds them up directly, while LeadingDouble only measures the number's extent and
 * leaves the conversion to std::from_chars. Nothing here keeps state or reports an error:
 * unreadable input becomes zero.
 */
#include "platform/c_readings.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace platform {
namespace {

// The blanks that the C library skips before a number.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::size_t SkipBlanks(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i]))
    ++i;
  return i;
}

}  // namespace

std::int32_t LeadingInt(std::string_view text) {
  std::size_t i = SkipBlanks(text);
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // Unsigned arithmetic makes overflow wrap, where signed overflow would be undefined:
  // "4294967297" gives 1 and "4294967295" gives -1.
  std::uint32_t value = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    value = value * 10u + static_cast<std::uint32_t>(text[i] - '0');
  }
  if (negative)
    value = 0u - value;
  return static_cast<std::int32_t>(value);
}

double LeadingDouble(std::string_view text) {
  const std::size_t start = SkipBlanks(text);
  std::size_t i = start;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // The number is handed on from behind the sign, because std::from_chars rejects a leading '+'.
  const std::size_t mantissa_start = i;
  std::size_t digits = 0;
  std::size_t whole_digits = 0;  // significant digits before the point
  bool seen_nonzero = false;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    ++digits;
    if (text[i] != '0')
      seen_nonzero = true;
    if (seen_nonzero)
      ++whole_digits;
  }
  std::size_t fraction_zeros = 0;  // zeros after the point before the first other digit
  if (i < text.size() && text[i] == '.') {
    ++i;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
      ++digits;
      if (text[i] != '0')
        seen_nonzero = true;
      if (!seen_nonzero)
        ++fraction_zeros;
    }
  }
  // A lone sign or point, as in "-" or ".", has no digits and is no number.
  if (digits == 0)
    return 0.0;
  std::size_t end = i;
  // An exponent counts only when at least one digit follows its letter and sign.
  long long exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    bool negative_exponent = false;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
      negative_exponent = text[j] == '-';
      ++j;
    }
    // In "2e+" no digit follows, so end stays before the 'e' and the result is 2.
    if (j < text.size() && IsDigit(text[j])) {
      for (; j < text.size() && IsDigit(text[j]); ++j) {
        // Further digits are dropped once the exponent has six, which keeps it from overflowing
        // and is still far beyond the range of a double.
        if (exponent < 100000)
          exponent = exponent * 10 + (text[j] - '0');
      }
      if (negative_exponent)
        exponent = -exponent;
      end = j;
    }
  }
  double value = 0.0;
  const std::string_view number = text.substr(mantissa_start, end - mantissa_start);
  const auto [ptr, error] = std::from_chars(number.data(), number.data() + number.size(), value,
                                            std::chars_format::general);
  // std::from_chars leaves value untouched here and does not say which way the range was left.
  // "1e400" has magnitude 1 + 400 = 401 and becomes infinity; "0.001e-400" has -2 - 400 = -402 and
  // becomes zero.
  if (error == std::errc::result_out_of_range) {
    // Too large or too small for a double: decide by the decimal magnitude.
    const long long magnitude = (whole_digits > 0 ? static_cast<long long>(whole_digits)
                                                  : -static_cast<long long>(fraction_zeros)) +
                                exponent;
    value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  } else if (error != std::errc()) {
    value = 0.0;
  }
  return negative ? -value : value;
}

std::string FormatFixed6(double value) {
  // The largest double has 309 digits before the point.
  char buffer[400];
  const auto [ptr, error] =
      std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, 6);
  if (error != std::errc())
    return std::string();
  return std::string(buffer, ptr);
}

}  // namespace platform
