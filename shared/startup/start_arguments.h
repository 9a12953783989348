#pragma once

#include <string>
#include <vector>

namespace startup {

// The program's command line as start-up judges it.
struct StartArguments {
  // Whether the command line counted as not empty: no splash, and the main window runs one
  // batch on the arguments and closes the program.
  bool started_with_arguments = false;
  // The arguments as split by the platform, without the program path; empty when the command
  // line counted as empty.
  std::vector<std::string> arguments;
};

// The arguments after the program path. With strip_quotes, a command line that holds nothing
// but '"' characters counts as empty.
StartArguments ReadStartArguments(const std::vector<std::string>& arguments, bool strip_quotes);

}  // namespace startup
