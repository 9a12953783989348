// Up and Down of the two option lists and the rules between rows and parameter controls.

#include <gtest/gtest.h>

#include <string>

#include "tests/unfold/window/window_fixture.h"
#include "unfold/engine/marlevo_control_ids.h"

namespace {

namespace ids = marlevo_ids;

// Works on a fresh window per test and reads its two option lists through short helpers. A row
// joins a code with an on or off state, and the order of the rows is a setting in itself. Rules
// belong to codes, so tests about rules look their row up with RowOf(), while tests about moving
// use plain row numbers.
class OptionRulesTest : public WindowFixture {
 protected:
  void SetUp() override { window_ = NewWindow(); }

  // Joins the codes from the top row down, so "2134" means that code 2 is in the first row.
  std::string MaterialOrder() {
    return OptionOrderText(window_->OptionRows(OptionList::kMaterialName));
  }
  // The digits are ordered by code and not by row: with rows "2134" and only code 1 on, the text
  // is still "1000". The 4 is the number of codes in the material list.
  std::string MaterialOnOff() {
    return OptionOnOffText(window_->OptionRows(OptionList::kMaterialName), 4);
  }
  // Gives -1 when no row has the code.
  int RowOf(OptionList list, int code) {
    const std::vector<OptionRowState> rows = window_->OptionRows(list);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (rows[i].code == code) {
        return static_cast<int>(i);
      }
    }
    return -1;
  }
  framework::ListView& Material() { return window_->OptionListView(OptionList::kMaterialName); }
  framework::ListView& FrontFace() { return window_->OptionListView(OptionList::kFrontFace); }

  std::unique_ptr<CMarlevoDlg> window_;
};

// Code 1 starts in row 0 and is on. Down swaps it with code 2, which gives "2134", and its digit
// stays first because digits follow the code. Selection and row focus move along to row 1, and the
// keyboard focus goes back to the list, so the button can be clicked repeatedly on the same row.
TEST_F(OptionRulesTest, DownMovesTheRowAndItsOnOffDigitStaysWithItsCode) {
  window_->SetOptionRows(OptionList::kMaterialName, DecodeOptionRows("1234", "1000", 4));
  ASSERT_TRUE(window_->SelectRows(ids::kMaterialList, {0}));
  ASSERT_TRUE(window_->Click(ids::kMaterialDown));
  EXPECT_EQ(MaterialOrder(), "2134");
  EXPECT_EQ(MaterialOnOff(), "1000");
  EXPECT_TRUE(Material().IsSelected(1));
  EXPECT_TRUE(Material().IsFocusedRow(1));
  EXPECT_EQ(window_->FocusedId(), ids::kMaterialList);

  // The row is still selected at position 1, so Up needs no new selection. Its check mark comes
  // back to row 0 with it.
  ASSERT_TRUE(window_->Click(ids::kMaterialUp));
  EXPECT_EQ(MaterialOrder(), "1234");
  EXPECT_TRUE(Material().IsChecked(0));
}

TEST_F(OptionRulesTest, RowsAtTheEndsDoNotMove) {
  const std::string start = OptionOrderText(window_->OptionRows(OptionList::kFrontFace));
  // The front face list has six rows, so 5 is the last one. A move past the end changes neither
  // the order nor the selection.
  ASSERT_TRUE(window_->SelectRows(ids::kFrontFaceList, {5}));
  ASSERT_TRUE(window_->Click(ids::kFrontFaceDown));
  EXPECT_EQ(OptionOrderText(window_->OptionRows(OptionList::kFrontFace)), start);
  EXPECT_TRUE(FrontFace().IsSelected(5));

  ASSERT_TRUE(window_->SelectRows(ids::kFrontFaceList, {0}));
  ASSERT_TRUE(window_->Click(ids::kFrontFaceUp));
  EXPECT_EQ(OptionOrderText(window_->OptionRows(OptionList::kFrontFace)), start);
  EXPECT_TRUE(FrontFace().IsSelected(0));
}

TEST_F(OptionRulesTest, WithoutASelectionRowZeroIsMoved) {
  ASSERT_EQ(Material().NextSelected(-1), -1);
  // With nothing selected the button acts on row 0. Up cannot lift that row any further, but it
  // ends up selected.
  ASSERT_TRUE(window_->Click(ids::kMaterialUp));
  EXPECT_EQ(MaterialOrder(), "1324");
  EXPECT_TRUE(Material().IsSelected(0));

  // Loads a known order, so that Down on row 0 must give "2134".
  window_->SetOptionRows(OptionList::kMaterialName, DecodeOptionRows("1234", "0000", 4));
  ASSERT_TRUE(window_->Click(ids::kMaterialDown));
  EXPECT_EQ(MaterialOrder(), "2134");
}

