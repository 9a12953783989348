// "Formiva.ini", the macro catalogue built for every use, and the check of the second add-in.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parametric/engine/formiva_control_ids.h"
#include "platform/paths.h"
#include "shared/cad/value_text.h"
#include "tests/parametric/engine/engine_fixture.h"

namespace {

namespace ids = formiva_ids;

using ::testing::ElementsAre;

class MacroSettingsTest : public EngineFixture {
 protected:
  std::string ProgramIni() const { return temp_.PathOf("settings/Formiva.ini"); }

  // A macro file in the product folder's "UserMacros"; its path.
  std::string AddMacro(const std::string& file_name) const {
    // Writing the first macro also creates the folder, so a test that adds none runs without a
    // "UserMacros" folder.
    return temp_.WriteFile("product/UserMacros/" + file_name, "macro");
  }

  // Joins each macro's name and switch into one text, so order and state are checked together:
  // "C+" is C switched on, "B-" is B switched off.
  static std::vector<std::string> Names(const CMacroGroup& group) {
    std::vector<std::string> names;
    for (const CMacroDisp& macro : group.MacroList()) {
      names.push_back(macro.Name() + (macro.IsOn() ? "+" : "-"));
    }
    return names;
  }
};

TEST_F(MacroSettingsTest, TheProgramFileLiesInTheSettingsFolder) {
  EXPECT_EQ(engine_.GetProgramIniPath(), ProgramIni());

  // With or without a separator at its end, the folder names the same file.
  for (const std::string& folder :
       {temp_.PathOf("conf"), temp_.PathOf("conf") + platform::kPathSeparator}) {
    platform::ProductConfig config;
    config.settings_folder = folder;
    const platform::Ambrel ambrel(config);
    CFormivaOpe joined(PortsWith(ambrel), &window_);
    EXPECT_EQ(joined.GetProgramIniPath(), temp_.PathOf("conf/Formiva.ini")) << folder;
  }

  const platform::Ambrel no_folder{platform::ProductConfig{}};
  CFormivaOpe unknown(PortsWith(no_folder), &window_);
  EXPECT_EQ(unknown.GetProgramIniPath(), "");
  window_.macro_texts.order[0] = "A";
  EXPECT_TRUE(unknown.SaveMacroSettings());
  EXPECT_TRUE(unknown.LoadMacroSettings());
  EXPECT_EQ(window_.macro_texts.order[0], "A");
}

TEST_F(MacroSettingsTest, SavingWritesTheEightTextsOrdersFirst) {
  // Gives each timing its own texts, so a value written to the wrong section or key shows up.
  // Timings 0 to 3 are DocSave, Batch, DocProcess and ParametricProcess.
  for (std::size_t timing = 0; timing < 4; ++timing) {
    window_.macro_texts.order[timing] = "O" + std::to_string(timing);
    window_.macro_texts.on_off[timing] = "X" + std::to_string(timing);
  }
  ASSERT_TRUE(engine_.SaveMacroSettings());
  std::string text = ReadFile(ProgramIni());
  // Removes the carriage returns, so the comparison is about keys and order and not about line
  // ends.
  std::erase(text, '\r');
  EXPECT_EQ(text,
            "[DocSave]\nAddInMacroOrder=O0\nAddInMacroOnOff=X0\n"
            "[Batch]\nAddInMacroOrder=O1\nAddInMacroOnOff=X1\n"
            "[DocProcess]\nAddInMacroOrder=O2\nAddInMacroOnOff=X2\n"
            "[ParametricProcess]\nAddInMacroOrder=O3\nAddInMacroOnOff=X3\n");
}

TEST_F(MacroSettingsTest, LoadingReplacesPresentTextsAndKeepsTheOthers) {
  // "AddInMacroOnOff=" under [Batch] is present but empty, so it replaces "o1" with an empty text.
  // A key that is missing, such as the order under [ParametricProcess], leaves the window's text
  // alone.
  temp_.WriteFile("settings/Formiva.ini",
                  "[Batch]\nAddInMacroOrder=B,A\nAddInMacroOnOff=\n[ParametricProcess]\n"
                  "AddInMacroOnOff=C\n");
  window_.macro_texts.order = {"k0", "k1", "k2", "k3"};
  window_.macro_texts.on_off = {"o0", "o1", "o2", "o3"};
  ASSERT_TRUE(engine_.LoadMacroSettings());
  EXPECT_THAT(window_.macro_texts.order, ElementsAre("k0", "B,A", "k2", "k3"));
  EXPECT_THAT(window_.macro_texts.on_off, ElementsAre("o0", "", "o2", "C"));

  // The macro texts live in the window, so without one both directions report failure.
  CFormivaOpe no_window(Ports(), nullptr);
  EXPECT_FALSE(no_window.LoadMacroSettings());
  EXPECT_FALSE(no_window.SaveMacroSettings());
}

TEST_F(MacroSettingsTest, TheCatalogueIsOrderedAndSwitchedByTheStoredTexts) {
  AddMacro("A.swp");
  AddMacro("B.swp");
  AddMacro("C.swp");
  // Names in the texts are matched without regard to case, and the blank after the comma does not
  // count: "a, c" switches A and C on.
  temp_.WriteFile("settings/Formiva.ini",
                  "[DocSave]\nAddInMacroOrder=C,A\nAddInMacroOnOff=a, c\n"
                  "[Batch]\nAddInMacroOnOff=b\n");
  const std::vector<CMacroGroup> groups = engine_.BuildMacroCatalogue();
  ASSERT_EQ(groups.size(), 4u);
  // The listing order of the folder is the file system's; sort the unordered timings' names.
  EXPECT_THAT(Names(groups[0]), ElementsAre("B-", "C+", "A+"));
  std::vector<std::string> batch = Names(groups[1]);
  std::sort(batch.begin(), batch.end());
  EXPECT_THAT(batch, ElementsAre("A-", "B+", "C-"));
  EXPECT_EQ(groups[3].Timing(), 3);
  // Building the catalogue also loads the stored texts into the window, a side effect callers
  // should expect.
  EXPECT_EQ(window_.macro_texts.order[0], "C,A");
}

TEST_F(MacroSettingsTest, WithoutAMacroFolderTheTimingsStayEmptyAndTheFileIsNotRead) {
  temp_.WriteFile("settings/Formiva.ini", "[DocSave]\nAddInMacroOrder=C,A\n");
  const std::vector<CMacroGroup> groups = engine_.BuildMacroCatalogue();
  // The four timings are there even without macros, so callers can index them by timing.
  ASSERT_EQ(groups.size(), 4u);
  for (const CMacroGroup& group : groups) {
    EXPECT_TRUE(group.MacroList().empty());
  }
  // The stored "C,A" did not reach the window, which shows that the file was not read.
  EXPECT_EQ(window_.macro_texts.order[0], "");
}

class LuvenaTest : public MacroSettingsTest {
 protected:
  // The log also holds other calls to the CAD application; only the runs of macros are kept, in
  // their order.
  std::vector<std::string> RunMacroCalls() const {
    std::vector<std::string> calls;
    for (const std::string& line : cad_.Lines("CadApplication")) {
      if (line.starts_with("CadApplication.RunMacro")) {
        calls.push_back(line);
      }
    }
    return calls;
  }
};

TEST_F(LuvenaTest, AnActiveSecondAddInClearsCreateUnfoldDrawing) {
  // The CAD answers TRUE for a macro file that exists.
  const std::string luvena = AddMacro("LuvenaAddin.swp");
  AddMacro("Other.swp");
  temp_.WriteFile("settings/Formiva.ini", "[Batch]\nAddInMacroOnOff=luvenaaddin,Other\n");
  const std::string folder = WriteSettings("job", "[Setting]\nExcuteBatchUnfold=1\n");

  engine_.LoadParameters(folder);
  EXPECT_FALSE(window_.IsChecked(ids::kCreateUnfoldDrawing));
  EXPECT_THAT(RunMacroCalls(),
              ElementsAre("CadApplication.RunMacro(" + cad::ValueText(cad::BStr(luvena)) +
                          ", \"LuvenaAddin1\", \"B22F713B_D70C_4149_BFF0_3D00A8225B2C\", 0)"));
}

TEST_F(LuvenaTest, AnInactiveSecondAddInIsAskedForEveryTimingAndLeavesTheStoredValue) {
  AddMacro("LuvenaAddin.swp");
  cad_.Scenario().macro_result = false;
  temp_.WriteFile("settings/Formiva.ini",
                  "[DocSave]\nAddInMacroOnOff=LuvenaAddin\n[ParametricProcess]\n"
                  "AddInMacroOnOff=LuvenaAddin\n");
  const std::string folder = WriteSettings("job", "[Setting]\nExcuteBatchUnfold=1\n");
  engine_.LoadParameters(folder);
  EXPECT_TRUE(window_.IsChecked(ids::kCreateUnfoldDrawing));
  EXPECT_EQ(RunMacroCalls().size(), 2u);
}

TEST_F(LuvenaTest, TheCheckRunsOnlyForAStoredZeroOrOne) {
  // An existing macro file: the CAD would answer TRUE if it were asked.
  AddMacro("LuvenaAddin.swp");
  temp_.WriteFile("settings/Formiva.ini", "[Batch]\nAddInMacroOnOff=LuvenaAddin\n");
  window_.SetChecked(ids::kCreateUnfoldDrawing, true);
  engine_.LoadParameters(WriteSettings("job", "[Setting]\nExcuteBatchUnfold=2\n"));
  EXPECT_TRUE(window_.IsChecked(ids::kCreateUnfoldDrawing));
  EXPECT_TRUE(RunMacroCalls().empty());
}

TEST_F(LuvenaTest, WithoutACadTheSecondAddInCountsAsInactive) {
  AddMacro("LuvenaAddin.swp");
  temp_.WriteFile("settings/Formiva.ini", "[Batch]\nAddInMacroOnOff=LuvenaAddin\n");
  cad_.SimulateNoCad();
  // Starts as true, so the false below must have been written by the call.
  bool active = true;
  // The result says that the question could be answered, and active holds the answer. A missing
  // CAD is no failure here, just a "no".
  EXPECT_TRUE(engine_.IsLuvenaActive(active));
  EXPECT_FALSE(active);
  engine_.LoadParameters(WriteSettings("job", "[Setting]\nExcuteBatchUnfold=1\n"));
  EXPECT_TRUE(window_.IsChecked(ids::kCreateUnfoldDrawing));
}

}  // namespace
