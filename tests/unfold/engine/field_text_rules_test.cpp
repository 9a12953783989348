/*
 * Pins down the rules for the text fields of the main window: which texts a number field, a fixed
 * name and a name without forbidden characters accept, and how numbers are shown. The functions
 * are called directly on strings, with no window or engine, mostly from tables of input and
 * expected answer.
 */
#include "unfold/engine/field_text_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TextCase {
  std::string text;
  bool accepted;
};

// The check looks at characters and does not parse a number: "12.34.5" and the empty text pass,
// while an exponent, a plus sign, a comma or a space fails.
TEST(IsValidNumberField, AcceptsPlainDecimalNumbersOnly) {
  const TextCase cases[] = {
      {"0.5", true},  {"15", true},     {"-1", true},  {"1.5", true},    {"12.34.5", true},
      {"", true},     {"0.123", true},  {"0", true},   {"100", true},    {"1.000000", true},
      {"1e5", false}, {"12abc", false}, {"5x", false}, {" 5", false},    {"abc", false},
      {"1,5", false}, {"+1", false},    {"5 ", false}, {"0.5.x", false},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(IsValidNumberField(c.text), c.accepted) << "text: [" << c.text << "]";
  }
}

// Full-width capitals and accented letters fail too, so only the plain ASCII forms count as
// capitals.
TEST(IsValidFixedName, CapitalsDigitsHyphenAndPoint) {
  const TextCase cases[] = {
      {"SPC", true},   {"SPC-2.5", true}, {"", true},        {"A1", true}, {"spc", false},
      {"SP C", false}, {"SPC_1", false},  {"ＳＰＣ", false}, {"É", false}, {"S/P", false},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(IsValidFixedName(c.text), c.accepted) << "text: [" << c.text << "]";
  }
}

TEST(HasNoForbiddenCharacter, RejectsTheTenCharacters) {
  for (const char c : std::string("\\/:*?\"|<>@")) {
    EXPECT_FALSE(HasNoForbiddenCharacter(std::string("ok") + c)) << c;
  }
  EXPECT_TRUE(HasNoForbiddenCharacter(""));
  EXPECT_TRUE(HasNoForbiddenCharacter("_done (1).x"));
  EXPECT_TRUE(HasNoForbiddenCharacter("済"));
}

struct TrimCase {
  std::string text;
  std::string shown;
};

// Zeros go only when they end a fraction: "100.00" loses its point as well, "100" keeps its zeros,
// and a text with other characters, such as "1.5e10", stays whole.
TEST(TrimNumberDisplay, DropsFractionZerosAndPoint) {
  const TrimCase cases[] = {
      {"5.500", "5.5"},     {"5.0", "5"},          {"10", "10"},           {"100", "100"},
      {"100.00", "100"},    {"0.234000", "0.234"}, {"0.000000", "0"},      {"5.", "5"},
      {"1.5e10", "1.5e10"}, {"12.340", "12.34"},   {"2.50abc", "2.50abc"},
  };
  for (const TrimCase& c : cases) {
    EXPECT_EQ(TrimNumberDisplay(c.text), c.shown) << "text: [" << c.text << "]";
  }
}

TEST(FormatNumberDisplay, SixDecimalsTrimmed) {
  EXPECT_EQ(FormatNumberDisplay(0.234), "0.234");
  EXPECT_EQ(FormatNumberDisplay(2.0), "2");
  EXPECT_EQ(FormatNumberDisplay(0.1234567), "0.123457");
  // Six decimals give "0.000000", which the trimming then reduces to "0".
  EXPECT_EQ(FormatNumberDisplay(1e-9), "0");
}

}  // namespace
