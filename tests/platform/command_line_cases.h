#pragma once

#include <string>
#include <vector>

// The quoting of one argument of a Windows command line, shared by the test of the project's
// quoting and, on Windows, by the tests that split the quoted texts with the system's own
// CommandLineToArgvW and read them back from a started program.
namespace command_line_cases {

struct QuoteCase {
  const char* what;
  std::string argument;
  std::string quoted;
};
const std::vector<QuoteCase>& QuoteCases();

// Every argument of the table, in its order.
std::vector<std::string> AllArguments();

}  // namespace command_line_cases
