// The macro choices of "Tessaro.ini".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared/macros/macro_texts.h"
#include "tests/unfold/engine/engine_fixture.h"

namespace {

// Fills the fake window with one group per timing, 0 to 5, each holding the macros A, B and C
// switched off. The tests load or save the file through the engine and read the groups back as
// order and on/off texts. The timings belong, in this order, to the sections Import, DocSave,
// SheetMetalDef, Batch, DocProcess and UnfoldProcess.
class MacroSettingsTest : public EngineFixture {
 protected:
  void SetUp() override {
    for (std::int32_t timing = 0; timing < 6; ++timing) {
      CMacroGroup group(timing);
      for (const char* name : {"A", "B", "C"}) {
        group.Append(CMacroDisp(name, std::string("/macros/") + name + ".swp"));
      }
      window_.groups.push_back(group);
    }
  }

  std::string Order(std::int32_t timing) { return MacroOrderText(*window_.MacroGroup(timing)); }
  std::string OnOff(std::int32_t timing) { return MacroOnOffText(*window_.MacroGroup(timing)); }

  std::string ini_path_ = temp_.PathOf("settings/Tessaro.ini");
};

TEST_F(MacroSettingsTest, EachTimingReadsItsOwnSection) {
  temp_.WriteFile("settings/Tessaro.ini",
                  "[Import]\nAddInMacroOrder=C,A\nAddInMacroOnOff=a, c\n"
                  "[DocSave]\nAddInMacroOrder=B\n"
                  "[SheetMetalDef]\nAddInMacroOnOff=B\n"
                  "[Batch]\nAddInMacroOrder=\nAddInMacroOnOff=\n"
                  "[DocProcess]\nAddInMacroOrder=c,b,a\nAddInMacroOnOff=C,   A\n"
                  "[UnfoldProcess]\nAddInMacroOrder=X,Y\nAddInMacroOnOff=X\n");
  // Switches A on in every group first, so that a missing on/off key, which leaves A on, can be
  // told from an empty or unknown value, which switches it off.
  for (CMacroGroup& group : window_.groups) {
    std::vector<CMacroDisp> macros = group.Macros();
    macros[0].SetOn(true);
    group.SetMacros(macros);
  }
  ASSERT_TRUE(engine_.LoadMacroSettings(ini_path_));
  // Macros the text does not list come first in their old order, then the listed ones: "C,A" over
  // A, B, C leaves B in front and gives B,C,A.
  EXPECT_EQ(Order(0), "B,C,A");
  // Names match without regard to case and blanks after a comma are skipped. The result follows
  // the new list order, so "a, c" comes back as C,A.
  EXPECT_EQ(OnOff(0), "C,A");
  EXPECT_EQ(Order(1), "A,C,B");
  EXPECT_EQ(OnOff(1), "A");  // no on/off text: left as it was
  EXPECT_EQ(Order(2), "A,B,C");
  EXPECT_EQ(OnOff(2), "B");
  EXPECT_EQ(Order(3), "A,B,C");
  EXPECT_EQ(OnOff(3), "");
  EXPECT_EQ(Order(4), "C,B,A");
  EXPECT_EQ(OnOff(4), "C,A");
  EXPECT_EQ(Order(5), "A,B,C");
  EXPECT_EQ(OnOff(5), "");
}

TEST_F(MacroSettingsTest, ImportFallsBackToTheOldSectionKeyByKey) {
  temp_.WriteFile("settings/Tessaro.ini",
                  "[AddInMacro]\nAddInMacroOrder=B,A\nAddInMacroOnOff=B\n"
                  "[Import]\nAddInMacroOnOff=C\n"
                  "[DocSave]\n");
  ASSERT_TRUE(engine_.LoadMacroSettings(ini_path_));
  // The order key is missing in [Import] and comes from [AddInMacro]; the on/off key is there, so
  // its C wins over the old B.
  EXPECT_EQ(Order(0), "C,B,A");
  EXPECT_EQ(OnOff(0), "C");
  // Other timings never look into the old section.
  EXPECT_EQ(Order(1), "A,B,C");
  EXPECT_EQ(OnOff(1), "");
}

TEST_F(MacroSettingsTest, LongListsArriveWhole) {
  std::string order;
  CMacroGroup& group = window_.groups[3];
  std::vector<CMacroDisp> macros;
  for (int i = 0; i < 400; ++i) {
    const std::string name = std::string(90, 'm') + "_" + std::to_string(i);
    macros.emplace_back(name, "/m/" + name + ".swp");
    // Each name goes in front, so the text is the reverse of the group. A text cut short would
    // leave the lost macros unlisted and move them to the front, which the last check would
    // notice.
    order = name + (order.empty() ? "" : ",") + order;
  }
  group.SetMacros(macros);
  // 400 names of 92 to 94 characters and 399 commas make 37889 characters.
  ASSERT_GT(order.size(), 32767u);
  ASSERT_LT(order.size(), 50000u);
  temp_.WriteFile("settings/Tessaro.ini", "[Batch]\nAddInMacroOrder=" + order + "\n");
  ASSERT_TRUE(engine_.LoadMacroSettings(ini_path_));
  EXPECT_EQ(Order(3), order);
}

TEST_F(MacroSettingsTest, SaveWritesOrderTextsThenOnOffTexts) {
  std::vector<CMacroDisp> macros = window_.groups[2].Macros();
  macros[1].SetOn(true);
  window_.groups[2].SetMacros(macros);
  ASSERT_TRUE(engine_.SaveMacroSettings(ini_path_));
  // The sections are written in the order of timings 0, 2, 3, 1, 4, 5, not by number.
  const std::string expected =
      "[Import]\nAddInMacroOrder=A,B,C\nAddInMacroOnOff=\n"
      "[SheetMetalDef]\nAddInMacroOrder=A,B,C\nAddInMacroOnOff=B\n"
      "[Batch]\nAddInMacroOrder=A,B,C\nAddInMacroOnOff=\n"
      "[DocSave]\nAddInMacroOrder=A,B,C\nAddInMacroOnOff=\n"
      "[DocProcess]\nAddInMacroOrder=A,B,C\nAddInMacroOnOff=\n"
      "[UnfoldProcess]\nAddInMacroOrder=A,B,C\nAddInMacroOnOff=\n";
  std::string text = ReadFile(ini_path_);
  std::erase(text, '\r');
  EXPECT_EQ(text, expected);
}

TEST_F(MacroSettingsTest, SavedChoicesComeBackIntoAFreshScan) {
  ApplyMacroOrder(window_.groups[4], "C,B", collator_);
  ApplyMacroOnOff(window_.groups[4], "B,A", collator_);
  ASSERT_TRUE(engine_.SaveMacroSettings(ini_path_));

  // The fresh scan has a macro D that the saved order A,C,B does not know. It goes to the front,
  // and the switched-on names come back in list order, A before B.
  FakeMarlevoWindow fresh;
  for (std::int32_t timing = 0; timing < 6; ++timing) {
    CMacroGroup group(timing);
    for (const char* name : {"A", "B", "C", "D"}) {
      group.Append(CMacroDisp(name, std::string("/macros/") + name + ".swp"));
    }
    fresh.groups.push_back(group);
  }
  CMarlevoOpe engine({profile_, file_system_, ambrel_, collator_}, &fresh);
  ASSERT_TRUE(engine.LoadMacroSettings(ini_path_));
  EXPECT_EQ(MacroOrderText(*fresh.MacroGroup(4)), "D,A,C,B");
  EXPECT_EQ(MacroOnOffText(*fresh.MacroGroup(4)), "A,B");
}

TEST_F(MacroSettingsTest, MissingGroupsAreNeitherReadNorWritten) {
  temp_.WriteFile("settings/Tessaro.ini", "[Batch]\nAddInMacroOrder=C,B,A\n");
  window_.groups.erase(window_.groups.begin() + 3);
  ASSERT_TRUE(engine_.LoadMacroSettings(ini_path_));
  ASSERT_TRUE(engine_.SaveMacroSettings(ini_path_));
  EXPECT_EQ(profile_.GetString(ini_path_, "Batch", "AddInMacroOrder", "", 100), "C,B,A");
}

TEST_F(MacroSettingsTest, WithoutAWindowOrAFileNothingHappens) {
  CMarlevoOpe engine({profile_, file_system_, ambrel_, collator_}, nullptr);
  EXPECT_FALSE(engine.LoadMacroSettings(ini_path_));
  EXPECT_FALSE(engine.SaveMacroSettings(ini_path_));
  EXPECT_FALSE(file_system_.Exists(ini_path_));

  // A missing file is no error for loading: the groups keep their order.
  EXPECT_TRUE(engine_.LoadMacroSettings(temp_.PathOf("settings/missing.ini")));
  EXPECT_EQ(Order(0), "A,B,C");
  EXPECT_TRUE(engine_.SaveMacroSettings(""));
}

}  // namespace