TEST_F(OptionRulesTest, PropertySourceWithoutANameCannotGoOff) {
  // Code 3 is the row that takes the material from a property, and it controls the property name
  // field.
  const int row = RowOf(OptionList::kMaterialName, 3);
  ASSERT_TRUE(window_->SetRowCheck(ids::kMaterialList, row, true));
  EXPECT_TRUE(window_->IsItemEnabled(ids::kPropertyName));
  ASSERT_TRUE(window_->TypeText(ids::kPropertyName, ""));
  // With an empty name the row is switched back on, and the field stays enabled so that a name can
  // still be typed.
  ASSERT_TRUE(window_->SetRowCheck(ids::kMaterialList, row, false));
  EXPECT_TRUE(Material().IsChecked(row));
  EXPECT_TRUE(window_->IsItemEnabled(ids::kPropertyName));

  ASSERT_TRUE(window_->TypeText(ids::kPropertyName, "Grade"));
  ASSERT_TRUE(window_->SetRowCheck(ids::kMaterialList, row, false));
  EXPECT_FALSE(Material().IsChecked(row));
  EXPECT_FALSE(window_->IsItemEnabled(ids::kPropertyName));
  EXPECT_FALSE(window_->IsItemEnabled(ids::kPropertyNameLabel));
}

TEST_F(OptionRulesTest, FileNameSourceSwitchesTheMaterialTableButton) {
  // Code 1 is the file name row. Unlike the property row, it can go off without any condition, and
  // the table button follows it both ways.
  const int row = RowOf(OptionList::kMaterialName, 1);
  ASSERT_TRUE(window_->SetRowCheck(ids::kMaterialList, row, true));
  EXPECT_TRUE(window_->IsItemEnabled(ids::kMaterialTable));
  ASSERT_TRUE(window_->SetRowCheck(ids::kMaterialList, row, false));
  EXPECT_FALSE(window_->IsItemEnabled(ids::kMaterialTable));
}

// One pair of field texts, and whether the fillet row may be switched off while they are in place.
struct FilletCase {
  std::string size;
  std::string direction;
  bool can_go_off;
};

TEST_F(OptionRulesTest, FilletFaceGoesOffOnlyWithTwoUsableDifferentSizes) {
  // The two sizes are compared as texts, so "1" and "1.0" count as different and "2" and "2" do
  // not. Zero, letters and the exponent form "1e5" are not usable sizes.
  const FilletCase cases[] = {
      {"0.123", "0.234", true}, {"1", "1.0", true},  {"2", "2", false},
      {"0", "0.5", false},      {"abc", "1", false}, {"1", "1e5", false},
  };
  const int row = RowOf(OptionList::kFrontFace, 2);
  for (const FilletCase& c : cases) {
    // An accepted case leaves the row off and its fields disabled, so each pass switches the row
    // on again before typing.
    ASSERT_TRUE(window_->SetRowCheck(ids::kFrontFaceList, row, true));
    ASSERT_TRUE(window_->TypeText(ids::kFilletSize, c.size));
    ASSERT_TRUE(window_->TypeText(ids::kDirection, c.direction));
    ASSERT_TRUE(window_->SetRowCheck(ids::kFrontFaceList, row, false));
    // A refused switch-off leaves the row checked and its controls enabled, an accepted one clears
    // both. That is why all three checks expect the opposite of can_go_off.
    EXPECT_EQ(FrontFace().IsChecked(row), !c.can_go_off) << c.size << " / " << c.direction;
    EXPECT_EQ(window_->IsItemEnabled(ids::kFilletSize), !c.can_go_off) << c.size;
    EXPECT_EQ(window_->IsItemEnabled(ids::kDirectionLabel), !c.can_go_off) << c.size;
  }
}

