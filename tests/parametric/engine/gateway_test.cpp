// The way to the parametric service: message 304 once, the end of the program, the history.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/message_boxes.h"
#include "shared/cad/parametric_service.h"
#include "tests/parametric/engine/another_program_run.h"
#include "tests/parametric/engine/engine_fixture.h"
#include "tests/support/test_cad.h"

namespace {

using ::testing::ElementsAre;

using GatewayTest = EngineFixture;

TEST_F(GatewayTest, TheServiceIsFoundThroughTheRunningCad) {
  std::shared_ptr<cad::ParametricService> service;
  EXPECT_TRUE(engine_.GetParametricService(service));
  EXPECT_NE(service, nullptr);
  EXPECT_TRUE(message_boxes_.Boxes().empty());
  EXPECT_EQ(end_program_calls_, 0);
  // A single request to the hub, for service number 3, is enough to reach the service.
  EXPECT_THAT(cad_.Lines("AddInHub"), ElementsAre("AddInHub.GetService(3)"));
}

TEST_F(GatewayTest, Message304IsShownOnceAndEveryFailureEndsTheProgram) {
  cad_.SimulateNoCad();
  std::shared_ptr<cad::ParametricService> service;
  EXPECT_FALSE(engine_.GetParametricService(service));
  // The second failure ends the program again but shows no second box, because the engine
  // remembers that the message was shown.
  EXPECT_FALSE(engine_.GetParametricService(service));
  std::vector<std::string> history;
  EXPECT_FALSE(engine_.ReadFolderHistory(history));
  EXPECT_EQ(service, nullptr);
  ASSERT_EQ(message_boxes_.Boxes().size(), 1u);
  const auto& box = message_boxes_.Boxes()[0];
  EXPECT_EQ(box.text, "Please reboot Formiva.Because Korvane doesn't run.");
  EXPECT_EQ(box.caption, "Korvane");
  EXPECT_EQ(box.flags, framework::kMbOk | framework::kMbIconError);
  // Two direct requests and one through ReadFolderHistory make three ends, against the one box
  // above.
  EXPECT_EQ(end_program_calls_, 3);
}

TEST_F(GatewayTest, AFailingStepOfTheChainCountsAsNoService) {
  const char* failures[] = {"no add-in", "no service"};
  for (const char* failure : failures) {
    test_support::TestCad cad;
    if (std::string(failure) == "no add-in") {
      cad.SimulateNoAddIn();
    } else {
      cad.SimulateServiceFailure(3);
    }
    FormivaOpePorts ports = Ports();
    CFormivaOpe engine(
        {ports.profile, ports.file_system, ports.ambrel, ports.registry, ports.collator, cad,
         ports.other_windows, ports.message_boxes, ports.resources, ports.end_program},
        &window_);
    std::shared_ptr<cad::ParametricService> service;
    EXPECT_FALSE(engine.GetParametricService(service)) << failure;
  }
  EXPECT_EQ(message_boxes_.Boxes().size(), 2u);
}

TEST_F(GatewayTest, AClearedFlagKeepsTheMessageAwayButNotTheEnd) {
  // The flag is cleared before any failure, so even the first one stays silent. The program is
  // still ended once, and the caller still gets false.
  engine_.ClearMessage304Flag();
  cad_.SimulateNoCad();
  EXPECT_FALSE(engine_.StoreFolderHistory({"/a"}));
  EXPECT_TRUE(message_boxes_.Boxes().empty());
  EXPECT_EQ(end_program_calls_, 1);
}

// The history is read at the indexes it is stored at, the most recent folder at 0 included.
TEST_F(GatewayTest, TheHistoryTakesTheNonEmptyEntriesZeroToNine) {
  auto& history = cad_.Memory().parametric.folder_history;
  history[0] = "/current";
  history[1] = "/one";
  history[2] = "";
  history[3] = "/three";
  history[9] = "/nine";
  cad_.FailOnCall("ParametricService.GetFolderHistory", 5);
  history[4] = "/four";  // its call, the fifth, fails
  std::vector<std::string> entries{"kept"};
  EXPECT_TRUE(engine_.ReadFolderHistory(entries));
  EXPECT_THAT(entries, ElementsAre("kept", "/current", "/one", "/three", "/nine"));
  std::vector<std::string> asked;
  for (const std::string& line : cad_.Lines("ParametricService")) {
    asked.push_back(line.substr(0, line.find(')') + 1));
  }
  EXPECT_THAT(
      asked, ElementsAre(
                 "ParametricService.GetFolderHistory(0)", "ParametricService.GetFolderHistory(1)",
                 "ParametricService.GetFolderHistory(2)", "ParametricService.GetFolderHistory(3)",
                 "ParametricService.GetFolderHistory(4)", "ParametricService.GetFolderHistory(5)",
                 "ParametricService.GetFolderHistory(6)", "ParametricService.GetFolderHistory(7)",
                 "ParametricService.GetFolderHistory(8)", "ParametricService.GetFolderHistory(9)"));
}

TEST_F(GatewayTest, AStoredHistoryIsReadBackWhole) {
  EXPECT_TRUE(engine_.StoreFolderHistory({"/recent", "/b", "/a"}));
  std::vector<std::string> entries;
  EXPECT_TRUE(engine_.ReadFolderHistory(entries));
  EXPECT_THAT(entries, ElementsAre("/recent", "/b", "/a"));
}

TEST_F(GatewayTest, ThreeEntriesAreStoredAtZeroToTwoAndEmptyTextsAfter) {
  // The empty second entry is skipped and the later ones move up, so "/a" lands at 1 and "/b" at
  // 2. All ten places are written, which wipes whatever a longer history left behind.
  EXPECT_TRUE(engine_.StoreFolderHistory({"/c", "", "/a", "/b"}));
  EXPECT_THAT(cad_.Lines("ParametricService"),
              ElementsAre("ParametricService.SetFolderHistory(0, \"/c\")",
                          "ParametricService.SetFolderHistory(1, \"/a\")",
                          "ParametricService.SetFolderHistory(2, \"/b\")",
                          "ParametricService.SetFolderHistory(3, \"\")",
                          "ParametricService.SetFolderHistory(4, \"\")",
                          "ParametricService.SetFolderHistory(5, \"\")",
                          "ParametricService.SetFolderHistory(6, \"\")",
                          "ParametricService.SetFolderHistory(7, \"\")",
                          "ParametricService.SetFolderHistory(8, \"\")",
                          "ParametricService.SetFolderHistory(9, \"\")"));
}

TEST_F(GatewayTest, TheWindowsRequestsGiveEmptyAnswersWhenTheyFail) {
  cad_.Memory().parametric.target_folder = "/last";
  cad_.Scenario().unfold_drawing_hidden = 1;
  cad_.Scenario().result_caption = "Done";
  // The general text is the last run's.
  ExecuteAsAnotherProgram(cad_);
  std::string folder;
  std::string caption;
  std::string general;
  bool hidden = false;
  EXPECT_TRUE(engine_.ReadLastTargetFolder(folder));
  EXPECT_TRUE(engine_.ReadResultCaption(caption));
  EXPECT_TRUE(engine_.ReadUnfoldDrawingHidden(hidden));
  EXPECT_TRUE(engine_.ReadGeneralResultText(general));
  EXPECT_EQ(folder, "/last");
  EXPECT_EQ(caption, "Done");
  EXPECT_TRUE(hidden);
  EXPECT_EQ(general, "No workbook was given.");

  cad_.FailAlways("ParametricService.GetTargetFolder");
  EXPECT_TRUE(engine_.ReadLastTargetFolder(folder));
  EXPECT_EQ(folder, "");
}

TEST_F(GatewayTest, TheProductFolderComesFromTheRegistryStandIn) {
  EXPECT_EQ(engine_.ProductFolder(), temp_.PathOf("product"));
  const platform::Ambrel no_key{platform::ProductConfig{}};
  CFormivaOpe engine(PortsWith(no_key), &window_);
  EXPECT_EQ(engine.ProductFolder(), "");
  EXPECT_EQ(engine.MacroFolder(), "");
}

}  // namespace
