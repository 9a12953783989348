// Faults around a run of the real Tessaro: the CAD killed, hung or gone with its bus, damaged
// and huge settings, strangers on the bus. Every run must end within its bound with its message
// and exit code, leave no CAD and no temporary file behind, and leave each settings file as it
// was or as a clean run leaves it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/private_bus.h"
#include "tests/unfold/app/fault_checks.h"
#include "tests/unfold/app/program_rig.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using namespace std::chrono_literals;

constexpr std::chrono::seconds kRunBound{120};
constexpr const char* kLostText = "Please reboot Tessaro.Because Korvane doesn't run.";

class TessaroFaults : public testing::Test {
 protected:
  // What a clean run of the same two files leaves in the settings files.
  static void SetUpTestSuite() {
    app_e2e::ProgramRig rig("unfold");
    const app_e2e::RunResult result = rig.Run(TESSARO_PATH, Files(rig), kRunBound);
    ASSERT_EQ(result.exit_code, 0) << result.err;
    clean_ = new app_e2e::SettingsSnapshot(rig);
  }
  static void TearDownTestSuite() {
    delete clean_;
    clean_ = nullptr;
  }

  static std::vector<std::string> Files(const app_e2e::ProgramRig& rig) {
    return {rig.JobFile("bracket.igs"), rig.JobFile("cover.stp")};
  }
  std::vector<std::string> SummaryAndFiles(const app_e2e::ProgramRig& rig) const {
    std::vector<std::string> arguments = {"--summary", rig.TempPath("summary.json")};
    for (const std::string& file : Files(rig)) {
      arguments.push_back(file);
    }
    return arguments;
  }

  // A run that lost its CAD: exit code 3 with the reason, the file not done named in the
  // summary, no CAD and no temporary file left, settings as before or as a clean run leaves them.
  static void ExpectAbortedRun(const app_e2e::ProgramRig& rig, const app_e2e::RunResult& result,
                               const app_e2e::SettingsSnapshot& before) {
    ASSERT_TRUE(result.ended) << result.err;
    EXPECT_EQ(result.exit_code, 3) << result.err;
    EXPECT_THAT(result.err, HasSubstr(kLostText));
    const std::map<std::string, std::string> results = app_e2e::SummaryResults(rig);
    ASSERT_TRUE(results.count(rig.JobFile("cover.stp"))) << result.err;
    EXPECT_EQ(results.at(rig.JobFile("cover.stp")), "failed");
    EXPECT_TRUE(rig.CadGone());
    EXPECT_THAT(rig.TemporaryFilesLeft(), ::testing::IsEmpty());
    app_e2e::ExpectSettingsKept(rig, before, *clean_);
  }

  static app_e2e::SettingsSnapshot* clean_;
};

app_e2e::SettingsSnapshot* TessaroFaults::clean_ = nullptr;

TEST_F(TessaroFaults, ACadKilledMidRunIsAnAbortedRun) {
  app_e2e::ProgramRig rig("unfold", "exit_after_entries 1\n");
  const app_e2e::SettingsSnapshot before(rig);
  const app_e2e::RunResult result = rig.Run(TESSARO_PATH, SummaryAndFiles(rig), kRunBound);
  ExpectAbortedRun(rig, result, before);
}

TEST_F(TessaroFaults, ACadHungInAShortCallIsGivenUpAtItsBoundAndEnded) {
  app_e2e::ProgramRig rig("unfold", "hang UnfoldBatchService.SetFileEntry 600 2\n");
  rig.AppendProductConfig(app_e2e::kShortCadBounds);
  const app_e2e::SettingsSnapshot before(rig);
  const auto started = std::chrono::steady_clock::now();
  const app_e2e::RunResult result = rig.Run(TESSARO_PATH, SummaryAndFiles(rig), kRunBound);
  // The bound of one call and the grace, not one bound per call still to come.
  EXPECT_LT(std::chrono::steady_clock::now() - started, 60s);
  EXPECT_THAT(result.err, HasSubstr("taken as hung"));
  ExpectAbortedRun(rig, result, before);
}

