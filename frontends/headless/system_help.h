#pragma once

#include <string>

namespace headless {

// The parts of the help that differ between the systems (posix/, win32/): how windows are
// chosen, what a start needs, what closes the program and where its configuration is found.
struct SystemHelp {
  // The lines of the --headless option.
  std::string headless_option;
  // The exit code for a failed start: what it may lack, after "the program did not start ".
  std::string start_needs;
  // The closing paragraph; name: the program's name.
  std::string closing;
};

SystemHelp SystemHelpText(const std::string& name);

}  // namespace headless
