#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/file_registry.h"
#include "tests/support/temp_folder.h"

namespace platform {
namespace {

constexpr const char* kAutoloadKey =
    "Software\\Korvane\\KorvaneBaseCAD\\AddInsStartup\\{E644E3B4-EE76-4519-BFDE-AE228E98E23E}";

// Writes product.ini into the folder and loads it. Since the user file lies beside the
// configuration by default, two registries built from the same folder share their values.
ProductConfig ConfigIn(const test_support::TempFolder& folder) {
  return LoadProductConfig(folder.WriteFile("product.ini",
                                            "[Product]\n"
                                            "RegistryKey=SOFTWARE\\Korvane\\SheetMetal\n"
                                            "[ProductKey]\n"
                                            "Path=/opt/korvane\n"
                                            "Version=2026.1\n"));
}

TEST(RegistryTest, CurrentUserValuesAreKeptBesideTheConfiguration) {
  test_support::TempFolder folder;
  FileRegistry registry(ConfigIn(folder));
  EXPECT_EQ(registry.UserFile(), folder.PathOf("user-registry.ini"));
  ASSERT_TRUE(registry.WriteCurrentUserDword(kAutoloadKey, "", 2));
  ASSERT_TRUE(registry.WriteCurrentUserDword("Software\\Other", "Count", 0xDEADBEEF));
  EXPECT_EQ(test_support::ReadBytes(registry.UserFile()),
            "[HKEY_CURRENT_USER\\" + std::string(kAutoloadKey) +
                "]\n@=dword:00000002\n[HKEY_CURRENT_USER\\Software\\Other]\n"
                "Count=dword:deadbeef\n");

  // A second object (a later start of a program) sees the values; rewriting keeps the others.
  FileRegistry again(ConfigIn(folder));
  EXPECT_EQ(again.ReadCurrentUserDword(kAutoloadKey, ""), 2u);
  ASSERT_TRUE(
      again.WriteCurrentUserDword("software/korvane/KORVANEBASECAD/AddInsStartup/"
                                  "{E644E3B4-EE76-4519-BFDE-AE228E98E23E}/",
                                  "", 7));
  EXPECT_EQ(again.ReadCurrentUserDword(kAutoloadKey, ""), 7u);
  EXPECT_EQ(again.ReadCurrentUserDword("SOFTWARE\\OTHER", "count"), 0xDEADBEEFu);
  EXPECT_EQ(again.ReadCurrentUserDword("Software\\Other", "Missing"), std::nullopt);
}

// A rewrite edits the one line it owns: comments, a repeated section, quoted values, other
// spellings and line ends all stay as they were.
TEST(RegistryTest, RewritingKeepsWhatItDoesNotOwn) {
  test_support::TempFolder folder;
  const std::string before =
      "; values kept by the registry stand-in\r\n"
      "[HKEY_CURRENT_USER\\Software\\Other]\r\n"
      "# a note\r\n"
      "Count = dword:00000001\r\n"
      "Label=\"  padded  \"\r\n"
      "\r\n"
      "[Unrelated]\r\n"
      "x=1\r\n"
      "[hkey_current_user\\software\\other]\r\n"
      "Count=dword:00000009\r\n"
      "Extra=kept\r\n";
  FileRegistry registry(ConfigIn(folder), folder.WriteFile("user.ini", before));
  ASSERT_TRUE(registry.WriteCurrentUserDword("Software\\Other", "count", 0x2A));
  ASSERT_TRUE(registry.WriteCurrentUserDword("Software\\Other", "New", 3));
  std::string expected = before;
  expected.replace(expected.find("Count = dword:00000001"), 22, "Count=dword:0000002a");
  expected.insert(expected.find("\r\n\r\n[Unrelated]") + 2, "New=dword:00000003\r\n");
  EXPECT_EQ(test_support::ReadBytes(registry.UserFile()), expected);
  EXPECT_EQ(registry.ReadCurrentUserDword("software\\other", "COUNT"), 0x2Au);
  // Only the first block of a section counts, as for every profile file.
  EXPECT_EQ(registry.ReadCurrentUserDword("Software\\Other", "Extra"), std::nullopt);
}

TEST(RegistryTest, WritesThatCannotBeKeptFail) {
  test_support::TempFolder folder;
  FileRegistry registry(ConfigIn(folder));
  // The name is a std::string so that the last case can carry a NUL inside its four characters.
  const struct {
    const char* key;
    std::string name;
  } cases[] = {
      {"", ""},
      {"\\\\", ""},
      {"Software\\a\nb", ""},
      {"Software\\X", "a=b"},
      {"Software\\X", "line\nbreak"},
      {"Software\\X", "@"},
      {"Software\\X", " padded"},
      {"Software\\X", std::string("n\0ul", 4)},
  };
  // Each of these would be lost or read back as something else: a key of nothing but separators
  // names no key, "a=b" would split at the equals sign, "@" stands for the default value, and a
  // leading blank would be trimmed.
  for (const auto& c : cases) {
    EXPECT_FALSE(registry.WriteCurrentUserDword(c.key, c.name, 1)) << c.key << " " << c.name;
  }
  // A refused write must not even create the file. This check holds because no write in this
  // folder has succeeded before it.
  EXPECT_FALSE(std::ifstream(registry.UserFile()).good());

  // Without a place for the configuration there is no place for the values either.
  FileRegistry nowhere{ProductConfig{}};
  EXPECT_FALSE(nowhere.WriteCurrentUserDword(kAutoloadKey, "", 2));
  // A user file that cannot be read is never replaced.
  folder.MakeFolder("blocked/user-registry.ini");
  FileRegistry blocked(ConfigIn(folder), folder.PathOf("blocked/user-registry.ini"));
  EXPECT_FALSE(blocked.WriteCurrentUserDword(kAutoloadKey, "", 2));
}

TEST(RegistryTest, MachineValuesComeFromTheProductKey) {
  test_support::TempFolder folder;
  FileRegistry registry(ConfigIn(folder));
  const struct {
    const char* key;
    const char* name;
    // An empty optional means that no value may be found. The key has to match as a whole, apart
    // from case and a closing backslash: the parent key and a sibling both give nothing.
    std::optional<std::string> value;
  } cases[] = {
      {"SOFTWARE\\Korvane\\SheetMetal", "Path", "/opt/korvane"},
      {"software\\korvane\\sheetmetal\\", "VERSION", "2026.1"},
      {"SOFTWARE\\Korvane\\SheetMetal", "Missing", std::nullopt},
      {"SOFTWARE\\Korvane\\SheetMetal", "", std::nullopt},
      {"SOFTWARE\\Korvane\\Other", "Path", std::nullopt},
      {"SOFTWARE\\Korvane", "Path", std::nullopt},
      {"", "Path", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(registry.ReadLocalMachineString(c.key, c.name), c.value) << c.key << " " << c.name;
  }
  FileRegistry unconfigured(LoadProductConfig(folder.PathOf("missing.ini")));
  EXPECT_EQ(unconfigured.ReadLocalMachineString("SOFTWARE\\Korvane\\SheetMetal", "Path"),
            std::nullopt);
  // An empty key must not count as a match when the configuration names no key at all.
  EXPECT_EQ(unconfigured.ReadLocalMachineString("", ""), std::nullopt);
}

}  // namespace
}  // namespace platform