TEST_F(TessaroFaults, ACadHungInTheLongCallIsGivenUpAtTheWorkBound) {
  app_e2e::ProgramRig rig("unfold", "hang UnfoldBatchService.CommitEntry 600 1\n");
  rig.AppendProductConfig(app_e2e::kShortCadBounds);
  const app_e2e::SettingsSnapshot before(rig);
  const app_e2e::RunResult result = rig.Run(TESSARO_PATH, SummaryAndFiles(rig), kRunBound);
  EXPECT_THAT(result.err, HasSubstr("CommitEntry got no answer within 4 s"));
  ExpectAbortedRun(rig, result, before);
}

TEST_F(TessaroFaults, ACadStoppedMidRunIsEndedAlthoughItCannotAnswer) {
  // The first entry's file takes two seconds to open: time to stop the CAD in the middle.
  app_e2e::ProgramRig rig("unfold", "hang UnfoldBatchService.SetFileEntry 2 1\n");
  rig.AppendProductConfig(app_e2e::kShortCadBounds);
  const app_e2e::SettingsSnapshot before(rig);
  const platform::ProcessId program = rig.Start(TESSARO_PATH, SummaryAndFiles(rig));
  ASSERT_TRUE(rig.WaitForCall("UnfoldBatchService.BeginBatch", 1, kRunBound));
  ASSERT_NE(rig.StartedCad(), 0u);
  ::kill(static_cast<pid_t>(rig.StartedCad()), SIGSTOP);
  const app_e2e::RunResult result = rig.Wait(program, kRunBound);
  ExpectAbortedRun(rig, result, before);
}

TEST_F(TessaroFaults, TheSessionBusGoingMidRunIsAnAbortedRunNotACrash) {
  test_support::PrivateBus bus;
  ASSERT_TRUE(bus.Started()) << "dbus-daemon --session could not be started";
  app_e2e::ProgramRig rig("unfold", "hang UnfoldBatchService.CommitEntry 5 1\n");
  const app_e2e::SettingsSnapshot before(rig);
  const platform::ProcessId program = rig.Start(TESSARO_PATH, SummaryAndFiles(rig));
  ASSERT_TRUE(rig.WaitForCall("UnfoldBatchService.SetFileEntry", 1, kRunBound));
  ASSERT_TRUE(bus.End());
  const app_e2e::RunResult result = rig.Wait(program, kRunBound);
  EXPECT_THAT(result.err, Not(HasSubstr("terminate called")));
  ExpectAbortedRun(rig, result, before);
}

TEST_F(TessaroFaults, DamagedSettingsAreReadAsTheyStandAndNotCopiedElsewhere) {
  app_e2e::ProgramRig rig("unfold");
  std::string junk;
  for (int i = 0; i < 4096; ++i) {
    junk.push_back(static_cast<char>((i * 7919) % 256));
  }
  std::ofstream(rig.JobFile("Parameter.ini"), std::ios::binary) << junk;
  const app_e2e::SettingsSnapshot before(rig);
  const app_e2e::RunResult result = rig.Run(TESSARO_PATH, SummaryAndFiles(rig), kRunBound);
  ASSERT_TRUE(result.ended);
  // Whatever the junk switches on or off, the run ends with a verdict and says what it used.
  EXPECT_THAT(result.exit_code, ::testing::AnyOf(0, 1, 3)) << result.err;
  EXPECT_TRUE(rig.CadGone());
  EXPECT_THAT(rig.TemporaryFilesLeft(), ::testing::IsEmpty());
  // No settings file appears or changes in a folder the operator did not name.
  app_e2e::ExpectNoJobSettingsOutsideTheJob(rig, before);
}

