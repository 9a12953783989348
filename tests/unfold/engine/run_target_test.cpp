#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "shared/cad/service_access.h"
#include "shared/cad/unfold_batch_service.h"
#include "tests/support/native_path.h"
#include "tests/unfold/engine/run_fixture.h"
#include "unfold/engine/marlevo_control_ids.h"
#include "unfold/engine/marlevo_string_ids.h"

namespace {

namespace ids = marlevo_ids;
using Lines = std::vector<std::string>;

// The job settings of a window left at its defaults ("Execute Define Attribute" off).
const Lines kDefaultSettings = {
    "UnfoldBatchService.SetFileNameAsPartName(FALSE)",
    "UnfoldBatchService.SetSaveFolder(\"\")",
    "UnfoldBatchService.SetDefineAttributes(FALSE)",
    "UnfoldBatchService.SetStopWhenNoMaterial(FALSE)",
    "UnfoldBatchService.SetAnalyzeThickness(FALSE)",
    "UnfoldBatchService.SetDeleteOriginals(FALSE)",
    "UnfoldBatchService.SetKeepLog(FALSE)",
    "UnfoldBatchService.SetKeepImportsOnError(FALSE)",
    "UnfoldBatchService.SetUnfoldOptions(FALSE, FALSE, FALSE, \"\")",
    "UnfoldBatchService.SetStartTime(\"2024/01/01 00:00:00\")",
};

// Joins the lists in the order given, so that the shared default settings can stand in the middle
// of a longer expected journal.
Lines Concat(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& part : parts) {
    all.insert(all.end(), part.begin(), part.end());
  }
  return all;
}

}  // namespace

TEST_F(RunFixture, TargetRunHandsOverEveryEntryInOrder) {
  const std::string target = FolderWith("t", {"x.igs", "y.igs"});
  SetTarget(target);

  EXPECT_TRUE(Run(
      {target + test_support::NativePath("/x.igs"), target + test_support::NativePath("/y.igs")},
      false, "<table>"));

  EXPECT_EQ(Journal(), Concat({{
                                   "CadApplication.GetAddIn(\"{E644E3B4-EE76-4519-BFDE-"
                                   "AE228E98E23E}\")",
                                   "SheetMetalAddIn.QueryAddInHub()",
                                   "AddInHub.GetService(1)",
                                   "AddInService.QueryUnfoldBatchService()",
                                   "UnfoldBatchService.SetTessaroBusy(TRUE)",
                                   "CadApplication.GetFrame()",
                                   "CadFrame.GetWindowHandle()",
                                   "UnfoldBatchService.SetOperatorRun(TRUE)",
                                   "UnfoldBatchService.SetTimingMacros([null, null, null, null, "
                                   "null])",
                                   "UnfoldBatchService.SetWorkFolder(\"<tmp>/t\")",
                               },
                               kDefaultSettings,
                               {
                                   "UnfoldBatchService.ResetEntry()",
                                   "UnfoldBatchService.BeginBatch(2, FALSE, TRUE)",
                                   "UnfoldBatchService.SetFileEntry([\"<tmp>/t/x.igs\", \"\"])",
                                   "UnfoldBatchService.SetLastEntry(FALSE)",
                                   "UnfoldBatchService.CommitEntry(3, \"<tmp>/t\", 0)",
                                   "UnfoldBatchService.SetFileEntry([\"<tmp>/t/y.igs\", \"\"])",
                                   "UnfoldBatchService.SetLastEntry(TRUE)",
                                   "UnfoldBatchService.CommitEntry(3, \"<tmp>/t\", 0)",
                                   "UnfoldBatchService.EndBatch()",
                                   "UnfoldBatchService.GetLogFolder()",
                                   "UnfoldBatchService.SetTessaroBusy(FALSE)",
                               }}));
  // Raised without activation, and let go again once the files are handed over.
  EXPECT_EQ(other_windows_.Actions(),
            Lines({"SetTopMost 4097 on", "SetTopMost 4097 off", "SetTopMost 4097 off"}));
  // Once for the service, once for the CAD's window.
  EXPECT_EQ(cad_.CallCount("CadConnector.GetRunningCad"), 2);
  EXPECT_EQ(gateway_.CadWindow(), run_test::kCadWindow);
  EXPECT_FALSE(cad_.AddIn().tessaro_busy);
  EXPECT_EQ(window_.sent_to_bottom, 0);
  EXPECT_TRUE(program_.messages.empty());
}

