/*
 * Checks how a program and its arguments are joined into one Windows command line, first argument
 * by argument and then as a whole, using the shared table of quoting cases. Input that no command
 * line can carry must give no value.
 */
#include "platform/windows_command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/command_line_cases.h"

namespace platform {
namespace {

TEST(WindowsCommandLineTest, EachArgumentIsQuotedByTheSystemsSplittingRules) {
  for (const command_line_cases::QuoteCase& c : command_line_cases::QuoteCases()) {
    EXPECT_EQ(QuotedWindowsArgument(c.argument), c.quoted) << c.what;
  }
}

TEST(WindowsCommandLineTest, TheProgramIsQuotedAndTheArgumentsFollowItOneBlankApart) {
  EXPECT_EQ(WindowsCommandLine(R"(C:\Program Files\a.exe)", {}), R"("C:\Program Files\a.exe")");
  // The program is quoted even without blanks, while "c" stays bare; the empty argument becomes ""
  // because it would otherwise vanish.
  EXPECT_EQ(WindowsCommandLine("notepad.exe", {"a b.txt", "", "c"}),
            R"("notepad.exe" "a b.txt" "" c)");
  std::string expected = R"("p.exe")";
  // Relies on AllArguments giving the arguments in the order of QuoteCases.
  for (const command_line_cases::QuoteCase& c : command_line_cases::QuoteCases())
    expected += " " + c.quoted;
  EXPECT_EQ(WindowsCommandLine("p.exe", command_line_cases::AllArguments()), expected);
}

// The texts with a NUL are built with their length, 7 and 3, because they would otherwise end at
// the NUL.
TEST(WindowsCommandLineTest, WhatNoCommandLineCanHoldIsRefused) {
  const struct {
    const char* what;
    std::string program;
    std::vector<std::string> arguments;
  } cases[] = {
      {"no program", "", {}},
      {"a quote in the program", R"(C:\a"b.exe)", {}},
      {"a NUL in the program", std::string("a\0b.exe", 7), {}},
      {"a NUL in an argument", "a.exe", {"x", std::string("y\0z", 3)}},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(WindowsCommandLine(c.program, c.arguments).has_value()) << c.what;
  }
}

}  // namespace
}  // namespace platform
