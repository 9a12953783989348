/*
 * Checks Win32Registry against the real registry, using the Windows functions directly for the
 * opposite side: values the adapter writes are read back with RegGetValueW, and values it is to
 * read are set with RegSetKeyValueW. A scope object names a key for each test and deletes that
 * tree when the test ends, also when it is skipped or an assertion leaves it early.
 */
#include "platform/win32/win32_registry.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <string>

#include "platform/win32/win32_text.h"

namespace platform {
namespace {

// A key of the test's own under Software, removed with everything below it at the end.
class RegistryKeyScope {
 public:
  // Only builds the name; the key itself appears with the first write below it. The clock's tick
  // count keeps runs from meeting each other's values.
  explicit RegistryKeyScope(HKEY root)
      : root_(root),
        path_("Software\\TessaroFormivaTest\\" +
              std::to_string(std::chrono::steady_clock::now().time_since_epoch().count())) {}
  ~RegistryKeyScope() { RegDeleteTreeW(root_, WideText(path_).c_str()); }
  // A copy would delete the tree while the original still uses it.
  RegistryKeyScope(const RegistryKeyScope&) = delete;
  RegistryKeyScope& operator=(const RegistryKeyScope&) = delete;

  const std::string& Path() const { return path_; }

 private:
  HKEY root_;
  std::string path_;
};

std::optional<DWORD> ReadDword(HKEY root, const std::string& path, const std::string& name) {
  DWORD value = 0;
  DWORD size = sizeof value;
  // The type flag makes a value of another type fail, so it gives nullopt just as a missing one
  // does. An empty name reads the key's default value.
  if (RegGetValueW(root, WideText(path).c_str(), WideText(name).c_str(), RRF_RT_REG_DWORD, nullptr,
                   &value, &size) != ERROR_SUCCESS)
    return std::nullopt;
  return value;
}

TEST(Win32RegistryTest, WritesDwordsUnderTheCurrentUser) {
  const RegistryKeyScope scope(HKEY_CURRENT_USER);
  Win32Registry registry;
  const std::string key = scope.Path() + "\\AddInsStartup\\{E644E3B4-EE76-4519-BFDE-AE228E98E23E}";
  ASSERT_TRUE(registry.WriteCurrentUserDword(key, "", 2));
  // Forward slashes and a trailing one are accepted as separators. The number needs all 32 bits,
  // and reading it back as "other" and "COUNT" relies on the registry ignoring case.
  ASSERT_TRUE(registry.WriteCurrentUserDword(scope.Path() + "/Other/", "Count", 0xDEADBEEF));
  EXPECT_EQ(ReadDword(HKEY_CURRENT_USER, key, ""), 2u);
  EXPECT_EQ(ReadDword(HKEY_CURRENT_USER, scope.Path() + "\\other", "COUNT"), 0xDEADBEEFu);

  ASSERT_TRUE(registry.WriteCurrentUserDword(key, "", 7));
  EXPECT_EQ(ReadDword(HKEY_CURRENT_USER, key, ""), 7u);
  // An empty path and a path with an empty part between two backslashes are refused.
  EXPECT_FALSE(registry.WriteCurrentUserDword("", "x", 1));
  EXPECT_FALSE(registry.WriteCurrentUserDword(scope.Path() + "\\\\Empty", "x", 1));
}

TEST(Win32RegistryTest, ReadsTextsUnderTheMachine) {
  const RegistryKeyScope scope(HKEY_LOCAL_MACHINE);
  const std::wstring key = WideText(scope.Path());
  const std::wstring path = L"C:\\Korvane\\\x6750";
  // The size is in bytes and includes the terminator: 12 characters and the end make 13 * 2 = 26.
  if (RegSetKeyValueW(HKEY_LOCAL_MACHINE, key.c_str(), L"Path", REG_SZ, path.c_str(),
                      static_cast<DWORD>((path.size() + 1) * sizeof(wchar_t))) != ERROR_SUCCESS)
    GTEST_SKIP() << "this user may not write under HKEY_LOCAL_MACHINE";
  const DWORD number = 5;
  RegSetKeyValueW(HKEY_LOCAL_MACHINE, key.c_str(), L"Number", REG_DWORD, &number, sizeof number);

  Win32Registry registry;
  // The UTF-16 unit 0x6750 must come back as the UTF-8 bytes E6 9D 90.
  EXPECT_EQ(registry.ReadLocalMachineString(scope.Path(), "path"), "C:\\Korvane\\\xE6\x9D\x90");
  EXPECT_EQ(registry.ReadLocalMachineString(scope.Path(), "Missing"), std::nullopt);
  EXPECT_EQ(registry.ReadLocalMachineString(scope.Path() + "\\Missing", "Path"), std::nullopt);
  // A number is not turned into text; it counts as no string.
  EXPECT_EQ(registry.ReadLocalMachineString(scope.Path(), "Number"), std::nullopt);
}

}  // namespace
}  // namespace platform
