// Reading a "Parameter.ini" into the window's controls.

#include <gtest/gtest.h>

#include <string>

#include "tests/unfold/engine/engine_fixture.h"
#include "unfold/engine/marlevo_control_ids.h"

namespace {

namespace ids = marlevo_ids;

using LoadParametersTest = EngineFixture;

// Ties a key of the section "Setting" to the check box it controls.
struct SwitchKey {
  const char* key;
  int id;
};

// The keys are matched as spelled here, including "ExcuteBatchUnfold", so correcting a spelling
// would cut the box off from saved files.
const SwitchKey kSwitches[] = {
    {"IGES", ids::kIges},
    {"STEP", ids::kStep},
    {"ACIS", ids::kAcis},
    {"Parasolid", ids::kParasolid},
    {"SolidWorksPart", ids::kSolidWorksPart},
    {"Configuration", ids::kConfiguration},
    {"SolidWorksAssem", ids::kSolidWorksAssem},
    {"UserDefine", ids::kUserDefine},
    {"SubFolder", ids::kSubFolder},
    {"SaveFolder", ids::kSaveFolder},
    {"FilenameAsPartName", ids::kFilenameAsPartName},
    {"SetMaterial", ids::kSetMaterial},
    {"OnceStop", ids::kOnceStop},
    {"GetThickness", ids::kGetThickness},
    {"DeleteOriginalFiles", ids::kDeleteOriginalFiles},
    {"ErrImportRemain", ids::kErrImportRemain},
    {"ExcuteBatchUnfold", ids::kExcuteBatchUnfold},
    {"IsAddNameBySuccess", ids::kIsAddNameBySuccess},
    {"NotOverwriteLog", ids::kNotOverwriteLog},
    {"UnfoldByXYCoord", ids::kUnfoldByXYCoord},
    {"ProcessBackground", ids::kProcessBackground},
};

TEST_F(LoadParametersTest, EachSwitchKeyReachesItsOwnCheckBox) {
  for (const SwitchKey& item : kSwitches) {
    // A fresh window per key starts with all boxes unchecked. With a shared one, a box checked by
    // an earlier key would stay checked, because an absent key changes nothing.
    FakeMarlevoWindow window;
    CMarlevoOpe engine({profile_, file_system_, ambrel_, collator_}, &window);
    const std::string path = WriteParameters("job", std::string("[Setting]\n") + item.key + "=1\n");
    ASSERT_TRUE(engine.LoadParameters(path));
    for (const SwitchKey& other : kSwitches) {
      // Checking all boxes for every key also catches two keys that have been swapped or that
      // share a box.
      EXPECT_EQ(window.IsChecked(other.id), other.id == item.id)
          << "key " << item.key << ", box " << other.key;
    }
  }
}

struct SwitchCase {
  const char* value;  // null: no key
  bool before;
  bool after;
};

// Spaces and quotes around the value are removed first, so " 1 " and "\"0\"" count. Any other
// value, an empty one or a missing key leaves the box as it was, which is why most of them are
// tried from a checked box, and several from an unchecked one too.
TEST_F(LoadParametersTest, OnlyZeroAndOneChangeASwitch) {
  const SwitchCase cases[] = {
      {"1", false, true},   {"0", true, false},     {"2", true, true},     {"2", false, false},
      {"yes", true, true},  {"yes", false, false},  {"", true, true},      {"", false, false},
      {" 1 ", false, true}, {"\"0\"", true, false}, {nullptr, true, true}, {"-1", true, true},
  };
  for (const SwitchCase& c : cases) {
    const std::string text =
        c.value == nullptr ? "[Setting]\n" : std::string("[Setting]\nIGES=") + c.value + "\n";
    const std::string path = WriteParameters("job", text);
    window_.SetChecked(ids::kIges, c.before);
    ASSERT_TRUE(engine_.LoadParameters(path));
    EXPECT_EQ(window_.IsChecked(ids::kIges), c.after)
        << "value [" << (c.value ? c.value : "absent") << "] before " << c.before;
  }
}

// A case sets one field to a starting text, loads the lines and compares that same field.
struct TextCase {
  std::string lines;  // of section "Setting"
  int id;
  std::string before;
  std::string after;
};

// The starting text "a" is not a number, so finding it afterwards proves that the field was left
// alone. An invalid or empty fixed name is replaced by "SPC", while a missing key keeps the old
// text. A fillet size keeps its unit, as in "2.50mm", but a direction is rewritten from its
// number, so "2.5x" becomes "2.5". A direction equal to the fillet size in the same file is
// ignored: 2 and 2.0 are equal, as are 0.5 and 0.500000001, but 2 and 2.5 are not.
TEST_F(LoadParametersTest, TextFieldsTakeValidValuesAndKeepTheRest) {
  const TextCase cases[] = {
      {"UserDefineExt=stp;x", ids::kUserDefineExt, "a", "stp;x"},
      {"UserDefineExt=", ids::kUserDefineExt, "a", ""},
      {"UserDefineExt=err", ids::kUserDefineExt, "a", "a"},
      {"", ids::kUserDefineExt, "a", "a"},
      {"PropetyName=Grade", ids::kPropertyName, "a", "Grade"},
      {"PropetyName=", ids::kPropertyName, "a", "Material Name"},
      {"FixName=SPC-2.5", ids::kFixedName, "a", "SPC-2.5"},
      {"FixName=spc", ids::kFixedName, "a", "SPC"},
      {"FixName=", ids::kFixedName, "a", "SPC"},
      {"FixName=S P", ids::kFixedName, "a", "SPC"},
      {"", ids::kFixedName, "a", "a"},
      {"FilletSize=10", ids::kFilletSize, "a", "10"},
      {"FilletSize=5.500", ids::kFilletSize, "a", "5.5"},
      {"FilletSize=5.0", ids::kFilletSize, "a", "5"},
      {"FilletSize=2.50mm", ids::kFilletSize, "a", "2.50mm"},
      {"FilletSize=0", ids::kFilletSize, "a", "a"},
      {"FilletSize=abc", ids::kFilletSize, "a", "a"},
      {"FilletSize=-3", ids::kFilletSize, "a", "a"},
      {"DevelopDirection=0.234000", ids::kDirection, "a", "0.234"},
      {"DevelopDirection=2.5x", ids::kDirection, "a", "2.5"},
      {"DevelopDirection=0", ids::kDirection, "a", "a"},
      {"FilletSize=2\nDevelopDirection=2.0", ids::kDirection, "a", "a"},
      {"FilletSize=2\nDevelopDirection=2.5", ids::kDirection, "a", "2.5"},
      {"FilletSize=abc\nDevelopDirection=0.5", ids::kDirection, "a", "0.5"},
      // The ignored fillet size still counts for the comparison.
      {"FilletSize=-0.5\nDevelopDirection=-0.5", ids::kDirection, "a", "a"},
      {"FilletSize=0.5\nDevelopDirection=0.500000001", ids::kDirection, "a", "a"},
      {"DepthOfRightAngledTriangle=1.25000", ids::kTriangleDepth, "a", "1.25"},
      {"DepthOfRightAngledTriangle=0.000000001", ids::kTriangleDepth, "a", "a"},
      {"AddNameBySuccess=_ok", ids::kAddNameBySuccess, "a", "_ok"},
      {"AddNameBySuccess=", ids::kAddNameBySuccess, "a", ""},
      {"AddNameBySuccess=x@y", ids::kAddNameBySuccess, "a", "a"},
      {"AddNameBySuccess=a/b", ids::kAddNameBySuccess, "a", "a"},
      {"Time=30", ids::kTime, "a", "30"},
      {"Time=12abc", ids::kTime, "a", "12"},
      {"Time=0", ids::kTime, "a", "a"},
      {"Time=-5", ids::kTime, "a", "a"},
      {"Time=", ids::kTime, "a", "a"},
  };
  for (const TextCase& c : cases) {
    const std::string path = WriteParameters("job", "[Setting]\n" + c.lines + "\n");
    // The window is shared by the cases, so the field must be reset before each load.
    window_.SetText(c.id, c.before);
    ASSERT_TRUE(engine_.LoadParameters(path));
    EXPECT_EQ(window_.Text(c.id), c.after) << "lines: " << c.lines;
  }
}

// The minutes are set together with the text, and a rejected time leaves the earlier 45 in place.
TEST_F(LoadParametersTest, TimeAlsoSetsTheRepeatMinutes) {
  ASSERT_TRUE(engine_.LoadParameters(WriteParameters("job", "[Setting]\nTime=45\n")));
  EXPECT_EQ(window_.repeat_minutes, 45);
  ASSERT_TRUE(engine_.LoadParameters(WriteParameters("job", "[Setting]\nTime=-5\n")));
  EXPECT_EQ(window_.repeat_minutes, 45);
}

// The 300 characters are cut without an error, and the load still succeeds.
TEST_F(LoadParametersTest, TextsArriveCutTo259Characters) {
  const std::string long_text(300, 'x');
  ASSERT_TRUE(engine_.LoadParameters(
      WriteParameters("job", "[Setting]\nUserDefineExt=" + long_text + "\n")));
  EXPECT_EQ(window_.Text(ids::kUserDefineExt), std::string(259, 'x'));
}

TEST_F(LoadParametersTest, SaveFolderNameIsKeptOnlyWhenItExists) {
  const std::string existing = temp_.MakeFolder("out");
  ASSERT_TRUE(engine_.LoadParameters(
      WriteParameters("job", "[Setting]\nSaveFolderName=" + existing + "\n")));
  EXPECT_EQ(window_.Text(ids::kSaveFolderName), existing);

  // A folder that does not exist empties the field, whereas a missing key, tried next, keeps its
  // text.
  ASSERT_TRUE(engine_.LoadParameters(
      WriteParameters("job", "[Setting]\nSaveFolderName=" + temp_.PathOf("gone") + "\n")));
  EXPECT_EQ(window_.Text(ids::kSaveFolderName), "");

  window_.SetText(ids::kSaveFolderName, "kept");
  ASSERT_TRUE(engine_.LoadParameters(WriteParameters("job", "[Setting]\n")));
  EXPECT_EQ(window_.Text(ids::kSaveFolderName), "kept");
}

// The presence of the key is what counts, not its value: the folder that holds the file becomes
// the target, so a settings file can be moved along with its folder.
TEST_F(LoadParametersTest, TargetPathMakesTheFileFolderTheTargetWhateverItSays) {
  const std::string path =
      WriteParameters("job", "[Path]\nTargetPath=C:\\somewhere\\else\n[Setting]\n");
  ASSERT_TRUE(engine_.LoadParameters(path));
  ASSERT_FALSE(window_.history.empty());
  EXPECT_EQ(window_.history.front(), temp_.PathOf("job"));

  // A new window is needed here, as the first one already has a folder in its history.
  FakeMarlevoWindow other;
  CMarlevoOpe engine({profile_, file_system_, ambrel_, collator_}, &other);
  ASSERT_TRUE(engine.LoadParameters(WriteParameters("plain", "[Setting]\nIGES=1\n")));
  EXPECT_TRUE(other.history.empty());
}

struct ListCase {
  std::string lines;
  std::vector<OptionRowState> material;
};

// The order gives the rows and the flags are looked up by code, not by position: with order 3412
// and flags 0010, row 3 takes the third flag and is on. Repeated codes and codes outside 1 to 4
// are dropped, so 1135 gives 1 and 3. Codes missing from the order follow in ascending order,
// switched off even if their flag is 1, as 3 and 4 are for order 12 with flags 1111. Without an
// order, 1234 is used.
TEST_F(LoadParametersTest, MaterialListIsRebuiltFromItsCodes) {
  const ListCase cases[] = {
      {"MNOptOrder=4411\nMNOptOnOff=0001", {{4, true}, {1, false}, {2, false}, {3, false}}},
      {"MNOptOrder=12\nMNOptOnOff=1111", {{1, true}, {2, true}, {3, false}, {4, false}}},
      {"MNOptOrder=1234\nMNOptOnOff=1", {{1, true}, {2, false}, {3, false}, {4, false}}},
      {"MNOptOrder=3412\nMNOptOnOff=0010", {{3, true}, {4, false}, {1, false}, {2, false}}},
      {"MNOptOrder=1135\nMNOptOnOff=0000", {{1, false}, {3, false}, {2, false}, {4, false}}},
      {"MNOptOnOff=1100", {{1, true}, {2, true}, {3, false}, {4, false}}},
      {"", {{1, false}, {2, false}, {3, false}, {4, false}}},
  };
  for (const ListCase& c : cases) {
    // Starting reversed with every row on makes sure that no expected list can be a leftover.
    window_.material = {{4, true}, {3, true}, {2, true}, {1, true}};
    ASSERT_TRUE(engine_.LoadParameters(WriteParameters("job", "[Setting]\n" + c.lines + "\n")));
    EXPECT_EQ(window_.material, c.material) << c.lines;
  }
}

// The flags come from "FFOptOnOf". The similar "FFOptOnOff" with all flags on must be ignored, or
// rows 2 to 5 would be on.
TEST_F(LoadParametersTest, FrontFaceListUsesItsOwnKeys) {
  ASSERT_TRUE(
      engine_.LoadParameters(WriteParameters("job",
                                             "[Setting]\nFFOptOrder=654321\nFFOptOnOf=100001\n"
                                             "FFOptOnOff=111111\n")));
  const std::vector<OptionRowState> expected = {{6, true},  {5, false}, {4, false},
                                                {3, false}, {2, false}, {1, true}};
  EXPECT_EQ(window_.front_face, expected);
}

// The value is stored as an unsigned 32-bit number, so -1 wraps to 0xFFFFFFFF. A missing key keeps
// the colour from the load before.
TEST_F(LoadParametersTest, FaceColourTakesAnyPresentValue) {
  ASSERT_TRUE(engine_.LoadParameters(WriteParameters("job", "[Setting]\nFrontFaceColor=65280\n")));
  EXPECT_EQ(window_.colour, 65280u);
  ASSERT_TRUE(engine_.LoadParameters(WriteParameters("job", "[Setting]\nFrontFaceColor=-1\n")));
  EXPECT_EQ(window_.colour, 0xFFFFFFFFu);
  ASSERT_TRUE(engine_.LoadParameters(WriteParameters("job", "[Setting]\n")));
  EXPECT_EQ(window_.colour, 0xFFFFFFFFu);
}

struct TargetCase {
  std::string lines;
  TargetMode mode;
  std::string value;
};

// An unknown, unreadable or missing mode falls back to kAll, and a missing value empties the text.
// With mode 0 the text "A" is still loaded, but its field is disabled.
TEST_F(LoadParametersTest, TargetSectionFallsBackToAllAndEmpty) {
  const TargetCase cases[] = {
      {"TargetProcessContents=1\nTargetValue=old;tmp", TargetMode::kExclude, "old;tmp"},
      {"TargetProcessContents=2\nTargetValue=A", TargetMode::kInclude, "A"},
      {"TargetProcessContents=0\nTargetValue=A", TargetMode::kAll, "A"},
      {"TargetProcessContents=7", TargetMode::kAll, ""},
      {"TargetProcessContents=x", TargetMode::kAll, ""},
      {"", TargetMode::kAll, ""},
  };
  for (const TargetCase& c : cases) {
    // The mode and text are set to something other than the fallback, so a load that changed
    // nothing would be noticed.
    window_.mode = TargetMode::kInclude;
    window_.SetText(ids::kTargetValue, "before");
    ASSERT_TRUE(engine_.LoadParameters(WriteParameters("job", "[Target]\n" + c.lines + "\n")));
    EXPECT_EQ(window_.mode, c.mode) << c.lines;
    EXPECT_EQ(window_.Text(ids::kTargetValue), c.value) << c.lines;
    EXPECT_EQ(window_.enabled[ids::kTargetValue], c.mode != TargetMode::kAll) << c.lines;
  }
}

TEST_F(LoadParametersTest, FileWithoutSectionsChangesOnlyWhatAlwaysResets) {
  window_.SetChecked(ids::kIges, true);
  window_.SetText(ids::kFixedName, "ABC");
  window_.material = {{4, true}, {3, true}, {2, true}, {1, true}};
  window_.mode = TargetMode::kExclude;
  // Keys that stand before any section header belong to no section, so none of these three is
  // read.
  const std::string path = WriteParameters("job", "IGES=0\nFixName=XYZ\nMNOptOrder=4321\n");
  ASSERT_TRUE(engine_.LoadParameters(path));
  EXPECT_TRUE(window_.IsChecked(ids::kIges));
  EXPECT_EQ(window_.Text(ids::kFixedName), "ABC");
  const std::vector<OptionRowState> rebuilt = {{1, false}, {2, false}, {3, false}, {4, false}};
  // The option list, the target mode and the engine's options are reset by each load, even when
  // the file says nothing about them. Check boxes and texts are not.
  EXPECT_EQ(window_.material, rebuilt);
  EXPECT_EQ(window_.mode, TargetMode::kAll);
  EXPECT_EQ(engine_.Options(), EngineOptions{.chk_size_iges = false});
}

TEST_F(LoadParametersTest, DamagedFilesLoadWhatCanBeRead) {
  // The header without its closing bracket opens no section, so the IGES line after it is lost.
  // Within the real section, the line without a key and the line without an equals sign are
  // skipped, and reading goes on to ACIS.
  std::string damaged =
      "\x80\x81garbage\n[Setting\nIGES=1\n[Setting]\n=5\nSTEP\n\x01\x02=\x03\nACIS=1\n";
  // The length of 17 is given because the text holds a null character, at which the string would
  // otherwise end. The value stops there, so Parasolid reads as 1 and the rest of its line is
  // dropped.
  damaged += std::string("Parasolid=1\0junk\n", 17);
  // Only the first block of a section counts.
  damaged += "[Setting]\nACIS=0\nSTEP=1\n";
  ASSERT_TRUE(engine_.LoadParameters(WriteParameters("job", damaged)));
  EXPECT_FALSE(window_.IsChecked(ids::kIges));
  EXPECT_TRUE(window_.IsChecked(ids::kAcis));
  // STEP stays off for two reasons: its first line has no value, and STEP=1 stands in the second
  // block.
  EXPECT_FALSE(window_.IsChecked(ids::kStep));
  EXPECT_TRUE(window_.IsChecked(ids::kParasolid));
  EXPECT_EQ(window_.Text(ids::kTime), "15");

  // An empty file is a valid one, so loading succeeds and the ACIS box keeps its state.
  ASSERT_TRUE(engine_.LoadParameters(WriteParameters("empty", "")));
  EXPECT_TRUE(window_.IsChecked(ids::kAcis));
}

// Even the option that has no control in the window is not read, so the check for a window comes
// before any change to the engine. Saving fails in the same way.
TEST_F(LoadParametersTest, WithoutAWindowNothingIsLoaded) {
  CMarlevoOpe engine({profile_, file_system_, ambrel_, collator_}, nullptr);
  EXPECT_FALSE(engine.LoadParameters(WriteParameters("job", "[Options]\nNoHTMLDisplay=1\n")));
  EXPECT_FALSE(engine.Options().no_html_display);
  EXPECT_FALSE(engine.SaveParameters(temp_.PathOf("job/Parameter.ini")));
}

}  // namespace
