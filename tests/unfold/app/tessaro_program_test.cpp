// Tessaro's program file end to end: the real program on a work copy of the sample target
// folder, starting the stand-in CAD through the product folder.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/journal_normal_form.h"
#include "tests/unfold/app/program_rig.h"

namespace {

using app_e2e::FindOperation;
using ::testing::HasSubstr;
using ::testing::IsSupersetOf;
using ::testing::Not;

// Run and Wait end a program that is still running at this bound and report ended as false, so a
// hang becomes a failed assertion and not a stuck test. It also limits the waits for a journal
// entry.
constexpr std::chrono::seconds kRunBound{120};

TEST(TessaroProgram, CommandLineFilesAreUnfoldedLoggedAndTheProgramCloses) {
  app_e2e::ProgramRig rig("unfold");
  const app_e2e::RunResult result =
      rig.Run(TESSARO_PATH, {rig.JobFile("bracket.igs"), rig.JobFile("cover.stp")}, kRunBound);

  ASSERT_TRUE(result.ended);
  EXPECT_EQ(result.exit_code, 0);
  const std::vector<std::string> operations = rig.Operations();
  const std::size_t arguments = FindOperation(operations, "UnfoldBatchService.SetArguments");
  const std::size_t registered = FindOperation(operations, "UnfoldBatchService.SetTessaroRunning");
  const std::size_t begun = FindOperation(operations, "UnfoldBatchService.BeginBatch", registered);
  const std::size_t first_entry =
      FindOperation(operations, "UnfoldBatchService.CommitEntry", begun);
  const std::size_t second_entry =
      FindOperation(operations, "UnfoldBatchService.CommitEntry", first_entry + 1);
  const std::size_t ended = FindOperation(operations, "UnfoldBatchService.EndBatch", second_entry);
  EXPECT_LT(arguments, registered);
  EXPECT_LT(registered, begun);
  EXPECT_LT(begun, first_entry);
  EXPECT_LT(first_entry, second_entry);
  EXPECT_LT(second_entry, ended);
  EXPECT_LT(ended, operations.size());
  EXPECT_THAT(rig.JobFiles(), IsSupersetOf({"bracket.SLDPRT", "cover.SLDPRT", "bracket_log.htm",
                                            "cover_log.htm", "TessaroLog.htm"}));
  // The CAD this program started ends with it.
  EXPECT_TRUE(rig.CadGone());
}

TEST(TessaroProgram, ACommandLineBatchMakesTheCallsOnRecordForEverySystem) {
  // The same record holds the Windows programs' run against the stand-in over COM.
  app_e2e::ProgramRig rig("unfold");
  const app_e2e::RunResult result =
      rig.Run(TESSARO_PATH, {rig.JobFile("bracket.igs"), rig.JobFile("cover.stp")}, kRunBound);
  ASSERT_TRUE(result.ended);
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_TRUE(test_support::MatchesJournalOnRecord(
      rig.JournalNormalForm(), std::string(TF_TEST_DATA_DIR) + "/journals/tessaro-batch.txt"));
}

TEST(TessaroProgram, AFileTypeSwitchedOffInItsFolderIsNotHandedOver) {
  app_e2e::ProgramRig rig("unfold");
  // The sample folder takes IGES and STEP only.
  const std::string other = rig.JobFile("part.sat");
  // The file really exists, so its type is left as the reason for the skip, not its absence.
  std::ofstream(other) << "ACIS stand-in text\n";
  const app_e2e::RunResult result =
      rig.Run(TESSARO_PATH, {rig.JobFile("bracket.igs"), other}, kRunBound);

  ASSERT_TRUE(result.ended);
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_THAT(result.err, HasSubstr("skipped " + other + ": its type is not switched on"));
  // Just the SetFileEntry calls are looked at, since these hand a file over. The loop would also
  // pass with no such call at all; the check for bracket.SLDPRT after it shows that the run did
  // its work.
  for (const cadsim::JournalEntry& entry : rig.Journal()) {
    if (entry.op == "UnfoldBatchService.SetFileEntry") {
      EXPECT_EQ(entry.args.find("part.sat"), std::string::npos) << entry.args;
    }
  }
  EXPECT_TRUE(rig.Exists(rig.JobFile("bracket.SLDPRT")));
}

// Exit codes end to end: one case per code a run can end with.
struct ExitCase {
  // Becomes the last part of the test's name, so it must be unique among the cases and hold only
  // characters GoogleTest accepts there. The cases fill the fields by position, so a field added
  // in the middle shifts the values after it.
  const char* name;
  // GoogleTest finds this by argument-dependent lookup and prints the case's name in place of a
  // dump of the object's bytes.
  friend void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.name; }
  // Files of the job folder to hand over; "+name" makes an empty file of that name first.
  std::vector<std::string> files;
  // Done to the job folder before the run.
  bool remove_material_table = false;
  int exit_code = 0;
  // A part of stderr, not the whole of it, so a case can give the fixed start of a message and
  // leave out wording that comes from elsewhere.
  const char* said = "";
};

