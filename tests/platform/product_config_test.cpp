/*
 * Checks the way from environment variables to product settings: which configuration path is
 * chosen, what is read from the file's sections, and how Ambrel answers from the result. Where
 * variables are needed, a map stands in for the process environment, so the outcome does not
 * depend on the machine; one test reads the real variables. The [Cad] tests hand text straight to
 * the parser and need no file. Missing, damaged or out-of-range input is expected to give empty or
 * default values.
 */
#include "platform/product_config.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/ambrel.h"
#include "tests/support/native_path.h"
#include "tests/support/temp_folder.h"

namespace platform {
namespace {

// The lambda holds its own copy of the map, so the lookup stays usable after the argument is gone.
// An absent name gives nullopt, while a variable set to "" gives an empty string, which lets the
// cases tell unset from empty.
EnvironmentLookup FakeEnvironment(std::map<std::string, std::string> variables) {
  return [variables](const std::string& name) -> std::optional<std::string> {
    const auto it = variables.find(name);
    if (it == variables.end())
      return std::nullopt;
    return it->second;
  };
}

TEST(ProductConfigTest, WhereTheConfigurationIsLookedFor) {
  using test_support::RootedPath;
  // Cases run in order of precedence. TESSARO_PRODUCT_CONFIG names the file itself;
  // XDG_CONFIG_HOME and then HOME name folders to which the rest of the path is added. An empty
  // first variable or a relative second one is passed over for the next, a slash at the end is not
  // doubled, and with no variables the path is empty.
  const struct {
    std::map<std::string, std::string> variables;
    std::string path;
  } cases[] = {
      {{{"TESSARO_PRODUCT_CONFIG", RootedPath("etc/p.ini")},
        {"XDG_CONFIG_HOME", RootedPath("c")},
        {"HOME", RootedPath("h")}},
       RootedPath("etc/p.ini")},
      {{{"XDG_CONFIG_HOME", RootedPath("c")}, {"HOME", RootedPath("h")}},
       RootedPath("c/korvane/product.ini")},
      {{{"XDG_CONFIG_HOME", RootedPath("c/")}, {"HOME", RootedPath("h")}},
       RootedPath("c/korvane/product.ini")},
      {{{"TESSARO_PRODUCT_CONFIG", ""}, {"HOME", RootedPath("h")}},
       RootedPath("h/.config/korvane/product.ini")},
      {{{"XDG_CONFIG_HOME", "relative"}, {"HOME", RootedPath("h")}},
       RootedPath("h/.config/korvane/product.ini")},
      {{}, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ProductConfigPath(FakeEnvironment(c.variables)), c.path);
}

TEST(ProductConfigTest, AmbrelAnswersFromTheFileNamedByTheVariable) {
  test_support::TempFolder folder;
  // The text varies the form on purpose: blanks around a name and value are dropped, quotes around
  // a value are removed but the blank inside stays, and the first of two equal names wins, so
  // BaseFolder reads as "/opt/korvane".
  const std::string path = folder.WriteFile("conf/product.ini",
                                            "; the stand-in product\r\n"
                                            "[product]\r\n"
                                            "  BaseFolder = /opt/korvane  \r\n"
                                            "SettingsFolder=\"/opt/korvane/my settings\"\r\n"
                                            "RegistryKey=SOFTWARE\\Korvane\\SheetMetal\r\n"
                                            "BaseFolder=/second/one/is/ignored\r\n"
                                            "[ProductKey]\r\n"
                                            "Path=/opt/korvane/bin\r\n"
                                            "version=2026.1\r\n");
  // HOME is set as well, so a loader that preferred it would look under /h and miss the file.
  const ProductConfig config =
      LoadProductConfig(FakeEnvironment({{"TESSARO_PRODUCT_CONFIG", path}, {"HOME", "/h"}}));
  EXPECT_EQ(config.file_path, path);
  // Names are found whatever their case: the file has "Path" and "version", asked for here as
  // "PATH" and "Version". A missing name is nullopt, not an empty text.
  EXPECT_EQ(config.ProductKeyValue("PATH"), "/opt/korvane/bin");
  EXPECT_EQ(config.ProductKeyValue("Version"), "2026.1");
  EXPECT_EQ(config.ProductKeyValue("Missing"), std::nullopt);

  const Ambrel ambrel(config);
  // Kind 0 has both a folder and a registry key, kind 1 only a folder; kinds outside these,
  // negative ones included, give empty texts.
  const struct {
    int kind;
    const char* folder;
    const char* key;
  } cases[] = {{0, "/opt/korvane", "SOFTWARE\\Korvane\\SheetMetal"},
               {1, "/opt/korvane/my settings", ""},
               {2, "", ""},
               {-1, "", ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(ambrel.DirAmbrel(c.kind), c.folder) << c.kind;
    EXPECT_EQ(ambrel.RegAmbrel(c.kind), c.key) << c.kind;
  }
}

TEST(ProductConfigTest, MissingOrDamagedConfigurationGivesEmptyFolders) {
  test_support::TempFolder folder;
  // The binary text needs its explicit length because it begins with a zero byte; built from the
  // pointer alone it would be an empty string. In the last file the setting stands before any
  // section header, so it must not be taken as the product's.
  const std::string cases[] = {
      folder.PathOf("missing.ini"),
      folder.MakeFolder("a folder.ini"),
      folder.WriteFile("binary.ini", std::string("\0\xFF[\x01=\n=x\n[", 11)),
      folder.WriteFile("no sections.ini", "BaseFolder=/x\n"),
      "",
  };
  for (const std::string& path : cases) {
    const Ambrel ambrel(LoadProductConfig(path));
    EXPECT_EQ(ambrel.DirAmbrel(0), "") << path;
    EXPECT_EQ(ambrel.DirAmbrel(1), "") << path;
    EXPECT_EQ(ambrel.RegAmbrel(0), "") << path;
  }
}

TEST(ProductConfigTest, ProcessEnvironmentReadsRealVariables) {
  // Relies on PATH being set for the test process.
  EXPECT_TRUE(ProcessEnvironment("PATH").has_value());
  EXPECT_FALSE(ProcessEnvironment("TESSARO_SURELY_NOT_SET_ANYWHERE").has_value());
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

TEST(ProductConfigTest, CadBoundsTakeValidSecondsAndKeepTheirDefaultsOtherwise) {
  struct BoundCase {
    const char* section;
    std::chrono::seconds call;
    std::chrono::seconds work_call;
    std::chrono::seconds end_grace;
  };
  using std::chrono::seconds;
  // Each key falls back on its own, and zero is judged per key: EndGrace=0 is taken, CallTimeout=0
  // is not. The twenty-digit number does not fit in 64 bits, so it must end as the default 25
  // rather than as a wrapped value.
  const BoundCase cases[] = {
      {"", seconds(25), seconds(1800), seconds(10)},
      {"[Cad]\nCallTimeout=3\nWorkCallTimeout=86400\nEndGrace=0\n", seconds(3), seconds(86400),
       seconds(0)},
      {"[cad]\ncalltimeout= 7 \n", seconds(7), seconds(1800), seconds(10)},
      // Out of range, not plain digits, empty: the default.
      {"[Cad]\nCallTimeout=0\nWorkCallTimeout=604801\nEndGrace=601\n", seconds(25), seconds(1800),
       seconds(10)},
      {"[Cad]\nCallTimeout=-5\nWorkCallTimeout=1e3\nEndGrace=\n", seconds(25), seconds(1800),
       seconds(10)},
      {"[Cad]\nCallTimeout=99999999999999999999\nWorkCallTimeout=0x10\n", seconds(25),
       seconds(1800), seconds(10)},
  };
  for (const BoundCase& c : cases) {
    SCOPED_TRACE(c.section);
    // Copied out of the parsed configuration, which is a temporary and gone after this statement.
    const CadBounds bounds = ParseProductConfig(c.section).cad_bounds;
    EXPECT_EQ(bounds.call, c.call);
    EXPECT_EQ(bounds.work_call, c.work_call);
    EXPECT_EQ(bounds.end_grace, c.end_grace);
  }
}

TEST(ProductConfigTest, CadNamesAreTheCadSectionsOrNothing) {
  struct NameCase {
    const char* section;
    const char* prog_id;
    const char* add_in_class_id;
  };
  // Unlike the bounds, the names have no defaults: an absent one stays empty, even when the other
  // is given. The last case puts ProgId under [Product], where it must not be picked up.
  const NameCase cases[] = {
      {"", "", ""},
      {"[Cad]\nProgId=Other.Application\nAddInClassId={1}\n", "Other.Application", "{1}"},
      {"[cad]\nprogid= Other.Application \n", "Other.Application", ""},
      {"[Product]\nProgId=Other.Application\n", "", ""},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.section);
    const CadNames names = ParseProductConfig(c.section).cad_names;
    EXPECT_EQ(names.prog_id, c.prog_id);
    EXPECT_EQ(names.add_in_class_id, c.add_in_class_id);
  }
}

}  // namespace
}  // namespace platform
