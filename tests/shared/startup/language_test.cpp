#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include "shared/startup/language_locale.h"
#include "tests/shared/startup/startup_fixture.h"

namespace startup_test {
namespace {

using ::testing::ElementsAre;

struct LocaleCase {
  const char* language;
  int locale_id;
};

class LocaleTable : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleTable, GivesTheThreadLocaleOfTheLanguageName) {
  EXPECT_EQ(startup::LocaleIdForLanguage(GetParam().language), GetParam().locale_id);
}

// Names must match exactly: "Japanese" with a capital and "chinese " with a trailing space fall
// back to 1033, as the empty name does. "chinese-simplified" and "chinese" give different locales,
// so a match by prefix would mix them up.
INSTANTIATE_TEST_SUITE_P(Names, LocaleTable,
                         ::testing::Values(LocaleCase{"japanese", 1041},
                                           LocaleCase{"chinese-simplified", 2052},
                                           LocaleCase{"chinese", 1028}, LocaleCase{"korean", 1042},
                                           LocaleCase{"german", 1031}, LocaleCase{"french", 1036},
                                           LocaleCase{"spanish", 1034}, LocaleCase{"italian", 1040},
                                           LocaleCase{"english", 1033}, LocaleCase{"", 1033},
                                           LocaleCase{"Japanese", 1033},
                                           LocaleCase{"chinese ", 1033}));

// The language library of the CAD's language supplies the texts; the message of a missing
// add-in shows where they came from.
struct LibraryCase {
  const char* name;
  friend void PrintTo(const LibraryCase& c, std::ostream* os) { *os << c.name; }
  bool tessaro;
  const char* language;
  // Where the library is written under the product folder; empty for none.
  const char* library;
  int locale_id;
  const char* text;
  const char* caption;
};

class LanguageLibrary : public StartupTest, public ::testing::WithParamInterface<LibraryCase> {};

TEST_P(LanguageLibrary, IsChosenByTheCadsLanguage) {
  const LibraryCase& c = GetParam();
  if (*c.library != '\0') {
    temp_.WriteFile(std::string("product/") + c.library,
                    "[strings]\n123=Bibliotheque\n127=Texte 127\n305=Texte 305\n");
  }
  cad_.Scenario().language = c.language;
  cad_.SimulateNoAddIn();
  c.tessaro ? MakeTessaro() : MakeFormiva();
  EXPECT_FALSE(Start());

  EXPECT_EQ(startup_->ThreadLocale(), c.locale_id);
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].text, c.text);
  EXPECT_EQ(boxes_.Boxes()[0].caption, c.caption);
}

// Each program looks for a file name of its own, so Tessaro ignores FormivaRC in the right folder
// and uses its built-in texts. The name "../french" gives neither the French locale nor the French
// library, so the result is 1033 with built-in texts.
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageLibrary,
    ::testing::Values(
        LibraryCase{"TessaroFrench", true, "french", "lang/french/MarlevoRC", 1036, "Texte 127",
                    "Bibliotheque"},
        LibraryCase{"TessaroLibraryMissing", true, "german", "", 1031,
                    "It failed in the add-in of Korvane. ", "Tessaro"},
        // The name outside the table still names the library's folder as it was given.
        LibraryCase{"TessaroCapitalName", true, "Japanese", "lang/Japanese/MarlevoRC", 1033,
                    "Texte 127", "Bibliotheque"},
        LibraryCase{"TessaroOtherProgramsLibrary", true, "french", "lang/french/FormivaRC", 1036,
                    "It failed in the add-in of Korvane. ", "Tessaro"},
        LibraryCase{"FormivaFrench", false, "french", "lang/french/FormivaRC", 1036, "Texte 305",
                    "Korvane"},
        LibraryCase{"BadLanguageName", true, "../french", "lang/french/MarlevoRC", 1033,
                    "It failed in the add-in of Korvane. ", "Tessaro"}),
    CaseName());

TEST_F(StartupTest, JapaneseWithoutLibraryGivesTheProgramsOwnJapaneseTexts) {
  cad_.Scenario().language = "japanese";
  MakeTessaro();
  ASSERT_TRUE(Start());
  EXPECT_EQ(startup_->ThreadLocale(), 1041);
  EXPECT_FALSE(resources_->HasLanguageLibrary());
  EXPECT_EQ(resources_->OwnModule().Name(), resources::TessaroModule(resources::kJapanese)->Name());
}

TEST_F(StartupTest, FormivaTakesItsProgramFolderFromTheProductKey) {
  const std::string other = temp_.MakeFolder("elsewhere");
  config_.product_key_values = {{"Path", other}};
  // Built again because the key values changed, and before MakeFormiva, so that the new program
  // gets this registry.
  registry_ = std::make_unique<platform::FileRegistry>(config_, temp_.PathOf("user.ini"));
  // The library is written under the folder from the key, so its text in the box proves that this
  // folder was searched.
  temp_.WriteFile("elsewhere/lang/english/FormivaRC", "[strings]\n305=From the key\n");
  cad_.SimulateNoAddIn();
  MakeFormiva();
  EXPECT_FALSE(Start());
  EXPECT_EQ(startup_->ProgramFolder(), other);
  EXPECT_THAT(BoxTexts(), ElementsAre("From the key"));
}

TEST_F(StartupTest, FormivaWithoutProductKeyUsesItsOwnTexts) {
  // Without the key the program folder stays empty, no library supplies the texts, and the box
  // shows the built-in message.
  config_.product_key_values.clear();
  registry_ = std::make_unique<platform::FileRegistry>(config_, temp_.PathOf("user.ini"));
  cad_.SimulateNoAddIn();
  MakeFormiva();
  EXPECT_FALSE(Start());
  EXPECT_EQ(startup_->ProgramFolder(), "");
  EXPECT_THAT(BoxTexts(), ElementsAre("It failed in the add-in of Korvane. "));
}

}  // namespace
}  // namespace startup_test