TEST_F(RunFixture, ConfigurationNamesGoWithTheirPaths) {
  const std::string target = FolderWith("t", {"p.sldprt"});
  SetTarget(target);

  EXPECT_TRUE(run_.RunBatch({target + test_support::NativePath("/p.sldprt"),
                             target + test_support::NativePath("/p.sldprt")},
                            {"Default", "Long"}, false, ""));

  const Lines lines = ServiceLines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(),
                       "UnfoldBatchService.SetFileEntry([\"<tmp>/t/p.sldprt\", \"Default\"])"),
            1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(),
                       "UnfoldBatchService.SetFileEntry([\"<tmp>/t/p.sldprt\", \"Long\"])"),
            1);
}

TEST_F(RunFixture, BackgroundRunSendsTheCadAndTheWindowBack) {
  const std::string target = FolderWith("t", {"x.igs"});
  SetTarget(target);
  window_.SetChecked(ids::kProcessBackground, true);
  // The CAD's window disappears once the CAD is hidden, so one round is enough.
  cad_.OnCall("CadApplication.SetVisible",
              [this] { other_windows_.SetVisible(run_test::kCadWindow, false); });

  EXPECT_TRUE(Run({target + test_support::NativePath("/x.igs")}));

  const Lines lines = Journal();
  const auto begin =
      std::find(lines.begin(), lines.end(), "UnfoldBatchService.BeginBatch(1, TRUE, TRUE)");
  ASSERT_NE(begin, lines.end());
  EXPECT_EQ(Lines(begin, begin + 9),
            Lines({
                "UnfoldBatchService.BeginBatch(1, TRUE, TRUE)",
                "CadApplication.SetShowState(FALSE)",
                "CadApplication.SetVisible(FALSE)",
                "CadApplication.GetFrame()",
                "CadFrame.SetHiddenState(TRUE)",
                "CadFrame.GetWindowHandle()",
                "CadApplication.GetVisible()",
                "UnfoldBatchService.SetFileEntry([\"<tmp>/t/x.igs\", \"\"])",
                "UnfoldBatchService.SetLastEntry(TRUE)",
            }));
  // The service, the CAD's window, and the CAD once more for sending it back.
  EXPECT_EQ(cad_.CallCount("CadConnector.GetRunningCad"), 3);
  const Lines service = ServiceLines();
  EXPECT_EQ(
      Lines(service.begin(), service.begin() + 3),
      Lines({"UnfoldBatchService.SetTessaroBusy(TRUE)", "UnfoldBatchService.SetBackground(TRUE)",
             "UnfoldBatchService.SetOperatorRun(TRUE)"}));
  EXPECT_EQ(window_.sent_to_bottom, 1);
  EXPECT_EQ(other_windows_.Actions(),
            Lines({"SetTopMost 4097 on", "SetTopMost 4097 off", "SendToBottom 4097",
                   "SendToBottom 4097", "SetTopMost 4097 off"}));
}

TEST_F(RunFixture, BackgroundRunsHideTheCadForAtMostTheirRounds) {
  struct Case {
    bool per_folder;
    int rounds;
  };
  for (const Case& c : {Case{false, 2}, Case{true, 59}}) {
    SCOPED_TRACE(c.per_folder);
    cad_.ClearJournal();
    const std::string target = FolderWith("t", {"x.igs"});
    SetTarget(target);
    window_.SetChecked(ids::kProcessBackground, true);
    const std::uint64_t start = clock_.Ticks();

    // The CAD's window stays visible, so only the bound ends the hiding.
    EXPECT_TRUE(Run({target + test_support::NativePath("/x.igs")}, c.per_folder));

    const Lines lines = Journal("CadApplication");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "CadApplication.SetVisible(FALSE)"), c.rounds);
    EXPECT_EQ(clock_.Ticks() - start, static_cast<std::uint64_t>(c.rounds) * 1000);
  }
}

