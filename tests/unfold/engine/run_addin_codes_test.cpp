#include <gtest/gtest.h>

#include "unfold/engine/addin_codes.h"
#include "unfold/engine/option_lists.h"

TEST(RunAddInCodes, EachEntryHasTheAddInsOwnCode) {
  struct Case {
    OptionList list;
    int file_code;
    std::int16_t add_in_code;
  };
  const Case cases[] = {
      {OptionList::kMaterialName, 1, 0},  // "Get from File Name"
      {OptionList::kMaterialName, 3, 1},  // "Get from Property"
      {OptionList::kMaterialName, 2, 2},  // "Fix Material Name"
      {OptionList::kMaterialName, 4, 3},  // "Get from Thickness"
      {OptionList::kMaterialName, 0, -1}, {OptionList::kMaterialName, 5, -1},
      {OptionList::kFrontFace, 1, 0},  // "Face Color"
      {OptionList::kFrontFace, 2, 1},  // "Fillet Face"
      {OptionList::kFrontFace, 4, 2},  // "Right Triangle"
      {OptionList::kFrontFace, 3, 3},  // "Max Area Face"
      {OptionList::kFrontFace, 5, 4},  // "Stop for Select"
      {OptionList::kFrontFace, 6, 5},  // "XY coordinate"
      {OptionList::kFrontFace, 7, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AddInOptionCode(c.list, c.file_code), c.add_in_code)
        << static_cast<int>(c.list) << " " << c.file_code;
  }
}

TEST(RunAddInCodes, CheckedRowsGoInTheOrderShown) {
  EXPECT_EQ(AddInCodesOfCheckedRows(OptionList::kFrontFace,
                                    {{6, true}, {1, false}, {3, true}, {4, true}, {2, false}}),
            cad::CodeArray({5, 3, 2}));
  EXPECT_EQ(AddInCodesOfCheckedRows(OptionList::kMaterialName,
                                    InitialOptionRows(OptionList::kMaterialName)),
            cad::CodeArray());
  // A row of a code the list does not have is left out.
  EXPECT_EQ(AddInCodesOfCheckedRows(OptionList::kMaterialName, {{9, true}, {2, true}}),
            cad::CodeArray({2}));
}
