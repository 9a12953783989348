// Faults around a run of the real Tessaro: the CAD killed, hung or gone with its bus, damaged
// and huge settings, strangers on the bus. Every run must end within its bound with its message
// and exit code, leave no CAD and no temporary file behind, and leave each settings file as it
// was or as a clean run leaves it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "platform/ini_encoding.h"
#include "platform/utf16.h"
#include "tests/support/private_bus.h"
#include "tests/support/temp_folder.h"
#include "tests/unfold/app/fault_checks.h"
#include "tests/unfold/app/faults_fixture.h"
#include "tests/unfold/app/program_rig.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using namespace std::chrono_literals;
using namespace std::string_literals;

struct Tessaro {
  static constexpr const char* kKind = "unfold";
  static constexpr const char* kPath = TESSARO_PATH;
  static constexpr const char* kFiles[] = {"bracket.igs", "cover.stp"};
  static constexpr std::chrono::seconds kRunBound{120};
  static constexpr const char* kLostText = "Please reboot Tessaro.Because Korvane doesn't run.";
};

constexpr std::chrono::seconds kRunBound = Tessaro::kRunBound;

class TessaroFaults : public app_e2e::FaultsFixture<Tessaro> {
 protected:
  // A run that lost its CAD: exit code 3 with the reason, the file not done named in the
  // summary, no CAD and no temporary file left, settings as before or as a clean run leaves them.
  static void ExpectAbortedRun(const app_e2e::ProgramRig& rig, const app_e2e::RunResult& result,
                               const app_e2e::SettingsSnapshot& before) {
    ExpectLostCad(rig, result, before);
    const std::map<std::string, std::string> results = app_e2e::SummaryResults(rig);
    ASSERT_TRUE(results.count(rig.JobFile("cover.stp"))) << result.err;
    EXPECT_EQ(results.at(rig.JobFile("cover.stp")), "failed");
  }
};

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

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A profile file in UTF-16LE after its mark is the same settings as in 8 bits: the run is a
// clean run, and whatever it writes back stays UTF-16LE with the text a clean run leaves.
TEST_F(TessaroFaults, SettingsInUtf16AreTheSameSettingsAndStayUtf16) {
  // The clean run first: a rig's end takes the environment it set up with it.
  const std::vector<std::string> clean_operations = [] {
    app_e2e::ProgramRig clean_rig("unfold");
    clean_rig.Run(TESSARO_PATH, Files(clean_rig), kRunBound);
    return clean_rig.Operations();
  }();
  app_e2e::ProgramRig rig("unfold");
  const std::string settings = rig.JobFile("Parameter.ini");
  platform::ini::Utf16Text wide;
  wide.units = platform::Utf8ToUtf16(test_support::ReadBytes(settings));
  WriteBytes(settings, platform::ini::EncodeUtf16File(wide));

  const app_e2e::RunResult result = rig.Run(TESSARO_PATH, SummaryAndFiles(rig), kRunBound);
  ASSERT_TRUE(result.ended);
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(rig.Operations(), clean_operations);
  const std::string after = test_support::ReadBytes(settings);
  ASSERT_TRUE(platform::ini::HasUtf16Bom(after));
  EXPECT_EQ(app_e2e::WithRootMarked(
                rig, platform::Utf16ToUtf8(platform::ini::DecodeUtf16File(after).units)),
            clean_->Text("job/Parameter.ini"));
  EXPECT_THAT(rig.TemporaryFilesLeft(), ::testing::IsEmpty());
}

// Settings in encodings a profile file does not know: a UTF-8 mark is part of the first line
// (which then opens no section: the folder has no target path, so no material table either) and
// bytes that are not UTF-8 are text like any other. The run ends with its verdict and reason,
// keeps the odd bytes where they stood and writes nothing elsewhere.
TEST_F(TessaroFaults, SettingsWithAUtf8MarkOrStrayBytesAreReadAsTheyStand) {
  struct Case {
    const char* name;
    std::string prefix;    // put before the file's text
    std::string appended;  // added at its end
    std::string kept;      // bytes that must still be in the file after the run
    int exit_code;
    std::string reason;  // on stderr
  };
  const std::vector<Case> cases = {
      {"UTF-8 mark", "\xEF\xBB\xBF", "", "\xEF\xBB\xBF", 3, "There is no material table."},
      {"Latin-1 bytes", "", "[Notes]\nWho=Fran\xE7ois M\xFCller\n", "Fran\xE7ois M\xFCller", 0, ""},
      {"cut UTF-8 and NUL", "", "[Notes]\nWho=\xE3\x81\nNul=a\0b\n"s, "Who=\xE3\x81\n", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app_e2e::ProgramRig rig("unfold");
    const std::string settings = rig.JobFile("Parameter.ini");
    const std::string bytes = c.prefix + test_support::ReadBytes(settings) + c.appended;
    WriteBytes(settings, bytes);
    const app_e2e::SettingsSnapshot before(rig);
    const app_e2e::RunResult result = rig.Run(TESSARO_PATH, SummaryAndFiles(rig), kRunBound);
    ASSERT_TRUE(result.ended);
    EXPECT_EQ(result.exit_code, c.exit_code) << result.err;
    EXPECT_THAT(result.err, HasSubstr(c.reason));
    EXPECT_TRUE(rig.CadGone());
    EXPECT_THAT(rig.TemporaryFilesLeft(), ::testing::IsEmpty());
    EXPECT_NE(test_support::ReadBytes(settings).find(c.kept), std::string::npos);
    app_e2e::ExpectNoJobSettingsOutsideTheJob(rig, before);
  }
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