TEST_F(TessaroFaults, AHugeSettingsFileIsRefusedWithAReasonAndKept) {
  app_e2e::ProgramRig rig("unfold");
  {
    std::ofstream out(rig.JobFile("Parameter.ini"), std::ios::binary | std::ios::app);
    out << "\n[Padding]\nLine=" << std::string(2 * 1024 * 1024, 'x') << "\n";
  }
  const app_e2e::SettingsSnapshot before(rig);
  const auto started = std::chrono::steady_clock::now();
  const app_e2e::RunResult result = rig.Run(TESSARO_PATH, SummaryAndFiles(rig), kRunBound);
  ASSERT_TRUE(result.ended);
  EXPECT_LT(std::chrono::steady_clock::now() - started, 60s);
  EXPECT_THAT(result.err, HasSubstr(rig.JobFile("Parameter.ini") + ": too large"));
  EXPECT_TRUE(rig.CadGone());
  EXPECT_EQ(app_e2e::SettingsSnapshot(rig).Text("job/Parameter.ini"),
            before.Text("job/Parameter.ini"));
  app_e2e::ExpectNoJobSettingsOutsideTheJob(rig, before);
}

// Outputs that cannot be written are failed files; the settings there stay as they were.
TEST_F(TessaroFaults, AReadOnlyOrFullTargetFolderFailsItsFilesAndKeepsItsSettings) {
  for (const bool full : {false, true}) {
    SCOPED_TRACE(full ? "full" : "read-only");
    app_e2e::ProgramRig rig("unfold");
    std::string why_not;
    const std::unique_ptr<app_e2e::FolderMount> mount =
        full ? app_e2e::FolderMount::Full(rig.Job(), why_not)
             : app_e2e::FolderMount::ReadOnly(rig.Job(), why_not);
    if (!mount) {
      GTEST_SKIP() << why_not;
    }
    const app_e2e::SettingsSnapshot before(rig);
    const app_e2e::RunResult result = rig.Run(TESSARO_PATH, SummaryAndFiles(rig), kRunBound);
    ASSERT_TRUE(result.ended);
    EXPECT_THAT(result.exit_code, ::testing::AnyOf(1, 3)) << result.err;
    const std::map<std::string, std::string> results = app_e2e::SummaryResults(rig);
    for (const std::string& file : Files(rig)) {
      EXPECT_EQ(results.count(file) ? results.at(file) : "none", "failed") << file;
    }
    EXPECT_FALSE(rig.Exists(rig.JobFile("bracket.SLDPRT")));
    EXPECT_TRUE(rig.CadGone());
    EXPECT_THAT(rig.TemporaryFilesLeft(), ::testing::IsEmpty());
    EXPECT_EQ(app_e2e::SettingsSnapshot(rig).Text("job/Parameter.ini"),
              before.Text("job/Parameter.ini"));
    app_e2e::ExpectNoJobSettingsOutsideTheJob(rig, before);
  }
}

TEST_F(TessaroFaults, EventsFromAStrangerOnTheBusChangeNothing) {
  // The first commit takes three seconds: the stranger speaks meanwhile.
  app_e2e::ProgramRig rig("unfold", "hang UnfoldBatchService.CommitEntry 3 1\n");
  const platform::ProcessId program = rig.Start(TESSARO_PATH, SummaryAndFiles(rig));
  ASSERT_TRUE(rig.WaitForCall("UnfoldBatchService.SetFileEntry", 1, kRunBound));
  const app_e2e::StrangerAnswers answers = app_e2e::SendStrangerEvents(rig, "OnAnotherTessaro");
  const app_e2e::RunResult result = rig.Wait(program, kRunBound);

  EXPECT_TRUE(answers.found_sink);
  EXPECT_EQ(answers.accepted, 0u);
  ASSERT_TRUE(result.ended);
  EXPECT_EQ(result.exit_code, 0) << result.err;
  std::size_t batches = 0;
  for (const std::string& op : rig.Operations()) {
    batches += op == "UnfoldBatchService.BeginBatch" ? 1 : 0;
  }
  EXPECT_EQ(batches, 1u);
  EXPECT_TRUE(rig.Exists(rig.JobFile("cover.SLDPRT")));
}

}  // namespace
