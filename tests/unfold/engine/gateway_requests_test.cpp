#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "shared/cad/status.h"
#include "shared/cad/unfold_batch_service.h"
#include "tests/support/test_cad.h"
#include "tests/unfold/engine/gateway_fixture.h"
#include "unfold/engine/marlevo_control_ids.h"
#include "unfold/engine/marlevo_string_ids.h"

namespace {

using test_support::CadAnswer;
using test_support::TestCad;

class GatewayTest : public GatewayFixture {};

TEST_F(GatewayTest, ObtainsTheServiceThroughTheAddInHubKindOne) {
  EXPECT_NE(engine_.GetUnfoldBatchService(), nullptr);
  EXPECT_EQ(cad_.Lines(), (std::vector<std::string>{
                              "CadApplication.GetAddIn(\"{E644E3B4-EE76-4519-BFDE-AE228E98E23E}\")",
                              "SheetMetalAddIn.QueryAddInHub()",
                              "AddInHub.GetService(1)",
                              "AddInService.QueryUnfoldBatchService()",
                          }));
  EXPECT_EQ(cad_.CallCount("CadConnector.GetRunningCad"), 1);
  EXPECT_TRUE(program_.messages.empty());
  EXPECT_EQ(program_.end_program_calls, 0);
}

// Every way the chain can break gives the same reaction.
TEST_F(GatewayTest, AnyBrokenStepShowsMessage164AndEndsTheProgram) {
  const std::vector<std::function<void(TestCad&)>> breaks = {
      [](TestCad& cad) { cad.SimulateNoCad(); },
      [](TestCad& cad) { cad.SimulateNoAddIn(); },
      [](TestCad& cad) { cad.SimulateServiceFailure(1); },
      [](TestCad& cad) {
        cad.SetAnswer("AddInHub.GetService", CadAnswer{cad::kOkFalse, {}, false});
      },
      [](TestCad& cad) {
        cad.SetAnswer("AddInHub.GetService", CadAnswer{cad::kOk, {}, /*no_object=*/true});
      },
      [](TestCad& cad) { cad.FailAlways("SheetMetalAddIn.QueryAddInHub"); },
      [](TestCad& cad) { cad.Vanish(); },
  };
  for (std::size_t i = 0; i < breaks.size(); ++i) {
    SCOPED_TRACE(i);
    TestCad cad;
    FakeMarlevoProgram program;
    CMarlevoOpe engine({profile_, file_system_, ambrel_, collator_}, &window_,
                       MarlevoOpeCadPorts{cad, program, other_windows_, clock_, loop_, processes_,
                                          resources_, editor_, program_folder_});
    breaks[i](cad);
    EXPECT_EQ(engine.GetUnfoldBatchService(), nullptr);
    EXPECT_EQ(program.messages, std::vector<int>{marlevo_strings::kCadNotRunning});
    EXPECT_EQ(program.end_program_calls, 1);
  }
}

// Six requests are made and each one ends the program once, hence the count of 6; reading the
// folder history therefore looks for the service once, not once per entry. The first failure
// clears the report flag, which keeps the other five silent.
TEST_F(GatewayTest, OnlyTheFirstFailureShowsTheMessageButEveryOneEndsTheProgram) {
  cad_.SimulateNoCad();
  engine_.MarkTessaroBusy(true);
  EXPECT_FALSE(engine_.StoreLastTargetFolder("/t"));
  EXPECT_EQ(engine_.GetLastTargetFolder(), std::nullopt);
  EXPECT_TRUE(engine_.ReadFolderHistory().empty());
  // The reached value separates "the add-in could not be asked" from "the add-in says the name is
  // not valid".
  EXPECT_FALSE(engine_.IsMaterialNameValid("SPC").reached);
  EXPECT_FALSE(engine_.IsTessaroRegistered());
  EXPECT_EQ(program_.messages, std::vector<int>{marlevo_strings::kCadNotRunning});
  EXPECT_EQ(program_.end_program_calls, 6);
  EXPECT_FALSE(engine_.ReportFlag());
}

// Clearing the flag suppresses the message only. The program is still ended.
TEST_F(GatewayTest, ClosingClearsTheReportFlagSoTheFailureIsSilent) {
  EXPECT_TRUE(engine_.ReportFlag());
  engine_.ClearReportFlag();
  cad_.SimulateNoCad();
  EXPECT_FALSE(engine_.StoreFolderHistory({"/a"}));
  EXPECT_TRUE(program_.messages.empty());
  EXPECT_EQ(program_.end_program_calls, 1);
}

TEST_F(GatewayTest, FolderHistoryKeepsTheAnsweredEntriesInOrder) {
  cad_.Memory().unfold.folder_history = {{1, "/one"}, {2, "/two"}, {5, "/five"}, {7, ""}};
  EXPECT_EQ(engine_.ReadFolderHistory(), (std::vector<std::string>{"/one", "/two", "/five"}));
  EXPECT_EQ(cad_.CallCount("UnfoldBatchService.GetFolderHistory"), 10);
}

TEST_F(GatewayTest, FolderHistoryLeavesOutFailedAnswers) {
  cad_.Memory().unfold.folder_history = {{1, "/one"}, {2, "/two"}};
  cad_.FailOnCall("UnfoldBatchService.GetFolderHistory", 1);
  EXPECT_EQ(engine_.ReadFolderHistory(), (std::vector<std::string>{"/two"}));
}

// Positions in the add-in start at 1, so the first folder of the vector is stored under 1. The
// lines are compared before the folder is read back, as reading would add another one.
TEST_F(GatewayTest, StoresTheHistoryAndTheLastTargetFolder) {
  EXPECT_TRUE(engine_.StoreFolderHistory({"/a", "/b"}));
  EXPECT_TRUE(engine_.StoreLastTargetFolder("/t"));
  EXPECT_EQ(ServiceLines(), (std::vector<std::string>{
                                "UnfoldBatchService.SetFolderHistory(1, \"/a\")",
                                "UnfoldBatchService.SetFolderHistory(2, \"/b\")",
                                "UnfoldBatchService.SetTargetFolder(\"/t\")",
                            }));
  EXPECT_EQ(engine_.GetLastTargetFolder(), "/t");
}

// Here the service is reached and just the call on it fails. That gives an empty result or false,
// but no message, unlike a break in the chain.
TEST_F(GatewayTest, LastTargetFolderIsNothingWhenTheCallFails) {
  cad_.FailAlways("UnfoldBatchService.GetTargetFolder");
  EXPECT_EQ(engine_.GetLastTargetFolder(), std::nullopt);
  cad_.FailAlways("UnfoldBatchService.SetTargetFolder");
  EXPECT_FALSE(engine_.StoreLastTargetFolder("/t"));
  EXPECT_TRUE(program_.messages.empty());
}

// Booleans of the add-in count only when they are TRUE (-1).
TEST_F(GatewayTest, AnswersCountAsTrueOnlyForMinusOne) {
  const struct {
    int raw;
    bool expected;
  } cases[] = {{-1, true}, {1, false}, {0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.raw);
    const CadAnswer answer{cad::kOk, {cad::Variant::FromBool(cad::VariantBool(c.raw))}};
    cad_.SetAnswer("UnfoldBatchService.GetTessaroRunning", answer);
    cad_.SetAnswer("UnfoldBatchService.GetTessaroBusy", answer);
    cad_.SetAnswer("UnfoldBatchService.GetFormivaRunning", answer);
    cad_.SetAnswer("UnfoldBatchService.IsMaterialNameValid", answer);
    EXPECT_EQ(engine_.IsTessaroRegistered(), c.expected);
    EXPECT_EQ(engine_.IsTessaroBusy(), c.expected);
    EXPECT_EQ(engine_.IsFormivaRegistered(), c.expected);
    const auto material = engine_.IsMaterialNameValid("SPC");
    EXPECT_TRUE(material.reached);
    EXPECT_EQ(material.valid, c.expected);
  }
}

TEST_F(GatewayTest, MaterialNameIsAskedOfTheAddIn) {
  cad_.Scenario().materials = {"SPC"};
  EXPECT_TRUE(engine_.IsMaterialNameValid("SPC").valid);
  EXPECT_FALSE(engine_.IsMaterialNameValid("SUS").valid);
  EXPECT_EQ(cad_.Lines("UnfoldBatchService").back(),
            "UnfoldBatchService.IsMaterialNameValid(\"SUS\")");
}

TEST_F(GatewayTest, RegistrationBusyAndHelpLanguageRequests) {
  engine_.SetTessaroRegistered(true);
  engine_.MarkTessaroBusy(true);
  EXPECT_TRUE(engine_.IsTessaroRegistered());
  EXPECT_TRUE(engine_.IsTessaroBusy());
  engine_.MarkTessaroBusy(false);
  EXPECT_FALSE(engine_.IsTessaroBusy());
  cad_.Scenario().help_language = "japanese";
  EXPECT_EQ(engine_.ReadHelpLanguage(), "japanese");
  cad_.FailAlways("UnfoldBatchService.GetHelpLanguage");
  EXPECT_EQ(engine_.ReadHelpLanguage(), std::nullopt);
}

TEST_F(GatewayTest, ParametersDialogIsOwnedByTheMainWindow) {
  // The owner is passed as a 32-bit number, so the handle loses its upper part: 0x123456789
  // becomes 0x23456789, which is 591751049. It has to be set before the dialog is shown.
  EXPECT_TRUE(engine_.ShowAddInParameters(platform::WindowHandle{0x1'2345'6789}));
  EXPECT_EQ(ServiceLines(), (std::vector<std::string>{
                                "UnfoldBatchService.SetOwnerWindow(591751049)",
                                "UnfoldBatchService.ShowParameterDialog()",
                            }));
  cad_.SimulateNoAddIn();
  EXPECT_FALSE(engine_.ShowAddInParameters(platform::WindowHandle{1}));
}

TEST_F(GatewayTest, CadWindowIsTakenFromTheFrameAndKept) {
  EXPECT_EQ(engine_.CadWindow(), platform::kNoWindow);
  EXPECT_TRUE(engine_.GetCadWindow());
  EXPECT_EQ(engine_.CadWindow(), kCadWindow);
}

TEST_F(GatewayTest, CadWindowWithoutCadIsQuietlyMissing) {
  cad_.SimulateNoCad();
  EXPECT_FALSE(engine_.GetCadWindow());
  cad_.LaunchCad(4242);
  cad_.Scenario().has_frame = false;
  EXPECT_FALSE(engine_.GetCadWindow());
  EXPECT_TRUE(program_.messages.empty());
  EXPECT_EQ(program_.end_program_calls, 0);
}

TEST_F(GatewayTest, SendCadToBackStopsAfterMaxRoundsWhileTheWindowStaysVisible) {
  other_windows_.AddWindow(kCadWindow, {});
  const std::uint64_t start = clock_.Ticks();
  engine_.SendCadToBack(2);
  EXPECT_EQ(clock_.Ticks() - start, 2000u);
  EXPECT_EQ(other_windows_.Actions(),
            (std::vector<std::string>{"SendToBottom 4097", "SendToBottom 4097"}));
  EXPECT_EQ(cad_.Lines(), (std::vector<std::string>{
                              "CadApplication.SetShowState(FALSE)",
                              "CadApplication.SetVisible(FALSE)",
                              "CadApplication.GetFrame()",
                              "CadFrame.SetHiddenState(TRUE)",
                              "CadFrame.GetWindowHandle()",
                              "CadApplication.GetVisible()",
                              "CadApplication.SetShowState(FALSE)",
                              "CadApplication.SetVisible(FALSE)",
                              "CadApplication.GetFrame()",
                              "CadFrame.SetHiddenState(TRUE)",
                              "CadFrame.GetWindowHandle()",
                              "CadApplication.GetVisible()",
                          }));
  EXPECT_EQ(cad_.CallCount("CadConnector.GetRunningCad"), 1);
}

TEST_F(GatewayTest, SendCadToBackStopsOnceTheWindowIsHidden) {
  other_windows_.AddWindow(kCadWindow, {.visible = false});
  const std::uint64_t start = clock_.Ticks();
  engine_.SendCadToBack(59);
  EXPECT_EQ(clock_.Ticks() - start, 1000u);
  EXPECT_EQ(cad_.CallCount("CadApplication.GetVisible"), 1);
}

TEST_F(GatewayTest, SendCadToBackGoesOnWhileTheCadSaysItIsVisible) {
  other_windows_.AddWindow(kCadWindow, {.visible = false});
  cad_.SetAnswer("CadApplication.GetVisible",
                 {.outs = {cad::Variant::FromBool(cad::kVariantTrue)}});
  const std::uint64_t start = clock_.Ticks();
  engine_.SendCadToBack(3);
  EXPECT_EQ(clock_.Ticks() - start, 3000u);
  EXPECT_EQ(cad_.CallCount("CadApplication.GetVisible"), 3);
}

// Without a CAD the clock does not move either, so the caller is not kept waiting.
TEST_F(GatewayTest, SendCadToBackWithoutCadDoesNothing) {
  cad_.SimulateNoCad();
  const std::uint64_t start = clock_.Ticks();
  engine_.SendCadToBack(2);
  EXPECT_EQ(clock_.Ticks(), start);
  EXPECT_TRUE(other_windows_.Actions().empty());
}

// The box is read at each restart, so changing it between the two calls changes the second
// relaunch from hidden to shown. The second restart also shows that a failed relaunch makes the
// whole restart fail.
TEST_F(GatewayTest, RestartBringsTheCadBackHiddenInBackgroundMode) {
  window_.checks[marlevo_ids::kProcessBackground] = true;
  EXPECT_TRUE(engine_.RestartCad());
  window_.checks[marlevo_ids::kProcessBackground] = false;
  program_.relaunch_result = false;
  EXPECT_FALSE(engine_.RestartCad());
  EXPECT_EQ(program_.calls, (std::vector<std::string>{"ShutDownCad", "RelaunchCad hidden",
                                                      "ShutDownCad", "RelaunchCad shown"}));
}

// No relaunch may follow a failed shutdown.
TEST_F(GatewayTest, RestartStopsWhenTheCadCannotBeShutDown) {
  program_.shut_down_result = false;
  EXPECT_FALSE(engine_.RestartCad());
  EXPECT_EQ(program_.calls, std::vector<std::string>{"ShutDownCad"});
}

TEST(GatewayWithoutCadPortsTest, AnEngineForSettingsOnlyFailsItsRequestsQuietly) {
  test_support::TempFolder temp;
  platform::IniProfile profile;
  test_support::NativeFileSystem file_system;
  platform::Ambrel ambrel{platform::ProductConfig{}};
  platform::Collator collator{1033};
  FakeMarlevoWindow window;
  CMarlevoOpe engine({profile, file_system, ambrel, collator}, &window);
  EXPECT_EQ(engine.GetUnfoldBatchService(), nullptr);
  EXPECT_FALSE(engine.RestartCad());
  std::vector<CFolderDisp> records;
  EXPECT_FALSE(engine.QueryConfigurations(records));
  EXPECT_EQ(engine.FindMaterialTable({}), std::nullopt);
}

}  // namespace