TEST_F(RunFixture, MinimisedCadIsRestoredInsteadOfRaised) {
  const std::string target = FolderWith("t", {"x.igs"});
  SetTarget(target);
  other_windows_.AddWindow(run_test::kCadWindow, {4242, true, true, false, false});

  EXPECT_TRUE(Run({target + test_support::NativePath("/x.igs")}));

  EXPECT_EQ(other_windows_.Actions(), Lines({"Restore 4097", "SetTopMost 4097 off"}));
}

TEST_F(RunFixture, KnownCadWindowIsNotAskedForAgain) {
  const std::string target = FolderWith("t", {"x.igs"});
  SetTarget(target);
  ASSERT_TRUE(Run({target + test_support::NativePath("/x.igs")}));
  cad_.ClearJournal();

  EXPECT_TRUE(Run({target + test_support::NativePath("/x.igs")}));

  EXPECT_EQ(cad_.CallCount("CadApplication.GetFrame"), 1);
}

TEST_F(RunFixture, WithoutTheCadWindowTheRunEndsAndClearsTheBusyMark) {
  const std::string target = FolderWith("t", {"x.igs"});
  SetTarget(target);
  cad_.Scenario().has_frame = false;

  EXPECT_FALSE(Run({target + test_support::NativePath("/x.igs")}));

  EXPECT_EQ(ServiceLines(), Lines({"UnfoldBatchService.SetTessaroBusy(TRUE)",
                                   "UnfoldBatchService.SetTessaroBusy(FALSE)"}));
}

TEST_F(RunFixture, WithoutTheAddInTheRunFailsAndTheProgramEnds) {
  const std::string target = FolderWith("t", {"x.igs"});
  SetTarget(target);
  cad_.SimulateNoAddIn();

  EXPECT_FALSE(Run({target + test_support::NativePath("/x.igs")}));

  EXPECT_TRUE(ServiceLines().empty());
  EXPECT_EQ(program_.messages, std::vector<int>({marlevo_strings::kCadNotRunning}));
  EXPECT_EQ(program_.end_program_calls, 1);
}

TEST_F(RunFixture, EmptyTargetFolderEndsTheRunBeforeAnyEntry) {
  // The history is written directly, so that its front entry is an empty text. The file in the run
  // does exist, which leaves the empty target as the reason for the failure.
  window_.history = {""};

  EXPECT_FALSE(Run({temp_.WriteFile("t/x.igs", "data")}));

  // The target is examined after the timing macros and before SetWorkFolder, so neither settings
  // nor a batch follow.
  EXPECT_EQ(ServiceLines(), Lines({"UnfoldBatchService.SetTessaroBusy(TRUE)",
                                   "UnfoldBatchService.SetOperatorRun(TRUE)",
                                   "UnfoldBatchService.SetTimingMacros([null, null, null, null, "
                                   "null])",
                                   "UnfoldBatchService.SetTessaroBusy(FALSE)"}));
}

TEST_F(RunFixture, VanishedLastFileIsSkippedAndNoEntryIsMarkedLast) {
  const std::string target = FolderWith("t", {"x.igs"});
  SetTarget(target);

  EXPECT_TRUE(Run({target + test_support::NativePath("/x.igs"),
                   target + test_support::NativePath("/gone.igs")}));

  const Lines lines = ServiceLines();
  const auto begin =
      std::find(lines.begin(), lines.end(), "UnfoldBatchService.BeginBatch(2, FALSE, TRUE)");
  ASSERT_NE(begin, lines.end());
  EXPECT_EQ(
      Lines(begin, lines.end()),
      Lines({"UnfoldBatchService.BeginBatch(2, FALSE, TRUE)",
             "UnfoldBatchService.SetFileEntry([\"<tmp>/t/x.igs\", \"\"])",
             "UnfoldBatchService.SetLastEntry(FALSE)",
             "UnfoldBatchService.CommitEntry(3, \"<tmp>/t\", 0)", "UnfoldBatchService.EndBatch()",
             "UnfoldBatchService.GetLogFolder()", "UnfoldBatchService.SetTessaroBusy(FALSE)"}));
}