TEST_F(OptionRulesTest, TriangleGoesOffOnlyWithAUsableDepth) {
  // Code 4 is the triangle row. A depth of 0 keeps it on with its field enabled, and 0.5 lets it
  // go off.
  const int row = RowOf(OptionList::kFrontFace, 4);
  ASSERT_TRUE(window_->SetRowCheck(ids::kFrontFaceList, row, true));
  ASSERT_TRUE(window_->TypeText(ids::kTriangleDepth, "0"));
  ASSERT_TRUE(window_->SetRowCheck(ids::kFrontFaceList, row, false));
  EXPECT_TRUE(FrontFace().IsChecked(row));
  EXPECT_TRUE(window_->IsItemEnabled(ids::kTriangleDepth));
  ASSERT_TRUE(window_->TypeText(ids::kTriangleDepth, "0.5"));
  ASSERT_TRUE(window_->SetRowCheck(ids::kFrontFaceList, row, false));
  EXPECT_FALSE(FrontFace().IsChecked(row));
  EXPECT_FALSE(window_->IsItemEnabled(ids::kTriangleDepthLabel));
}

TEST_F(OptionRulesTest, FaceColourAndXYRowsSwitchTheirControls) {
  // Code 1 controls the three colour controls and code 6 the XY box. Neither has a text to check,
  // so the XY row goes off at once.
  const int colour = RowOf(OptionList::kFrontFace, 1);
  const int xy = RowOf(OptionList::kFrontFace, 6);
  EXPECT_FALSE(window_->IsItemEnabled(ids::kFaceColorSet));
  ASSERT_TRUE(window_->SetRowCheck(ids::kFrontFaceList, colour, true));
  EXPECT_TRUE(window_->IsItemEnabled(ids::kFaceColorSet));
  EXPECT_TRUE(window_->IsItemEnabled(ids::kFaceColorLabel));
  EXPECT_TRUE(window_->IsItemEnabled(ids::kFaceColorSwatch));
  ASSERT_TRUE(window_->SetRowCheck(ids::kFrontFaceList, xy, true));
  EXPECT_TRUE(window_->IsItemEnabled(ids::kUnfoldByXYCoord));
  ASSERT_TRUE(window_->SetRowCheck(ids::kFrontFaceList, xy, false));
  EXPECT_FALSE(window_->IsItemEnabled(ids::kUnfoldByXYCoord));
}

TEST_F(OptionRulesTest, SwitchedOffGroupsDisableEverythingAndComeBackByTheirRows) {
  // Only code 3 is on in the material list and only code 1 in the front face list. The rows keep
  // these states while their groups are off.
  window_->SetOptionRows(OptionList::kMaterialName, DecodeOptionRows("1234", "0010", 4));
  window_->SetOptionRows(OptionList::kFrontFace, DecodeOptionRows("123456", "100000", 6));
  window_->EnableMaterialGroup(false);
  window_->EnableFrontFaceGroup(false);
  for (const int id :
       {ids::kMaterialGroup, ids::kMaterialList, ids::kMaterialUp, ids::kMaterialTable,
        ids::kPropertyName, ids::kFixedName, ids::kFrontFaceList, ids::kFrontFaceDown,
        ids::kGetThickness, ids::kUnfoldByXYCoord, ids::kFaceColorSet, ids::kFilletSize,
        ids::kTriangleDepth}) {
    EXPECT_FALSE(window_->IsItemEnabled(id)) << id;
  }
  // A load while the groups are off leaves their controls off.
  window_->SetOptionRows(OptionList::kMaterialName, DecodeOptionRows("1234", "1111", 4));
  EXPECT_FALSE(window_->IsItemEnabled(ids::kMaterialTable));

  // Enabling a group applies the rules of its present rows. The material rows were loaded as
  // "1111" in the meantime, so the table button and the property name come back. In the front face
  // list only the colour row is on, so the fillet size and the XY box stay disabled, while the
  // thickness box returns with the group.
  window_->EnableMaterialGroup(true);
  window_->EnableFrontFaceGroup(true);
  EXPECT_TRUE(window_->IsItemEnabled(ids::kMaterialList));
  EXPECT_TRUE(window_->IsItemEnabled(ids::kMaterialTable));
  EXPECT_TRUE(window_->IsItemEnabled(ids::kPropertyName));
  EXPECT_TRUE(window_->IsItemEnabled(ids::kFaceColorSet));
  EXPECT_FALSE(window_->IsItemEnabled(ids::kFilletSize));
  EXPECT_FALSE(window_->IsItemEnabled(ids::kUnfoldByXYCoord));
  EXPECT_TRUE(window_->IsItemEnabled(ids::kGetThickness));
}

}  // namespace
