#include "platform/windows_command_line.h"

#include <cstddef>

namespace platform {
namespace {

bool NeedsQuotes(std::string_view argument) {
  return argument.empty() || argument.find_first_of(" \t\n\v\"") != std::string_view::npos;
}

}  // namespace

std::string QuotedWindowsArgument(std::string_view argument) {
  if (!NeedsQuotes(argument))
    return std::string(argument);
  std::string quoted = "\"";
  std::size_t backslashes = 0;
  for (const char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    if (c == '"') {
      // 2n+1 backslashes before a quote give n backslashes and the quote itself.
      quoted.append(2 * backslashes + 1, '\\');
    } else {
      // Backslashes that no quote follows are taken as they are.
      quoted.append(backslashes, '\\');
    }
    backslashes = 0;
    quoted.push_back(c);
  }
  // The closing quote follows: the backslashes before it are doubled so that it still closes.
  quoted.append(2 * backslashes, '\\');
  quoted.push_back('"');
  return quoted;
}

std::optional<std::string> WindowsCommandLine(std::string_view program,
                                              const std::vector<std::string>& arguments) {
  if (program.empty() || program.find_first_of(std::string_view("\"\0", 2)) != std::string::npos)
    return std::nullopt;
  std::string line = "\"";
  line.append(program);
  line.push_back('"');
  for (const std::string& argument : arguments) {
    if (argument.find('\0') != std::string::npos)
      return std::nullopt;
    line.push_back(' ');
    line.append(QuotedWindowsArgument(argument));
  }
  return line;
}

}  // namespace platform
