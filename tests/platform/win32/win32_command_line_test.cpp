#include <gtest/gtest.h>
#include <windows.h>
// shellapi.h needs windows.h before it.
#include <shellapi.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/win32/win32_text.h"
#include "platform/windows_command_line.h"
#include "tests/platform/command_line_cases.h"

namespace platform {
namespace {

// The command line split by the system's own function.
std::vector<std::string> SystemSplit(const std::string& line) {
  int count = 0;
  LPWSTR* words = CommandLineToArgvW(WideText(line).c_str(), &count);
  std::vector<std::string> split;
  if (words == nullptr)
    return split;
  for (int i = 0; i < count; ++i)
    split.push_back(NarrowText(words[i]));
  LocalFree(words);
  return split;
}

TEST(Win32CommandLineTest, TheSystemSplitsEachQuotedArgumentBackAsItWas) {
  for (const command_line_cases::QuoteCase& c : command_line_cases::QuoteCases()) {
    const std::optional<std::string> line =
        WindowsCommandLine(R"(C:\Program Files\p.exe)", {c.argument});
    ASSERT_TRUE(line.has_value()) << c.what;
    EXPECT_EQ(SystemSplit(*line),
              (std::vector<std::string>{R"(C:\Program Files\p.exe)", c.argument}))
        << c.what << ": " << *line;
  }
}

TEST(Win32CommandLineTest, TheSystemSplitsAWholeCommandLineIntoTheArguments) {
  const std::vector<std::string> arguments = command_line_cases::AllArguments();
  const std::optional<std::string> line = WindowsCommandLine("p.exe", arguments);
  ASSERT_TRUE(line.has_value());
  std::vector<std::string> expected = {"p.exe"};
  expected.insert(expected.end(), arguments.begin(), arguments.end());
  EXPECT_EQ(SystemSplit(*line), expected);
}

}  // namespace
}  // namespace platform
