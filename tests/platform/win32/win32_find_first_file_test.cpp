#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/paths.h"
#include "platform/win32/win32_text.h"
#include "tests/platform/wildcard_cases.h"
#include "tests/support/temp_folder.h"

namespace platform {
namespace {

// Whether the system's own directory search finds the name in a folder that holds it alone.
bool SystemSearchFinds(const std::string& folder, const std::string& name,
                       const std::string& pattern) {
  WIN32_FIND_DATAW data{};
  const HANDLE search = FindFirstFileW(WideText(JoinPath(folder, pattern)).c_str(), &data);
  if (search == INVALID_HANDLE_VALUE)
    return false;
  bool found = false;
  do {
    found = found || NarrowText(data.cFileName) == name;
  } while (FindNextFileW(search, &data));
  FindClose(search);
  return found;
}

// Names a file cannot have on Windows, and "." and "..", which a folder always holds.
bool CanBeAFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.back() != '.';
}

TEST(Win32FindFirstFileTest, TheSystemSearchFollowsTheWildcardTable) {
  for (const wildcard_cases::WildcardCase& c : wildcard_cases::WildcardCases()) {
    if (c.system_differs != nullptr || !CanBeAFileName(c.name) || *c.pattern == '\0')
      continue;
    test_support::TempFolder folder;
    folder.WriteFile(c.name);
    EXPECT_EQ(SystemSearchFinds(folder.Path(), c.name, c.pattern), c.matches)
        << "pattern \"" << c.pattern << "\", name \"" << c.name << "\"";
  }
}

}  // namespace
}  // namespace platform