class TessaroExitCodes : public ::testing::TestWithParam<ExitCase> {};

TEST_P(TessaroExitCodes, TheExitCodeTellsWhatBecameOfTheFiles) {
  const ExitCase& wanted = GetParam();
  app_e2e::ProgramRig rig("unfold");
  std::vector<std::string> arguments;
  for (const std::string& file : wanted.files) {
    // The mark is cut off for both the file and the argument: "+empty.igs" creates empty.igs and
    // passes its path. front() needs a non-empty name, so a case must not list an empty string.
    if (file.front() == '+') {
      // The unnamed stream creates the file and closes it at the end of the statement, so the
      // program finds it complete and zero bytes long.
      std::ofstream(rig.JobFile(file.substr(1)));
      arguments.push_back(rig.JobFile(file.substr(1)));
    } else {
      arguments.push_back(rig.JobFile(file));
    }
  }
  if (wanted.remove_material_table) {
    std::filesystem::remove(rig.JobFile("Material.txt"));
  }
  const app_e2e::RunResult result = rig.Run(TESSARO_PATH, arguments, kRunBound);

  ASSERT_TRUE(result.ended);
  EXPECT_EQ(result.exit_code, wanted.exit_code) << result.err;
  EXPECT_THAT(result.err, HasSubstr(wanted.said));
  EXPECT_TRUE(rig.CadGone());
}

// Code 0 means no file failed, 1 that a file failed beside one that was done, and 3 that the run
// could not do its work, here for two different reasons. Codes 2 and 4 come from starts that are
// turned down and have their own tests below.
INSTANTIATE_TEST_SUITE_P(
    Cases, TessaroExitCodes,
    ::testing::Values(
        ExitCase{"AllDone", {"bracket.igs", "cover.stp"}, false, 0, "2 done, 0 failed, 0 skipped"},
        ExitCase{"OneFileFailed",
                 {"bracket.igs", "+empty.igs"},
                 false,
                 1,
                 "failed " /* the add-in's word for the empty file follows */},
        ExitCase{"NoMaterialTable", {"bracket.igs"}, true, 3, "There is no material table."},
        ExitCase{"NothingCouldBeHandedOver",
                 {"+part.sat"},
                 false,
                 3,
                 "none of the files given could be handed over"}),
    [](const ::testing::TestParamInfo<ExitCase>& tested) {
      return std::string(tested.param.name);
    });

TEST(TessaroProgram, WithoutProductConfigurationTheStartFailsWithAReason) {
  // The rig has to exist before the variable is changed: it sets up the environment that the
  // program inherits, and the path to a file that does not exist must replace the rig's own value.
  app_e2e::ProgramRig rig("unfold");
  ::setenv("TESSARO_PRODUCT_CONFIG", rig.TempPath("missing.ini").c_str(), 1);
  const app_e2e::RunResult result = rig.Run(TESSARO_PATH, {rig.JobFile("bracket.igs")}, kRunBound);

  ASSERT_TRUE(result.ended);
  EXPECT_EQ(result.exit_code, 4);
  EXPECT_THAT(result.err, HasSubstr("product configuration"));
}

TEST(TessaroProgram, AnUnknownOptionIsAUsageErrorAndStartsNothing) {
  app_e2e::ProgramRig rig("unfold");
  const app_e2e::RunResult result = rig.Run(TESSARO_PATH, {"--bogus", "a.igs"}, kRunBound);

  ASSERT_TRUE(result.ended);
  EXPECT_EQ(result.exit_code, 2);
  EXPECT_THAT(result.err, HasSubstr("unknown option --bogus"));
  EXPECT_TRUE(rig.Journal().empty());
}