TEST_F(RunFixture, NoFileEntryRunsTheBatchWithoutAFile) {
  const std::string target = FolderWith("t", {});
  SetTarget(target);
  LoadOptions("NoFileImportMode=1\n");

  EXPECT_TRUE(Run({""}));

  const Lines lines = ServiceLines();
  const auto begin =
      std::find(lines.begin(), lines.end(), "UnfoldBatchService.BeginBatch(1, FALSE, TRUE)");
  ASSERT_NE(begin, lines.end());
  EXPECT_EQ(
      Lines(begin, lines.end()),
      Lines({"UnfoldBatchService.BeginBatch(1, FALSE, TRUE)",
             "UnfoldBatchService.SetLastEntry(TRUE)", "UnfoldBatchService.SetNoFileImport(TRUE)",
             "UnfoldBatchService.CommitEntry(3, \"<tmp>/t\", 0)",
             "UnfoldBatchService.SetNoFileImport(FALSE)", "UnfoldBatchService.EndBatch()",
             "UnfoldBatchService.GetLogFolder()", "UnfoldBatchService.SetTessaroBusy(FALSE)"}));
  ASSERT_EQ(cad_.AddIn().unfold.committed.size(), 1u);
  EXPECT_TRUE(cad_.AddIn().unfold.committed[0].no_file_import);
}

TEST_F(RunFixture, NoFileEntryTakesItsResultFromTheClosingCallOnly) {
  struct Case {
    const char* operation;
    int call;
    bool result;
  };
  // SetNoFileImport runs twice per entry, on and then off, and only the second status becomes the
  // result. A failed SetLastEntry or CommitEntry is ignored here, whereas for an entry with a file
  // either one ends the run.
  const Case cases[] = {
      {"UnfoldBatchService.SetLastEntry", 1, true},
      {"UnfoldBatchService.SetNoFileImport", 1, true},
      {"UnfoldBatchService.CommitEntry", 1, true},
      {"UnfoldBatchService.SetNoFileImport", 2, false},
  };
  const std::string target = FolderWith("t", {});
  SetTarget(target);
  LoadOptions("NoFileImportMode=1\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.operation) + " " + std::to_string(c.call));
    cad_.ClearScript();
    // Call numbers run on across the cases because the fixture is shared, so the number within
    // this run is added to the calls made so far. With 4 earlier calls, call 2 of this run is
    // number 6.
    cad_.FailOnCall(c.operation, cad_.CallCount(c.operation) + c.call);

    EXPECT_EQ(Run({""}), c.result);

    const Lines lines = ServiceLines();
    EXPECT_EQ(Lines(lines.end() - 2, lines.end()).back(),
              "UnfoldBatchService.SetTessaroBusy(FALSE)");
    // The journal is not cleared between cases, so both counts cover all runs so far; they stay
    // equal only if each opened batch was closed.
    EXPECT_EQ(
        std::count(lines.begin(), lines.end(), "UnfoldBatchService.EndBatch()"),
        std::count(lines.begin(), lines.end(), "UnfoldBatchService.BeginBatch(1, FALSE, TRUE)"));
  }
}

TEST_F(RunFixture, EmptyPathWithoutNoFileModeIsSkipped) {
  const std::string target = FolderWith("t", {});
  SetTarget(target);

  // With the option off the same list still gives a successful run, but nothing is committed.
  EXPECT_TRUE(Run({""}));

  EXPECT_EQ(cad_.CallCount("UnfoldBatchService.SetFileEntry"), 0);
  EXPECT_EQ(cad_.CallCount("UnfoldBatchService.SetNoFileImport"), 0);
  EXPECT_EQ(cad_.CallCount("UnfoldBatchService.CommitEntry"), 0);
}

