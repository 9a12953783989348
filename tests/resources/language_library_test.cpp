/*
 * Checks how a language's text library is found and loaded from disk, at lang/language/library
 * name below a program folder. Each test writes small library files into its own temporary folder
 * through the fixture, loads them and looks at the texts, dialogs, warnings or the built path. The
 * last test hands a loaded library to a resource context and follows which module answers before,
 * inside and after an override.
 */
#include "resources/language_library.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "framework/resource_context.h"
#include "resources/program_modules.h"
#include "tests/support/native_path.h"

namespace {

namespace fs = std::filesystem;

class LanguageLibraryTest : public testing::Test {
 protected:
  void SetUp() override {
    std::random_device random;
    // The random number keeps test processes that run at the same time out of each other's folder.
    folder_ = fs::temp_directory_path() / ("tf_resources_" + std::to_string(random()));
    fs::create_directories(folder_);
  }
  void TearDown() override {
    // With an error_code, remove_all reports a failure instead of throwing, so a file that can't
    // be deleted doesn't fail a test that has passed.
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  void Write(const fs::path& relative, const std::string& content) {
    fs::create_directories((folder_ / relative).parent_path());
    // Binary mode keeps "\n" as one byte on every platform. The unnamed stream closes at the end
    // of the statement, so the content is on disk before a test loads it.
    std::ofstream(folder_ / relative, std::ios::binary) << content;
  }

  std::string Folder() const { return folder_.string(); }

  fs::path folder_;
};

TEST_F(LanguageLibraryTest, ReadsTheLibraryOfTheLanguageFolder) {
  Write("lang/german/MarlevoRC",
        "[strings]\n119=Die Stapelverarbeitung ist fehlgeschlagen.\n"
        "[dialog 102]\ncaption=#123\nsize=447,462\nbroken line\n");
  Write("lang/german/FormivaRC", "[strings]\n301=Der Zielordner existiert nicht.\n");
  const auto library =
      resources::LoadLanguageLibrary(Folder(), "german", resources::kTessaroLibrary);
  ASSERT_NE(library, nullptr);
  EXPECT_EQ(library->LoadString(119), "Die Stapelverarbeitung ist fehlgeschlagen.");
  EXPECT_NE(library->FindDialog(102), nullptr);
  ASSERT_EQ(library->Warnings().size(), 1u);
  EXPECT_EQ(library->Warnings()[0].line, 6);
  EXPECT_EQ(library->Name(), (folder_ / "lang" / "german" / "MarlevoRC").string());

  const auto formiva =
      resources::LoadLanguageLibrary(Folder() + "/", "german", resources::kFormivaLibrary);
  ASSERT_NE(formiva, nullptr);
  EXPECT_EQ(formiva->LoadString(301), "Der Zielordner existiert nicht.");
}

TEST_F(LanguageLibraryTest, MissingUnusableOrOutsideLibrariesGiveNothing) {
  Write("lang/french/MarlevoRC", "");
  Write("lang/korean/MarlevoRC", "just some words\nwithout sections\n");
  fs::create_directories(folder_ / "lang" / "italian" / "MarlevoRC");
  // These two files are readable on purpose. "." would lead to the one in lang and ".." to the one
  // in the folder itself, so a null result shows that the name was refused, not that a file was
  // lacking.
  Write("MarlevoRC", "[strings]\n1=outside\n");
  Write("lang/MarlevoRC", "[strings]\n1=outside\n");
  for (const char* language :
       {"japanese", "french", "korean", "italian", "", ".", "..", "../..", "a/b", "a\\b"}) {
    EXPECT_EQ(resources::LoadLanguageLibrary(Folder(), language, resources::kTessaroLibrary),
              nullptr)
        << language;
  }
  EXPECT_EQ(resources::LoadLanguageLibrary(Folder() + "/nowhere", "german", "MarlevoRC"), nullptr);
  EXPECT_EQ(resources::LanguageLibraryPath("/p", "..", "MarlevoRC"), "");
  EXPECT_EQ(resources::LanguageLibraryPath("/p", "german", "../x"), "");
}

TEST_F(LanguageLibraryTest, PathGetsOneSeparatorAfterTheFolder) {
  using test_support::NativePath;
  EXPECT_EQ(resources::LanguageLibraryPath(NativePath("/p"), "japanese", "MarlevoRC"),
            NativePath("/p/lang/japanese/MarlevoRC"));
  EXPECT_EQ(resources::LanguageLibraryPath(NativePath("/p/"), "japanese", "FormivaRC"),
            NativePath("/p/lang/japanese/FormivaRC"));
}

// Start-up's way: the own module by locale, then the library of the CAD's
// language; dialogs opened under the override show the library's texts.
TEST_F(LanguageLibraryTest, ALoadedLibraryServesTextsUnderTheOverride) {
  Write("lang/german/MarlevoRC", "[strings]\n123=Tessaro (Deutsch)\n");
  framework::ResourceContext context(resources::TessaroModule(1031));
  context.UseOwnModule();
  context.SetLanguageLibrary(resources::LoadLanguageLibrary(Folder(), "german", "MarlevoRC"));
  ASSERT_TRUE(context.HasLanguageLibrary());
  // Setting the library leaves the own module current; only the override below switches the
  // lookups.
  EXPECT_EQ(context.LoadStringOrEmpty(123), "Tessaro");
  {
    framework::CTemporaryResourceOverride scope(context);
    EXPECT_EQ(context.LoadStringOrEmpty(123), "Tessaro (Deutsch)");
    EXPECT_EQ(context.FindDialog(102), nullptr);  // the library has no dialogs
  }
  EXPECT_NE(context.FindDialog(102), nullptr);
}

}  // namespace
