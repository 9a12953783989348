#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One argument written so that the system's splitting of a command line (the rules of
// CommandLineToArgvW and of the C runtime's startup) gives it back unchanged: as it is when it
// holds no blank, tab, line break or quote and is not empty, else in quotes with every quote
// and the backslashes before a quote or the closing quote doubled up as those rules need.
std::string QuotedWindowsArgument(std::string_view argument);

// The command line that starts the program with these arguments: the program in quotes (its
// part of a command line knows no escapes, so a program with a quote cannot be written), then
// each argument quoted as above, one blank between them. Nothing when the program is empty or
// holds a quote, or when any text holds a NUL, which would end the command line early.
std::optional<std::string> WindowsCommandLine(std::string_view program,
                                              const std::vector<std::string>& arguments);

}  // namespace platform