TEST_F(RunFixture, JobSettingsGoOverFromTheWindow) {
  namespace ids = marlevo_ids;
  const std::string save = temp_.MakeFolder("save");
  for (const int id :
       {ids::kFilenameAsPartName, ids::kSaveFolder, ids::kSetMaterial, ids::kOnceStop,
        ids::kGetThickness, ids::kUnfoldByXYCoord, ids::kDeleteOriginalFiles, ids::kNotOverwriteLog,
        ids::kErrImportRemain, ids::kExcuteBatchUnfold, ids::kIsAddNameBySuccess}) {
    // Switching everything on makes a setting that is wrongly left at its default show up as FALSE
    // in the journal.
    window_.SetChecked(id, true);
  }
  window_.SetText(ids::kSaveFolderName, save);
  window_.SetText(ids::kPropertyName, "Werkstoff");
  window_.SetText(ids::kFixedName, "SUS304");
  window_.SetText(ids::kAddNameBySuccess, "_done");
  // The colour goes over as a plain decimal number: 0x00FF8000 is 16744448.
  window_.SetFaceColour(0x00FF8000);
  // The sizes go over as the window last accepted them, whatever the fields show now.
  window_.SetText(ids::kFilletSize, "abc");
  window_.accepted = {{ids::kFilletSize, 1.5}, {ids::kDirection, 2.25}, {ids::kTriangleDepth, 3}};
  // Unchecked rows drop out and the rest keep the order shown, translated to the add-in's own
  // codes: 3, 4, 2 become 1, 3, 2. In the list below, 6, 4, 3, 2 become 5, 2, 3, 1.
  window_.SetOptionRows(OptionList::kMaterialName, {{3, true}, {1, false}, {4, true}, {2, true}});
  window_.SetOptionRows(OptionList::kFrontFace,
                        {{6, true}, {4, true}, {3, true}, {1, false}, {2, true}, {5, false}});
  // The start time is sent as text, with month, day and time padded to two digits. The last two
  // values do not appear in it.
  clock_.SetLocalTime({2013, 4, 5, 9, 7, 3, 0, 5});
  std::shared_ptr<cad::UnfoldBatchService> service;
  // SendJobSettings needs a service from its caller. Getting one here keeps the busy mark and the
  // batch calls out of the journal, so the settings can be compared alone.
  ASSERT_EQ(cad::ObtainUnfoldBatchService(cad_, service), cad::kOk);

  EXPECT_TRUE(run_.SendJobSettings("/tables/Material.txt", *service));

  EXPECT_EQ(ServiceLines(),
            Lines({
                "UnfoldBatchService.SetFileNameAsPartName(TRUE)",
                "UnfoldBatchService.SetSaveFolder(\"<tmp>/save\")",
                "UnfoldBatchService.SetDefineAttributes(TRUE)",
                "UnfoldBatchService.SetStopWhenNoMaterial(TRUE)",
                "UnfoldBatchService.SetAnalyzeThickness(TRUE)",
                "UnfoldBatchService.SetMaterialNameSources([1, 3, 2], \"/tables/Material.txt\", "
                "\"Werkstoff\", \"SUS304\")",
                "UnfoldBatchService.SetFrontFaceSearches([5, 2, 3, 1], 16744448, 1.5, 2.25, 3, "
                "TRUE, TRUE)",
                "UnfoldBatchService.SetDeleteOriginals(TRUE)",
                "UnfoldBatchService.SetKeepLog(TRUE)",
                "UnfoldBatchService.SetKeepImportsOnError(TRUE)",
                "UnfoldBatchService.SetUnfoldOptions(TRUE, FALSE, TRUE, \"_done\")",
                "UnfoldBatchService.SetStartTime(\"2013/04/05 09:07:03\")",
            }));
}

