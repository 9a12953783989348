// Writing the window's controls into a "Parameter.ini", and the round trips through the file.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/native_path.h"
#include "tests/unfold/engine/engine_fixture.h"
#include "unfold/engine/marlevo_control_ids.h"

namespace {

namespace ids = marlevo_ids;

using SaveParametersTest = EngineFixture;

TEST_F(SaveParametersTest, DefaultsGiveEveryKeyInItsOrder) {
  const std::string folder = temp_.MakeFolder("job");
  const std::string path = folder + test_support::NativePath("/Parameter.ini");
  ASSERT_TRUE(engine_.SaveParameters(path));
  const std::string expected = ReadFileWithFolder(
      std::string(TF_TEST_DATA_DIR) + test_support::NativePath("/unfold/saved_defaults.ini"),
      folder);
  EXPECT_EQ(ReadFileWithoutCarriageReturns(path), expected);
}

TEST_F(SaveParametersTest, ValuesAreWrittenAsTheWindowHoldsThem) {
  window_.SetChecked(ids::kStep, true);
  window_.SetChecked(ids::kProcessBackground, true);
  // "1.50" and "007" would come back as "1.5" and "7" if the save converted them to numbers on the
  // way.
  window_.SetText(ids::kFilletSize, "1.50");
  window_.SetText(ids::kTime, "007");
  window_.SetText(ids::kAddNameBySuccess, "_ok");
  // The largest 32-bit value has to be written unsigned, as 4294967295; a signed write would give
  // -1.
  window_.colour = 0xFFFFFFFFu;
  window_.mode = TargetMode::kInclude;
  window_.SetText(ids::kTargetValue, "a;b");
  // Each pair is a row's code and its check, in display order. The order string lists the codes as
  // displayed, 2134, but the on/off string is indexed by code: 1 on, 2 off, 3 off, 4 on gives
  // 1001. Reading the checks by position would give 0101.
  window_.material = {{2, false}, {1, true}, {3, false}, {4, true}};
  window_.front_face = {{6, true}, {5, false}, {4, false}, {3, true}, {2, false}, {1, false}};
  const std::string path = temp_.PathOf("Parameter.ini");
  ASSERT_TRUE(engine_.SaveParameters(path));

  const auto value = [&](const char* section, const char* key) {
    return profile_.GetString(path, section, key, "<none>", 260);
  };
  EXPECT_EQ(value("Setting", "STEP"), "1");
  EXPECT_EQ(value("Setting", "IGES"), "0");
  EXPECT_EQ(value("Setting", "ProcessBackground"), "1");
  EXPECT_EQ(value("Setting", "FilletSize"), "1.50");
  EXPECT_EQ(value("Setting", "Time"), "007");
  EXPECT_EQ(value("Setting", "AddNameBySuccess"), "_ok");
  EXPECT_EQ(value("Setting", "FrontFaceColor"), "4294967295");
  EXPECT_EQ(value("Setting", "MNOptOrder"), "2134");
  EXPECT_EQ(value("Setting", "MNOptOnOff"), "1001");
  EXPECT_EQ(value("Setting", "FFOptOrder"), "654321");
  // Codes 3 and 6 are on, so the third and sixth digits are 1. This key ends in a single f, unlike
  // MNOptOnOff, and the lookup needs that spelling.
  EXPECT_EQ(value("Setting", "FFOptOnOf"), "001001");
  EXPECT_EQ(value("Target", "TargetProcessContents"), "2");
  EXPECT_EQ(value("Target", "TargetValue"), "a;b");
  // The test sets no folder in the window; the expected path is the folder the ini file is saved
  // in.
  EXPECT_EQ(value("Path", "TargetPath"), temp_.Path());
}

// Three of the six option keys are present and three are missing. The save fills in the missing
// ones with 0 and leaves the present ones as they were typed, including the spaces around the
// equals sign and the value "err".
TEST_F(SaveParametersTest, HandEditedOptionsSurviveAndMissingOnesBecomeZero) {
  const std::string path = WriteParameters(
      "job",
      "; kept by hand\r\n[Options]\r\nBatchFileCountLimit=-1\r\nNoHTMLDisplay = 1 ; quiet\r\n"
      "ChkSizeIGES=err\r\n\r\n[Setting]\r\nIGES=1\r\n");
  engine_.LoadOptions(path);
  ASSERT_TRUE(engine_.SaveParameters(path));
  // The second save meets a file that already has all six keys, so the checks below also cover
  // saving over the engine's own output.
  ASSERT_TRUE(engine_.SaveParameters(path));

  const std::string text = ReadFile(path);
  // Searching for one unbroken run of text also proves that no added key was put between the
  // hand-written lines.
  EXPECT_NE(text.find("; kept by hand\r\n[Options]\r\nBatchFileCountLimit=-1\r\n"
                      "NoHTMLDisplay = 1 ; quiet\r\nChkSizeIGES=err\r\n"),
            std::string::npos)
      << text;
  const auto value = [&](const char* key) {
    return profile_.GetString(path, "Options", key, "<none>", 260);
  };
  EXPECT_EQ(value("NoFileImportMode"), "0");
  EXPECT_EQ(value("NoChkReadOnlyFolder"), "0");
  EXPECT_EQ(value("BatchProcessCountLimit"), "0");
  EXPECT_EQ(value("BatchFileCountLimit"), "-1");

  // The limit stays in force: the save does not read present keys back.
  EXPECT_EQ(engine_.Options().batch_file_count_limit, -1);
  // Reading the saved file again shows that "1 ; quiet" still counts as on, with its trailing
  // remark.
  engine_.LoadOptions(path);
  EXPECT_EQ(engine_.Options().batch_file_count_limit, -1);
  EXPECT_TRUE(engine_.Options().no_html_display);
}

TEST_F(SaveParametersTest, SavingIntoAFileWithoutOptionsAddsTheSixKeysAndResetsThem) {
  const std::string path = WriteParameters("job", "[Setting]\r\nIGES=1\r\n");
  EXPECT_TRUE(engine_.Options().chk_size_iges);
  ASSERT_TRUE(engine_.SaveParameters(path));
  // ChkSizeIGES starts out true in the engine, so the zero added to the file must also have
  // reached the options in memory. The members not named here keep their defaults, which makes
  // this a comparison of the whole structure.
  EXPECT_EQ(engine_.Options(), EngineOptions{.chk_size_iges = false});
  for (const char* key : {"NoFileImportMode", "NoHTMLDisplay", "NoChkReadOnlyFolder", "ChkSizeIGES",
                          "BatchFileCountLimit", "BatchProcessCountLimit"}) {
    EXPECT_EQ(profile_.GetString(path, "Options", key, "<none>", 260), "0") << key;
  }
}

TEST_F(SaveParametersTest, OtherSectionsAndUnknownKeysAreLeftAlone) {
  const std::string path =
      WriteParameters("job", "[Notes]\r\nwho=me\r\n[Setting]\r\nExtra=5\r\nIGES=1\r\n");
  ASSERT_TRUE(engine_.SaveParameters(path));
  EXPECT_EQ(profile_.GetString(path, "Notes", "who", "", 260), "me");
  EXPECT_EQ(profile_.GetString(path, "Setting", "Extra", "", 260), "5");
  // A present key of [Setting] is overwritten from the window, here 1 by the unchecked box,
  // whereas a present key of [Options] is kept.
  EXPECT_EQ(profile_.GetString(path, "Setting", "IGES", "", 260), "0");
}

// Gives the window values to carry through the file, so that a key left out by the save or the
// load shows up as a difference. Boxes not listed, such as kStep and kParasolid, keep their state.
// The save folder is left to the caller, because it needs a real temporary path.
void ChangeEverything(FakeMarlevoWindow& window) {
  for (const int id :
       {ids::kIges, ids::kAcis, ids::kSolidWorksPart, ids::kConfiguration, ids::kUserDefine,
        ids::kSubFolder, ids::kSaveFolder, ids::kSetMaterial, ids::kOnceStop, ids::kGetThickness,
        ids::kDeleteOriginalFiles, ids::kErrImportRemain, ids::kExcuteBatchUnfold,
        ids::kIsAddNameBySuccess, ids::kNotOverwriteLog, ids::kUnfoldByXYCoord}) {
    window.SetChecked(id, true);
  }
  window.SetText(ids::kUserDefineExt, "ipt");
  window.SetText(ids::kPropertyName, "Grade");
  window.SetText(ids::kFixedName, "SS400");
  window.SetText(ids::kFilletSize, "2.5");
  window.SetText(ids::kDirection, "3");
  window.SetText(ids::kTriangleDepth, "0.75");
  window.SetText(ids::kAddNameBySuccess, "_ok");
  window.SetText(ids::kTime, "45");
  window.SetText(ids::kTargetValue, "tmp");
  window.mode = TargetMode::kExclude;
  window.colour = 0x00336699u;
  // By the rule of the saved strings this is order 3142 with switches 0011, while the checks by
  // position read 1010, so a mix-up of code and position cannot pass unnoticed.
  window.material = {{3, true}, {1, false}, {4, true}, {2, false}};
  window.front_face = {{2, true}, {1, false}, {6, true}, {5, false}, {4, false}, {3, true}};
}

TEST_F(SaveParametersTest, RoundTripThroughAFileGivesTheSameControls) {
  const std::string folder = temp_.MakeFolder("job");
  const std::string save_folder = temp_.MakeFolder("saved");
  for (const bool changed : {false, true}) {
    FakeMarlevoWindow first;
    if (changed) {
      ChangeEverything(first);
      first.SetText(ids::kSaveFolderName, save_folder);
    }
    CMarlevoOpe saving({profile_, file_system_, ambrel_, collator_}, &first);
    ASSERT_TRUE(saving.SaveParameters(folder + test_support::NativePath("/Parameter.ini")));

    FakeMarlevoWindow second;
    second.SetText(ids::kUserDefineExt, "other");
    second.mode = TargetMode::kInclude;
    CMarlevoOpe loading({profile_, file_system_, ambrel_, collator_}, &second);
    ASSERT_TRUE(loading.LoadParameters(folder + test_support::NativePath("/Parameter.ini")));
    first.AddToFolderHistory(folder);
    for (const auto& [id, on] : first.checks) {
      EXPECT_EQ(second.IsChecked(id), on) << "box " << id;
    }
    for (const auto& [id, text] : first.texts) {
      EXPECT_EQ(second.Text(id), text) << "field " << id;
    }
    EXPECT_EQ(second.mode, first.mode);
    EXPECT_EQ(second.colour, first.colour);
    EXPECT_EQ(second.material, first.material);
    EXPECT_EQ(second.front_face, first.front_face);
    EXPECT_EQ(second.history, first.history);
  }
}

TEST_F(SaveParametersTest, HandWrittenFileLoadsAsDocumented) {
  const std::string folder = temp_.MakeFolder("sheet");
  const std::string path = folder + test_support::NativePath("/Parameter.ini");
  const std::string text = ReadFile(std::string(TF_TEST_DATA_DIR) +
                                    test_support::NativePath("/unfold/hand_written_parameter.ini"));
  temp_.WriteFile("sheet/Parameter.ini", text);
  ASSERT_TRUE(engine_.LoadParameters(path));

  for (const int id :
       {ids::kIges, ids::kStep, ids::kSolidWorksPart, ids::kConfiguration, ids::kUserDefine,
        ids::kSetMaterial, ids::kOnceStop, ids::kGetThickness, ids::kExcuteBatchUnfold,
        ids::kIsAddNameBySuccess, ids::kProcessBackground}) {
    EXPECT_TRUE(window_.IsChecked(id)) << "box " << id;
  }
  for (const int id :
       {ids::kAcis, ids::kParasolid, ids::kSolidWorksAssem, ids::kSubFolder, ids::kSaveFolder,
        ids::kDeleteOriginalFiles, ids::kNotOverwriteLog, ids::kUnfoldByXYCoord}) {
    EXPECT_FALSE(window_.IsChecked(id)) << "box " << id;
  }
  EXPECT_EQ(window_.Text(ids::kUserDefineExt), "ipt;prt.*");
  EXPECT_EQ(window_.Text(ids::kPropertyName), "Werkstoff");
  EXPECT_EQ(window_.Text(ids::kFixedName), "SS400");
  EXPECT_EQ(window_.Text(ids::kFilletSize), "1.5");
  EXPECT_EQ(window_.Text(ids::kDirection), "2.25");
  EXPECT_EQ(window_.Text(ids::kTriangleDepth), "0.5");
  EXPECT_EQ(window_.Text(ids::kAddNameBySuccess), "_done");
  EXPECT_EQ(window_.Text(ids::kTime), "30");
  EXPECT_EQ(window_.repeat_minutes, 30);
  EXPECT_EQ(window_.colour, 16711680u);
  const std::vector<OptionRowState> material = {{3, true}, {1, true}, {2, false}, {4, false}};
  EXPECT_EQ(window_.material, material);
  const std::vector<OptionRowState> front_face = {{6, true},  {1, true},  {2, false},
                                                  {3, false}, {4, false}, {5, false}};
  EXPECT_EQ(window_.front_face, front_face);
  EXPECT_EQ(window_.mode, TargetMode::kExclude);
  EXPECT_EQ(window_.Text(ids::kTargetValue), "old;backup");
  ASSERT_FALSE(window_.history.empty());
  EXPECT_EQ(window_.history.front(), folder);
  EXPECT_EQ(engine_.Options(),
            (EngineOptions{
                .no_html_display = true, .chk_size_iges = false, .batch_file_count_limit = 25}));
}

}  // namespace
