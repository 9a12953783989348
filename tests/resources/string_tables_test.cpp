/*
 * Pins the string tables of both programs to the lists below. Each list pairs an id with its
 * English text, and ProgramTables joins a list to the function that returns that program's module
 * for a language. The parameterized suite then runs once per program and compares the English
 * texts, the Japanese translations and the full set of ids. Two plain tests cover the choice of
 * language from a locale and the texts that the programs share under different ids.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "resources/program_modules.h"

namespace {

struct StringCase {
  int id;
  const char* english;
};

// Every string the programs load by id, with its English text exactly as the
// programs show it (misspellings and trailing blanks included).
const std::vector<StringCase> kTessaroStrings = {
    {101, "About Tessaro..."},
    {102, "Selection of folder"},
    {103, "File name"},
    {104, "Path"},
    {105, "Search Material Name"},
    {106, "Search Base Front Face"},
    {107, "Get from File Name"},
    {108, "Get from Property"},
    {109, "Fix Material Name"},
    {110, "Face Color"},
    {111, "Fillet Face"},
    {112, "Right Triangle"},
    {113, "Max Area Face"},
    {115, "Please input it correctly."},
    {118, "There is no material table."},
    {119, "It failed in the Batch process."},
    {120, "A [%s] file does not exist."},
    {121, "Please select Macro of List box."},
    {122, "A folder does not exist."},
    {123, "Tessaro"},
    {124, "AddIn"},
    {125, "Configuration Name"},
    {126, "Date"},
    {127, "It failed in the add-in of Korvane. "},
    {128, "Material.txt was not able to be made for the system folder. "},
    {130, "FILENAME"},
    {131, "The Material.txt with a different format exists. "},
    {132, "The fix name is not set."},
    {133,
     "Characters other than the normal-width capital letter, the figure, and the hyphen cannot "
     "be used."},
    {134, "The fix name is not set."},
    {135, "SPC"},
    {136, "ipt;par;prt.*"},
    {137, "Material Name"},
    {138, "0.123"},
    {139, "0.234"},
    {140, "15"},
    {141, "The target folder doesn't exist."},
    {142, "The folder to preserve it doesn't exist."},
    {143, "The property name is not set."},
    {144, "Please input the figure."},
    {145, "Please set a value different from fillet to specify the developing direction. "},
    {146, "Please set a value different from the size of fillet."},
    {147, "The character added to the end at the success is not set."},
    {148, "The following character cannot be used.\n\\ / : * ? < > |"},
    {149, "The time to repeat processing is not correctly set. (Positive integer value)"},
    {150, "The folder only for reading cannot be specified for the target folder. "},
    {151, "The Tessarro is processing it."},
    {152, "Another of Tessaro may already be running on this machine. "},
    {153, "Stop for Select"},
    {154, "Get from Thickness"},
    {155, "After Import File"},
    {156, "After Define Attribute"},
    {157, "After Batch Process"},
    {158, "After Document Process"},
    {159, "After Tessaro"},
    {164, "Please reboot Tessaro.Because Korvane doesn't run."},
    {165, "After Document Saving"},
    {166, "Simultaneous starting with Formiva cannot be performed. "},
    {210, "XY coordinate"},
};

// Ids belong to one program and can't be carried over: 102 is "File name" here but "Selection of
// folder" in the other list. The two blanks after "About" are part of the expected text.
const std::vector<StringCase> kFormivaStrings = {
    {101, "About  Formiva..."},
    {102, "File name"},
    {103, "Path"},
    {104, "Date"},
    {106, "AddIn"},
    {107, "Selection of folder"},
    {110, "After Document Process"},
    {111, "After Formiva"},
    {114, "After Document Saving"},
    {115, "After Batch Process"},
    {301, "The target folder doesn't exist."},
    {302, "A folder does not exist."},
    {303, "The time to repeat processing is not correctly set. (Positive integer value)"},
    {304, "Please reboot Formiva.Because Korvane doesn't run."},
    {305, "It failed in the add-in of Korvane. "},
    {306, "The Formiva is processing it."},
    {307, "Another of Formiva may already be running on this machine. "},
    {308, "Simultaneous starting with Tessaro cannot be performed. "},
};

// Texts that stay the same in every language: defaults that are values, the
// program title, and codes.
bool KeptInJapanese(int id, const std::string& program) {
  if (program == "Tessaro") {
    return id == 123 || id == 135 || id == 136 || id == 138 || id == 139 || id == 140;
  }
  // No other program has such exceptions, so each of its texts must differ between the languages.
  return false;
}

// Collects each '%' with the character after it, in order: "A [%s] file does not exist." gives one
// entry, "%s". A '%' at the very end has no partner and is left out.
std::vector<std::string> Placeholders(const std::string& text) {
  std::vector<std::string> found;
  // Written as i + 1 < size() because size() - 1 would wrap around to a huge number for an empty
  // text.
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == '%') {
      found.push_back(text.substr(i, 2));
    }
  }
  return found;
}

// Holds a pointer to the list, not a copy, so the list must outlive the tests; both lists are
// constants at namespace scope.
struct ProgramTables {
  std::string program;
  const std::vector<StringCase>* strings;
  std::shared_ptr<const framework::TextResourceModule> (*module)(int);
};

class StringTablesTest : public testing::TestWithParam<ProgramTables> {};

TEST_P(StringTablesTest, EnglishTableHoldsEveryTextExactly) {
  const auto module = GetParam().module(resources::kEnglish);
  for (const StringCase& expected : *GetParam().strings) {
    SCOPED_TRACE(expected.id);
    // LoadString gives an optional, so a missing id fails the comparison like a wrong text does.
    // The std::string makes it compare characters, not pointers.
    EXPECT_EQ(module->LoadString(expected.id), std::string(expected.english));
  }
}

TEST_P(StringTablesTest, JapaneseTableTranslatesEveryText) {
  const auto english = GetParam().module(resources::kEnglish);
  const auto japanese = GetParam().module(resources::kJapanese);
  for (const StringCase& expected : *GetParam().strings) {
    SCOPED_TRACE(expected.id);
    const auto text = japanese->LoadString(expected.id);
    // An ASSERT, because the lines below dereference the optional; the test stops at the first
    // missing id.
    ASSERT_TRUE(text.has_value());
    EXPECT_FALSE(text->empty());
    // The order counts as well as the number: a translation that swaps two placeholders would no
    // longer fit arguments given in the English order.
    EXPECT_EQ(Placeholders(*text), Placeholders(expected.english));
    if (KeptInJapanese(expected.id, GetParam().program)) {
      EXPECT_EQ(*text, expected.english);
    } else {
      // Catches a text that was copied into the Japanese table and left in English.
      EXPECT_NE(*text, expected.english);
    }
  }
}

TEST_P(StringTablesTest, BothLanguagesHoldTheSameIdsAndNoStrayOnes) {
  std::vector<int> expected_ids;
  for (const StringCase& entry : *GetParam().strings) {
    expected_ids.push_back(entry.id);
  }
  // StringIds() comes in ascending order, so the expected ids are sorted too, and a new entry may
  // stand anywhere in its list.
  std::sort(expected_ids.begin(), expected_ids.end());
  for (const int language : {resources::kEnglish, resources::kJapanese}) {
    const auto module = GetParam().module(language);
    // Comparing whole lists works both ways: an id missing from the table fails, and so does one
    // that the table has and the list lacks.
    EXPECT_EQ(module->StringIds(), expected_ids) << module->Name();
    for (const auto& warning : module->Warnings()) {
      // Does not stop the test, so each warning of the table is printed in one run.
      ADD_FAILURE() << warning.ToString();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Programs, StringTablesTest,
    testing::Values(ProgramTables{"Tessaro", &kTessaroStrings, &resources::TessaroModule},
                    ProgramTables{"Formiva", &kFormivaStrings, &resources::FormivaModule}),
    [](const testing::TestParamInfo<ProgramTables>& param_info) {
      // The program name becomes part of the test name, where GoogleTest accepts only letters,
      // digits and underscores; a program name with a blank would not do.
      return param_info.param.program;
    });

TEST(OwnModuleLanguageTest, JapaneseOnlyForLocale1041) {
  EXPECT_EQ(resources::OwnModuleLanguage(1041), 1041);
  // Each of these locales, even 0, falls back to English (1033); only 1041 has a table of its own.
  for (const int locale : {1033, 2052, 1028, 1042, 1031, 1036, 1034, 1040, 0}) {
    EXPECT_EQ(resources::OwnModuleLanguage(locale), 1033) << locale;
  }
  // The module functions apply the same fallback themselves, so a caller can pass a raw locale:
  // 1031 gives the English text.
  EXPECT_EQ(resources::TessaroModule(1031)->LoadString(119), "It failed in the Batch process.");
  EXPECT_EQ(resources::FormivaModule(1041)->Name(), "Formiva 1041");
}

// A text used by both programs is stored twice. Changing it in one table only makes this test
// fail.
TEST(ProgramStringsTest, SameTextsHaveTheirOwnIdsInEachProgram) {
  const auto tessaro = resources::TessaroModule(resources::kEnglish);
  const auto formiva = resources::FormivaModule(resources::kEnglish);
  EXPECT_EQ(tessaro->LoadString(141), formiva->LoadString(301));
  EXPECT_EQ(tessaro->LoadString(122), formiva->LoadString(302));
  EXPECT_EQ(tessaro->LoadString(102), formiva->LoadString(107));
  EXPECT_EQ(tessaro->LoadString(103), formiva->LoadString(102));
}

}  // namespace
