/*
 * Checks the conversion between option rows and the two texts that store them. DecodeOptionRows
 * turns an order text and an on/off text into one row per code; OptionOrderText and
 * OptionOnOffText turn rows back. The order text follows the rows, while the on/off text has one
 * place per code, wherever its row stands.
 */
#include "unfold/engine/option_lists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Rows = std::vector<OptionRowState>;

struct DecodeCase {
  std::string order;
  std::string on_off;
  // Codes run from 1 to count; higher digits and other characters in the order text are skipped.
  int count;
  Rows rows;
};

TEST(DecodeOptionRows, PlacesCodesOnceAndAppendsTheMissingOnes) {
  // A code is placed at its first appearance, with its state read from place code - 1 of the
  // on/off text, where only '1' means on. Codes the order text lacks follow in rising order and
  // are off: "12" with "1111" gives 1 and 2 on, 3 and 4 off. In "7123456" the skipped 7 does not
  // use up a row, since 6 is still read and on.
  const DecodeCase cases[] = {
      {"1234", "0000", 4, {{1, false}, {2, false}, {3, false}, {4, false}}},
      {"3412", "0010", 4, {{3, true}, {4, false}, {1, false}, {2, false}}},
      {"4411", "0001", 4, {{4, true}, {1, false}, {2, false}, {3, false}}},
      {"12", "1111", 4, {{1, true}, {2, true}, {3, false}, {4, false}}},
      {"1234", "1", 4, {{1, true}, {2, false}, {3, false}, {4, false}}},
      {"4321", "1", 4, {{4, false}, {3, false}, {2, false}, {1, true}}},
      {"1135", "1111", 4, {{1, true}, {3, true}, {2, false}, {4, false}}},
      {"", "1111", 4, {{1, false}, {2, false}, {3, false}, {4, false}}},
      {"x0-9", "1111", 4, {{1, false}, {2, false}, {3, false}, {4, false}}},
      {"2", "2222", 4, {{2, false}, {1, false}, {3, false}, {4, false}}},
      {"654321",
       "101010",
       6,
       {{6, false}, {5, true}, {4, false}, {3, true}, {2, false}, {1, true}}},
      {"7123456",
       "000001",
       6,
       {{1, false}, {2, false}, {3, false}, {4, false}, {5, false}, {6, true}}},
      {"56", "000000", 4, {{1, false}, {2, false}, {3, false}, {4, false}}},
  };
  for (const DecodeCase& c : cases) {
    EXPECT_EQ(DecodeOptionRows(c.order, c.on_off, c.count), c.rows)
        << "order " << c.order << " on/off " << c.on_off;
  }
}

TEST(OptionTexts, OrderByListAndOnOffByCode) {
  const Rows rows = {{2, false}, {1, true}, {3, false}, {4, true}};
  EXPECT_EQ(OptionOrderText(rows), "2134");
  EXPECT_EQ(OptionOnOffText(rows, 4), "1001");
}

TEST(OptionTexts, DefaultsAndInitialRows) {
  // The initial rows have another order than the default text, "1324" against "1234", so one
  // cannot replace the other.
  EXPECT_EQ(OptionOrderText(InitialOptionRows(OptionList::kMaterialName)), "1324");
  EXPECT_EQ(OptionOrderText(InitialOptionRows(OptionList::kFrontFace)), "124356");
  EXPECT_EQ(OptionOnOffText(InitialOptionRows(OptionList::kFrontFace), 6), "000000");
  EXPECT_EQ(DefaultOptionOrderText(OptionList::kMaterialName), "1234");
  EXPECT_EQ(DefaultOptionOnOffText(OptionList::kMaterialName), "0000");
  EXPECT_EQ(DefaultOptionOrderText(OptionList::kFrontFace), "123456");
  EXPECT_EQ(DefaultOptionOnOffText(OptionList::kFrontFace), "000000");
  EXPECT_EQ(OptionCount(OptionList::kMaterialName), 4);
  EXPECT_EQ(OptionCount(OptionList::kFrontFace), 6);
}

TEST(OptionTexts, StringIdsByCode) {
  const int material[] = {107, 109, 108, 154};
  for (int code = 1; code <= 4; ++code) {
    EXPECT_EQ(OptionStringId(OptionList::kMaterialName, code), material[code - 1]);
  }
  const int front_face[] = {110, 111, 113, 112, 153, 210};
  for (int code = 1; code <= 6; ++code) {
    EXPECT_EQ(OptionStringId(OptionList::kFrontFace, code), front_face[code - 1]);
  }
  EXPECT_EQ(OptionStringId(OptionList::kMaterialName, 5), 0);
}

TEST(OptionTexts, EveryStoredFormSurvivesARoundTrip) {
  // Each order names all four codes; a shorter one would come back longer, as decoding appends
  // what is missing.
  const std::string orders[] = {"1234", "4321", "2134", "3142"};
  for (const std::string& order : orders) {
    for (int bits = 0; bits < 16; ++bits) {
      std::string on_off;
      for (int i = 0; i < 4; ++i) {
        // Bit i becomes the state of code i + 1, so bits = 5 gives "1010".
        on_off.push_back((bits >> i) & 1 ? '1' : '0');
      }
      const Rows rows = DecodeOptionRows(order, on_off, 4);
      EXPECT_EQ(OptionOrderText(rows), order);
      EXPECT_EQ(OptionOnOffText(rows, 4), on_off);
    }
  }
}

TEST(OptionTexts, RowsWithoutAValidCodeCountAsCodeOne) {
  // In the order text 0 and 12 each become a 1. In the on/off text rows with such codes switch
  // nothing on, so the place of code 1 stays 0.
  EXPECT_EQ(OptionOrderText({{0, false}, {12, false}, {2, false}}), "112");
  EXPECT_EQ(OptionOnOffText({{0, true}, {9, true}, {2, true}}, 4), "0100");
}

}  // namespace
