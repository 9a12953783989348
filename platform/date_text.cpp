#include "platform/date_text.h"

#include <charconv>

namespace platform {
namespace {

// A number as printf's "%d" writes it, or "%02d" when two_digits: a value of one digit gets a
// leading zero.
char* AppendNumber(char* out, char* end, int value, bool two_digits) {
  if (two_digits && value >= 0 && value < 10) {
    *out++ = '0';
    *out++ = static_cast<char>('0' + value);
    return out;
  }
  return std::to_chars(out, end, value).ptr;
}

}  // namespace

std::string FormatDateText(const LocalTime& time) {
  // A collection makes one per file written in another second: written by hand, not by
  // snprintf, which costs more than the rest of a file's record.
  char buffer[64];
  char* const end = buffer + sizeof(buffer);
  char* out = AppendNumber(buffer, end, time.year, false);
  *out++ = '/';
  out = AppendNumber(out, end, time.month, true);
  *out++ = '/';
  out = AppendNumber(out, end, time.day, true);
  *out++ = ' ';
  out = AppendNumber(out, end, time.hour, false);
  *out++ = ':';
  out = AppendNumber(out, end, time.minute, true);
  return std::string(buffer, out);
}

}  // namespace platform