TEST_F(RunFixture, SaveFolderTextGoesOverOnlyWhenFixed) {
  // The field has a text but its switch stays off, so the add-in must get an empty folder instead
  // of a stale path.
  window_.SetText(ids::kSaveFolderName, "/somewhere");
  std::shared_ptr<cad::UnfoldBatchService> service;
  ASSERT_EQ(cad::ObtainUnfoldBatchService(cad_, service), cad::kOk);

  EXPECT_TRUE(run_.SendJobSettings("", *service));

  // The save folder is the second setting sent, after the file-name switch.
  EXPECT_EQ(ServiceLines()[1], "UnfoldBatchService.SetSaveFolder(\"\")");
}

// Every step whose status decides: the run ends with false there, and only the closing calls
// (EndBatch once the batch is open, then the busy mark) follow.
TEST_F(RunFixture, EachCheckedFailureEndsTheRunWithItsClosingCalls) {
  struct Case {
    const char* operation;
    bool batch_open;
  };
  const Case cases[] = {
      {"SetWorkFolder", false},
      {"SetFileNameAsPartName", false},
      {"SetSaveFolder", false},
      {"SetDefineAttributes", false},
      {"SetStopWhenNoMaterial", false},
      {"SetAnalyzeThickness", false},
      {"SetMaterialNameSources", false},
      {"SetFrontFaceSearches", false},
      {"SetDeleteOriginals", false},
      {"SetKeepLog", false},
      {"SetKeepImportsOnError", false},
      {"SetUnfoldOptions", false},
      {"SetStartTime", false},
      {"SetFileEntry", true},
      {"SetLastEntry", true},
      {"CommitEntry", true},
      {"GetLogFolder", false},
  };
  const std::string target = FolderWith("t", {"x.igs"});
  window_.SetChecked(ids::kSetMaterial, true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operation);
    const std::string operation = std::string("UnfoldBatchService.") + c.operation;
    cad_.ClearScript();
    cad_.ClearJournal();
    log_.SetLogFolder("/before");
    SetTarget(target);
    cad_.FailOnCall(operation, cad_.CallCount(operation) + 1);

    EXPECT_FALSE(Run({target + test_support::NativePath("/x.igs")}));

    const Lines lines = ServiceLines();
    const auto failed = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
      return line.rfind(operation + "(", 0) == 0;
    });
    ASSERT_NE(failed, lines.end());
    EXPECT_NE(failed->find(" -> 0x80004005"), std::string::npos);
    Lines after(failed + 1, lines.end());
    Lines expected;
    if (c.batch_open) {
      expected.push_back("UnfoldBatchService.EndBatch()");
    }
    expected.push_back("UnfoldBatchService.SetTessaroBusy(FALSE)");
    EXPECT_EQ(after, expected);
    EXPECT_FALSE(cad_.AddIn().tessaro_busy);
    EXPECT_EQ(log_.LogFolder(), "/before");
  }
}

TEST_F(RunFixture, UncheckedStatusesDoNotEndTheRun) {
  const char* const operations[] = {
      "SetTessaroBusy", "SetBackground", "SetOperatorRun", "SetTimingMacros",
      "ResetEntry",     "BeginBatch",    "EndBatch",
  };
  const std::string target = FolderWith("t", {"x.igs"});
  SetTarget(target);
  window_.SetChecked(ids::kProcessBackground, true);
  for (const char* name : operations) {
    SCOPED_TRACE(name);
    const std::string operation = std::string("UnfoldBatchService.") + name;
    cad_.ClearScript();
    // Not 0, yet a success to the add-in, which therefore goes on as if it had worked.
    cad_.FailAlways(operation, cad::kOkFalse);

    EXPECT_TRUE(Run({target + test_support::NativePath("/x.igs")}));

    EXPECT_GE(cad_.CallCount(operation), 1);
  }
}

TEST_F(RunFixture, EntryListsThatDoNotPairUpAreRefused) {
  const std::string target = FolderWith("t", {"x.igs"});
  SetTarget(target);

  EXPECT_FALSE(run_.RunBatch({target + test_support::NativePath("/x.igs")}, {}, false, ""));

  EXPECT_TRUE(Journal().empty());
  EXPECT_EQ(cad_.CallCount("CadConnector.GetRunningCad"), 0);
}
