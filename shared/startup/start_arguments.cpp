/*
 * Decides whether the command line counts as empty and keeps the arguments unchanged, quotes
 * included, when it does not.
 */
#include "shared/startup/start_arguments.h"

namespace startup {

StartArguments ReadStartArguments(const std::vector<std::string>& arguments, bool strip_quotes) {
  bool empty = true;
  for (const std::string& argument : arguments) {
    // Without strip_quotes even a zero-length argument counts as content.
    if (!strip_quotes || argument.find_first_not_of('"') != std::string::npos) {
      empty = false;
      break;
    }
  }
  StartArguments result;
  if (!empty) {
    result.started_with_arguments = true;
    result.arguments = arguments;
  }
  return result;
}

}  // namespace startup