TEST(TessaroProgram, HelpAndVersionPrintAndTouchNothing) {
  // Each option comes with a file that could be unfolded, so the test shows that the option wins
  // over the work. A new rig per option keeps one round's journal and folders out of the next.
  for (const std::string option : {"--help", "-h", "--version", "-V"}) {
    app_e2e::ProgramRig rig("unfold");
    const std::string home = rig.TempPath("home");
    // The folder must exist even if the program never touches it, because
    // std::filesystem::is_empty throws on a missing path. XDG_CONFIG_HOME is unset below since it
    // would take precedence over HOME and lead writes past this check.
    std::filesystem::create_directories(home);
    ::setenv("HOME", home.c_str(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
    const std::vector<std::string> before = rig.JobFiles();
    const app_e2e::RunResult result =
        rig.Run(TESSARO_PATH, {option, rig.JobFile("bracket.igs")}, kRunBound);

    ASSERT_TRUE(result.ended) << option;
    EXPECT_EQ(result.exit_code, 0) << option;
    EXPECT_THAT(result.out, HasSubstr("tessaro")) << option;
    EXPECT_TRUE(result.err.empty()) << result.err;
    // No CAD was started or asked, nothing was written in the home or the job folder.
    EXPECT_TRUE(rig.Journal().empty()) << option;
    EXPECT_TRUE(std::filesystem::is_empty(home)) << option;
    EXPECT_EQ(rig.JobFiles(), before) << option;
  }
}

TEST(TessaroProgram, ARelativePathIsTakenFromTheWorkingFolder) {
  app_e2e::ProgramRig rig("unfold");
  const std::filesystem::path before = std::filesystem::current_path();
  // The started program inherits the working folder of this process. It is set back right after
  // the run and before the first ASSERT, which would leave the function early and pass the changed
  // folder on to later tests.
  std::filesystem::current_path(rig.Job());
  const app_e2e::RunResult result = rig.Run(TESSARO_PATH, {"bracket.igs"}, kRunBound);
  std::filesystem::current_path(before);

  ASSERT_TRUE(result.ended);
  EXPECT_EQ(result.exit_code, 0) << result.err;
  // The arguments are compared as compact JSON: the outer array is the call's argument list, the
  // inner one its single entry, as in [["<job>/bracket.igs",""]]. The CAD must thus get the full
  // path although the command line held a bare name.
  EXPECT_EQ(
      rig.CountCalls(
          "UnfoldBatchService.SetFileEntry",
          nlohmann::json::array({nlohmann::json::array({rig.JobFile("bracket.igs"), ""})}).dump()),
      1u);
  EXPECT_TRUE(rig.Exists(rig.JobFile("bracket.SLDPRT")));
}

TEST(TessaroProgram, ProgressAndSummaryLinesAndQuiet) {
  app_e2e::ProgramRig rig("unfold");
  const app_e2e::RunResult loud =
      rig.Run(TESSARO_PATH, {rig.JobFile("bracket.igs"), rig.JobFile("cover.stp")}, kRunBound);
  EXPECT_THAT(loud.err, HasSubstr("tessaro: 1/2 bracket.igs"));
  EXPECT_THAT(loud.err, HasSubstr("tessaro: 2/2 cover.stp"));
  EXPECT_THAT(loud.err, HasSubstr("tessaro: done bracket.igs"));
  EXPECT_THAT(loud.err, HasSubstr("tessaro: 2 done, 0 failed, 0 skipped in "));

  // Quiet also drops the note about a skipped file: x.sat is of a type that is switched off, yet
  // stderr stays empty and the exit code is 0.
  const app_e2e::RunResult quiet =
      rig.Run(TESSARO_PATH, {"-q", rig.JobFile("bracket.igs"), rig.JobFile("x.sat")}, kRunBound);
  EXPECT_EQ(quiet.exit_code, 0);
  EXPECT_EQ(quiet.err, "");
}

TEST(TessaroProgram, TheSummaryFileHoldsEachFileWithItsResult) {
  app_e2e::ProgramRig rig("unfold");
  std::ofstream(rig.JobFile("empty.igs"));
  const std::string summary = rig.TempPath("summary.json");
  // One file for each result: bracket.igs is done, the empty file fails and part.sat is skipped
  // for its type. The single failure decides the exit code, 1.
  const app_e2e::RunResult result = rig.Run(TESSARO_PATH,
                                            {"--summary", summary, rig.JobFile("bracket.igs"),
                                             rig.JobFile("empty.igs"), rig.JobFile("part.sat")},
                                            kRunBound);
  ASSERT_TRUE(result.ended);
  EXPECT_EQ(result.exit_code, 1);

  std::ifstream in(summary);
  const nlohmann::json json = nlohmann::json::parse(in);
  EXPECT_EQ(json.at("program"), "tessaro");
  EXPECT_FALSE(json.at("version").get<std::string>().empty());
  EXPECT_EQ(json.at("exit_code"), 1);
  EXPECT_EQ(json.at("target_folders"), nlohmann::json::array({rig.Job()}));
  EXPECT_EQ(json.at("settings_files"), nlohmann::json::array({rig.JobFile("Parameter.ini")}));
  // Keyed by path, so the order of the entries in the summary does not matter; a path listed twice
  // would show up once, with its last result.
  std::map<std::string, std::string> results;
  for (const nlohmann::json& file : json.at("files")) {
    results[file.at("path")] = file.at("result");
  }
  EXPECT_EQ(results, (std::map<std::string, std::string>{{rig.JobFile("bracket.igs"), "done"},
                                                         {rig.JobFile("empty.igs"), "failed"},
                                                         {rig.JobFile("part.sat"), "skipped"}}));
  // The times are compared as text, which follows the clock only while both have the same
  // fixed-width form with the largest unit first.
  EXPECT_LE(json.at("started").get<std::string>(), json.at("ended").get<std::string>());
}

TEST(TessaroProgram, ExplainListsTheRunWithoutStartingTheCad) {
  app_e2e::ProgramRig rig("unfold");
  std::ofstream(rig.JobFile("part.sat")) << "ACIS\n";
  const app_e2e::RunResult result = rig.Run(
      TESSARO_PATH,
      {"--explain", rig.JobFile("cover.stp"), rig.JobFile("part.sat"), rig.JobFile("bracket.igs")},
      kRunBound);

  ASSERT_TRUE(result.ended);
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_TRUE(rig.Journal().empty());
  EXPECT_THAT(result.out, HasSubstr("3 arguments, 2 to hand over, 1 to skip"));
  EXPECT_THAT(result.out, HasSubstr("Before the run:\n  target folder   " + rig.Job() + "\n"));
  // The numbers count the files to hand over, not the arguments: bracket.igs is the third argument
  // but number 2, because part.sat between them is skipped.
  const std::size_t cover = result.out.find("1. " + rig.JobFile("cover.stp"));
  const std::size_t bracket = result.out.find("2. " + rig.JobFile("bracket.igs"));
  EXPECT_LT(cover, bracket);
  // find gives npos, the largest value, for a missing text. A missing cover.stp fails the
  // comparison above, but a missing bracket.igs would pass it and needs this check.
  EXPECT_NE(bracket, std::string::npos);
  EXPECT_THAT(result.out, HasSubstr("settings        " + rig.JobFile("Parameter.ini")));
  EXPECT_THAT(result.out, HasSubstr("material table  " + rig.JobFile("Material.txt")));
  EXPECT_THAT(result.out, HasSubstr(rig.JobFile("part.sat") + "\n      its type (sat) is not"));
  EXPECT_FALSE(rig.Exists(rig.JobFile("cover.SLDPRT")));
}

TEST(TessaroProgram, TermWhileIdleClosesNormallyAndTheNextStartWorks) {
  app_e2e::ProgramRig rig("unfold");
  // With a CAD already running the program attaches to it and leaves it up, so the second start
  // below meets the same CAD and would notice a registration left behind.
  ASSERT_TRUE(rig.StartCad(std::chrono::seconds(30)));
  const platform::ProcessId idle = rig.Start(TESSARO_PATH, {});
  // Without files the program stays open. The signal waits for the registration, so that there is
  // something to withdraw.
  ASSERT_TRUE(rig.WaitForCall("UnfoldBatchService.SetTessaroRunning", 1, kRunBound));
  ::kill(static_cast<pid_t>(idle), SIGTERM);
  const app_e2e::RunResult closed = rig.Wait(idle, kRunBound);

  ASSERT_TRUE(closed.ended);
  EXPECT_EQ(closed.exit_code, 0) << closed.err;
  // The normal close: the registration withdrawn, the events unadvised.
  EXPECT_EQ(rig.CountCalls("UnfoldBatchService.SetTessaroRunning", "[0]"), 1u);
  // A bound of zero asks just what the journal already holds; the program has ended, so there is
  // nothing more to wait for.
  EXPECT_TRUE(rig.WaitForCall("AddInHub.Unadvise", 1, std::chrono::seconds(0)));

  const app_e2e::RunResult next = rig.Run(TESSARO_PATH, {rig.JobFile("bracket.igs")}, kRunBound);
  EXPECT_EQ(next.exit_code, 0) << next.err;
  EXPECT_TRUE(rig.Exists(rig.JobFile("bracket.SLDPRT")));
}

TEST(TessaroProgram, TermDuringARunFinishesTheCurrentCallAndStopsThere) {
  // The first entry's commit takes 3 s: the signal comes while it runs.
  app_e2e::ProgramRig rig("unfold", "hang UnfoldBatchService.CommitEntry 3 1\n");
  const platform::ProcessId running =
      rig.Start(TESSARO_PATH, {rig.JobFile("bracket.igs"), rig.JobFile("cover.stp")});
  // Handing over the first file precedes its commit. A signal sent before this point could stop
  // the program with no entry under way, and bracket.SLDPRT would never appear.
  ASSERT_TRUE(rig.WaitForCall("UnfoldBatchService.SetFileEntry", 1, kRunBound));
  ::kill(static_cast<pid_t>(running), SIGTERM);
  const app_e2e::RunResult stopped = rig.Wait(running, kRunBound);

  ASSERT_TRUE(stopped.ended);
  // Stopping on request still counts as a run not carried through, unlike the idle close with 0,
  // because cover.stp was given and not done.
  EXPECT_EQ(stopped.exit_code, 3) << stopped.err;
  // The call in progress was finished, no further entry was handed over, the batch was closed.
  EXPECT_TRUE(rig.Exists(rig.JobFile("bracket.SLDPRT")));
  EXPECT_FALSE(rig.Exists(rig.JobFile("cover.SLDPRT")));
  EXPECT_TRUE(rig.WaitForCall("UnfoldBatchService.EndBatch", 1, std::chrono::seconds(0)));
  EXPECT_TRUE(rig.CadGone());

  const app_e2e::RunResult next = rig.Run(TESSARO_PATH, {rig.JobFile("cover.stp")}, kRunBound);
  EXPECT_EQ(next.exit_code, 0) << next.err;
  EXPECT_TRUE(rig.Exists(rig.JobFile("cover.SLDPRT")));
}

TEST(TessaroProgram, ARegistrationLeftByAKilledProgramIsTakenOver) {
  // The killed program leaves the CAD it started running, with its registration set.
  app_e2e::ProgramRig rig("unfold");
  const platform::ProcessId killed = rig.Start(TESSARO_PATH, {});
  ASSERT_TRUE(rig.WaitForCall("UnfoldBatchService.SetTessaroRunning", 1, kRunBound));
  ::kill(static_cast<pid_t>(killed), SIGKILL);
  // The result is of no interest, but the killed program must be gone before the next start, which
  // would otherwise be refused as a second one.
  rig.Wait(killed, kRunBound);
  // Makes sure of the premise: SIGKILL cannot be caught, so no withdrawal may be in the journal
  // and the registration still stands.
  ASSERT_EQ(rig.CountCalls("UnfoldBatchService.SetTessaroRunning", "[0]"), 0u);

  const app_e2e::RunResult next = rig.Run(TESSARO_PATH, {rig.JobFile("bracket.igs")}, kRunBound);
  EXPECT_EQ(next.exit_code, 0) << next.err;
  EXPECT_THAT(next.err, HasSubstr("taking over its registration"));
  EXPECT_TRUE(rig.Exists(rig.JobFile("bracket.SLDPRT")));
}

TEST(TessaroProgram, ASecondStartWhileTheFirstRunsIsStillRefused) {
  app_e2e::ProgramRig rig("unfold");
  ASSERT_TRUE(rig.StartCad(std::chrono::seconds(30)));
  const platform::ProcessId first = rig.Start(TESSARO_PATH, {});
  ASSERT_TRUE(rig.WaitForCall("UnfoldBatchService.SetTessaroRunning", 1, kRunBound));

  // Printing the version works beside a running program; the refusal below concerns starts that
  // want the CAD.
  const app_e2e::RunResult second = rig.Run(TESSARO_PATH, {"--version"}, kRunBound);
  EXPECT_EQ(second.exit_code, 0);
  const app_e2e::RunResult refused = rig.Run(TESSARO_PATH, {}, kRunBound);
  EXPECT_EQ(refused.exit_code, 4);
  EXPECT_THAT(refused.err, HasSubstr("another tessaro is already running"));
  // This separates a live owner from the dead one of the previous test: the registration is set in
  // both, but here it must be left alone.
  EXPECT_THAT(refused.err, Not(HasSubstr("taking over")));

  ::kill(static_cast<pid_t>(first), SIGTERM);
  // The first program still closes normally with 0, so the refused start has not disturbed it.
  EXPECT_EQ(rig.Wait(first, kRunBound).exit_code, 0);
}

}  // namespace
