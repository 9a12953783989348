// Faults around a run of the real Formiva: the CAD killed or hung in the middle of a
// command-line run, huge settings, strangers on the bus. Every run ends within its bound with its
// message and exit code, leaves no CAD and no temporary file behind, and leaves each settings
// file as it was or as a clean run leaves it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/unfold/app/fault_checks.h"
#include "tests/unfold/app/faults_fixture.h"
#include "tests/unfold/app/program_rig.h"

namespace {

using ::testing::HasSubstr;
using namespace std::chrono_literals;

struct Formiva {
  static constexpr const char* kKind = "parametric";
  static constexpr const char* kPath = FORMIVA_PATH;
  static constexpr const char* kFiles[] = {"shelf.xlsx", "tray.xlsx"};
  static constexpr std::chrono::seconds kRunBound{180};
  static constexpr const char* kLostText = "Please reboot Formiva.Because Korvane doesn't run.";
};

constexpr std::chrono::seconds kRunBound = Formiva::kRunBound;

class FormivaFaults : public app_e2e::FaultsFixture<Formiva> {
 protected:
  // A run that lost its CAD: message 304 and exit code 3, both workbooks named as failed in
  // the summary, nothing executed after the loss, no CAD and no temporary file left.
  static void ExpectAbortedRun(const app_e2e::ProgramRig& rig, const app_e2e::RunResult& result,
                               const app_e2e::SettingsSnapshot& before) {
    ExpectLostCad(rig, result, before);
    const std::map<std::string, std::string> results = app_e2e::SummaryResults(rig);
    EXPECT_EQ(results, (std::map<std::string, std::string>{{rig.JobFile("shelf.xlsx"), "failed"},
                                                           {rig.JobFile("tray.xlsx"), "failed"}}))
        << result.err;
  }
};

TEST_F(FormivaFaults, ACadKilledMidRunStopsTheRunAtTheFirstLostCall) {
  app_e2e::ProgramRig rig("parametric", "exit_after_entries 1\n");
  const app_e2e::SettingsSnapshot before(rig);
  const app_e2e::RunResult result = rig.Run(FORMIVA_PATH, SummaryAndFiles(rig), kRunBound);
  ExpectAbortedRun(rig, result, before);
  // The CAD was gone at the second commit: nothing was called on after it.
  std::size_t commits = 0;
  for (const std::string& op : rig.Operations()) {
    commits += op == "ParametricService.CommitEntry" ? 1 : 0;
    EXPECT_NE(op, "ParametricService.Execute");
  }
  EXPECT_EQ(commits, 2u);
}

TEST_F(FormivaFaults, ACadHungInAShortCallIsGivenUpOnceAndEnded) {
  app_e2e::ProgramRig rig("parametric", "hang ParametricService.AddWorkbook 600 2\n");
  rig.AppendProductConfig(app_e2e::kShortCadBounds);
  const app_e2e::SettingsSnapshot before(rig);
  const auto started = std::chrono::steady_clock::now();
  const app_e2e::RunResult result = rig.Run(FORMIVA_PATH, SummaryAndFiles(rig), kRunBound);
  EXPECT_LT(std::chrono::steady_clock::now() - started, 90s);
  EXPECT_THAT(result.err, HasSubstr("AddWorkbook got no answer within 3 s"));
  ExpectAbortedRun(rig, result, before);
}

TEST_F(FormivaFaults, ACadHungInExecuteIsGivenUpAtTheWorkBound) {
  app_e2e::ProgramRig rig("parametric", "hang ParametricService.Execute 600 1\n");
  rig.AppendProductConfig(app_e2e::kShortCadBounds);
  const app_e2e::SettingsSnapshot before(rig);
  const app_e2e::RunResult result = rig.Run(FORMIVA_PATH, SummaryAndFiles(rig), kRunBound);
  EXPECT_THAT(result.err, HasSubstr("Execute got no answer within 4 s"));
  ExpectAbortedRun(rig, result, before);
}

TEST_F(FormivaFaults, AHugeSettingsFileIsRefusedWithAReasonAndKept) {
  app_e2e::ProgramRig rig("parametric");
  {
    std::ofstream out(rig.JobFile("ParametricParameter.ini"), std::ios::binary | std::ios::app);
    out << "\n[Padding]\nLine=" << std::string(2 * 1024 * 1024, 'x') << "\n";
  }
  const app_e2e::SettingsSnapshot before(rig);
  const app_e2e::RunResult result = rig.Run(FORMIVA_PATH, SummaryAndFiles(rig), kRunBound);
  ASSERT_TRUE(result.ended);
  EXPECT_THAT(result.err, HasSubstr(rig.JobFile("ParametricParameter.ini") + ": too large"));
  EXPECT_TRUE(rig.CadGone());
  EXPECT_EQ(app_e2e::SettingsSnapshot(rig).Text("job/ParametricParameter.ini"),
            before.Text("job/ParametricParameter.ini"));
  app_e2e::ExpectNoJobSettingsOutsideTheJob(rig, before);
}

TEST_F(FormivaFaults, EventsFromAStrangerOnTheBusChangeNothing) {
  app_e2e::ProgramRig rig("parametric", "hang ParametricService.Execute 3 1\n");
  const platform::ProcessId program = rig.Start(FORMIVA_PATH, SummaryAndFiles(rig));
  ASSERT_TRUE(rig.WaitForCall("ParametricService.CommitEntry", 2, kRunBound));
  const app_e2e::StrangerAnswers answers = app_e2e::SendStrangerEvents(rig, "OnAnotherFormiva");
  const app_e2e::RunResult result = rig.Wait(program, kRunBound);

  EXPECT_TRUE(answers.found_sink);
  EXPECT_EQ(answers.accepted, 0u);
  ASSERT_TRUE(result.ended);
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_THAT(rig.JobFiles(), ::testing::IsSupersetOf({"shelf.SLDASM", "tray.SLDASM"}));
}

}  // namespace
