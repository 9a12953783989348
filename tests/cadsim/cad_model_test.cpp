/*
 * Drives the simulated CAD inside the test process through CadModel::Call and checks the answers,
 * events, journal lines and files it leaves. The fixture gives each model a settings folder and a
 * journal in one temporary folder. Tests name an operation as "Port.Method" and pass the calling
 * connection and the time along, so several programs and long delays are played without processes
 * or waiting. Starting a second model keeps the folders, which the tests of remembered settings
 * rely on.
 */
#include "cadsim/cad_model.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "shared/cad/cad_identifiers.h"
#include "shared/cad/status.h"
#include "shared/cad/wire/wire_protocol.h"
#include "tests/support/temp_folder.h"

namespace cadsim {
namespace {

namespace fs = std::filesystem;
namespace wire = cad::wire;

// Flags travel as 16-bit integers with -1 for true, so answers are compared with these values and
// not with bool.
constexpr std::int16_t kTrue = -1;
constexpr std::int16_t kFalse = 0;

// Reads the file as bytes, without line-end conversion. A file that cannot be opened gives an
// empty text.
std::string ReadText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

class CadModelTest : public ::testing::Test {
 protected:
  // The scenario is taken by value because its settings folder is replaced here. Both paths are
  // the same on every call, so a second Start in one test finds what the first model saved. A test
  // that needs another settings folder has to build the model itself.
  void Start(Scenario scenario = {}) {
    scenario.settings_folder = folder_.PathOf("settings");
    journal_ = std::make_unique<Journal>(folder_.PathOf("journal.jsonl"));
    model_ = std::make_unique<CadModel>(scenario, 4242, *journal_);
  }

  Outcome Call(const std::string& op, WireValues args = {}, const std::string& sender = ":1.1",
               std::int64_t now_ms = 0, const std::string& path = "") {
    // The text is split at the first dot, so "CadFrame.GetWindowHandle" becomes port and method.
    // The dot is required: without one, npos + 1 wraps to 0 and both parts would be the whole
    // text.
    const auto dot = op.find('.');
    return model_->Call({sender, now_ms, path}, op.substr(0, dot), op.substr(dot + 1), args);
  }

  std::int64_t Answer(const std::string& op, const std::string& sender = ":1.1") {
    const Outcome outcome = Call(op, {}, sender);
    EXPECT_EQ(outcome.status, 0) << op;
    // -999 is none of the values the tests expect, so an answer without outputs fails the
    // comparison instead of reading past an empty list.
    return outcome.outputs.empty() ? -999 : outcome.outputs[0].AsInteger();
  }

  // Reads the journal back from disk while the model still has it open, so a call's entry must
  // have reached the file by the time the call returns.
  std::vector<JournalEntry> JournalLines() const {
    return ReadJournalFile(folder_.PathOf("journal.jsonl"));
  }

  // Members are destroyed in reverse order: first the model, then the journal it was handed, and
  // last the folder that holds the journal's file.
  test_support::TempFolder folder_;
  std::unique_ptr<Journal> journal_;
  std::unique_ptr<CadModel> model_;
};

// The events are the programs' to handle; every other row is the CAD's.
TEST(CadModelHandlersTest, EveryOperationOfTheCadHasItsHandler) {
  // The loop variable must stay a reference: the row number is found by subtracting the table's
  // start from the operation's address, which a copy would break.
  for (const wire::OperationSpec& operation : wire::Operations()) {
    const auto row = static_cast<std::size_t>(&operation - wire::kOperations);
    // Checks both directions: an operation of a port that answers with a status needs exactly one
    // handler, and an operation of any other port must have none.
    EXPECT_EQ(CadModel::Handlers().count(row), wire::AnswersWithStatus(operation.port) ? 1u : 0u)
        << wire::OperationName(operation);
  }
}

// Both delays include their end: at 999 ms the CAD is not ready and at 1000 ms it is, and the
// add-in is refused at 2999 ms and found at 3000 ms. Before its time IsReady still answers, with
// false, while the add-in lookups fail by status.
TEST_F(CadModelTest, ReadyAndAddInComeAfterTheirDelays) {
  Scenario scenario;
  scenario.ready_delay_ms = 1000;
  scenario.addin_delay_ms = 3000;
  Start(scenario);
  const WireValues addin = {WireValue::Text(cad::kSheetMetalAddInClassId)};
  EXPECT_EQ(Call("CadApplication.IsReady", {}, ":1.1", 999).outputs[0].AsInteger(), kFalse);
  EXPECT_EQ(Call("CadApplication.IsReady", {}, ":1.1", 1000).outputs[0].AsInteger(), kTrue);
  EXPECT_NE(Call("CadApplication.GetAddIn", addin, ":1.1", 2999).status, 0);
  EXPECT_NE(Call("AddInHub.GetService", {WireValue::Int32(1)}, ":1.1", 2999).status, 0);
  const Outcome found = Call("CadApplication.GetAddIn", addin, ":1.1", 3000);
  EXPECT_EQ(found.status, 0);
  EXPECT_EQ(found.outputs[0].AsText(), wire::kAddInPath);
  // A class identifier other than the sheet metal add-in's is refused even after the delay, so the
  // earlier failures are not the only way to miss.
  EXPECT_NE(Call("CadApplication.GetAddIn", {WireValue::Text("{0}")}, ":1.1", 3000).status, 0);
  EXPECT_EQ(Call("AddInHub.GetService", {WireValue::Int32(3)}, ":1.1", 3000).outputs[0].AsText(),
            wire::kParametricServicePath);
  EXPECT_NE(Call("AddInHub.GetService", {WireValue::Int32(2)}, ":1.1", 3000).status, 0);
  EXPECT_EQ(Call("CadApplication.GetProcessId").outputs[0].AsInteger(), 4242);
  const std::string unfold(wire::kUnfoldServicePath);
  // The object path says which service is asked. The unfold service answers the query for its own
  // interface and refuses the one for the parametric interface.
  EXPECT_EQ(Call("AddInService.QueryUnfoldBatchService", {}, ":1.1", 0, unfold).status, 0);
  EXPECT_NE(Call("AddInService.QueryParametricService", {}, ":1.1", 0, unfold).status, 0);
}

TEST_F(CadModelTest, ScriptedFailuresHitTheNamedCallOnly) {
  Scenario scenario;
  // The failure is tied to the second call of this operation and gives it status -7, so the three
  // calls below answer 0, -7 and 0.
  scenario.failures.push_back({{"UnfoldBatchService.SetWorkFolder", 2}, -7});
  Start(scenario);
  const WireValues folder = {WireValue::Text("/t")};
  EXPECT_EQ(Call("UnfoldBatchService.SetWorkFolder", folder).status, 0);
  EXPECT_EQ(Call("UnfoldBatchService.SetWorkFolder", folder).status, -7);
  EXPECT_EQ(Call("UnfoldBatchService.SetWorkFolder", folder).status, 0);
  const auto lines = JournalLines();
  // The failed call is journalled like the others, with its scripted status and its arguments.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1].status, "-7");
  EXPECT_EQ(lines[1].args, "[\"/t\"]");
}

TEST_F(CadModelTest, FaultsExitOrHangAsScripted) {
  Scenario scenario;
  // An exit names the operation and which of its calls is hit: the first Execute passes and the
  // second ends the CAD.
  scenario.exits.push_back({"ParametricService.Execute", 2});
  scenario.hangs.push_back({{"CadApplication.GetVisible", 0}, 5});
  scenario.exit_after_entries = 1;
  Start(scenario);
  EXPECT_FALSE(Call("ParametricService.Execute").exit_abruptly);
  EXPECT_TRUE(Call("ParametricService.Execute").exit_abruptly);
  EXPECT_EQ(Call("CadApplication.GetVisible").hang_seconds, 5);
  // With exit_after_entries at 1, the first commit passes and the second ends the CAD. Setting the
  // import flag in between is not a commit and does not count.
  EXPECT_FALSE(Call("UnfoldBatchService.SetNoFileImport", {WireValue::Int16(kTrue)}).exit_abruptly);
  EXPECT_FALSE(Call("UnfoldBatchService.CommitEntry").exit_abruptly);
  EXPECT_TRUE(Call("UnfoldBatchService.CommitEntry").exit_abruptly);
  const auto lines = JournalLines();
  EXPECT_EQ(lines[1].fault, "exit");
  // A call that ends the CAD has no status to record, so the journal holds "null" beside the
  // fault.
  EXPECT_EQ(lines[1].status, "null");
  EXPECT_EQ(lines.back().fault, "exit");
}

// The flags belong to the add-in as a whole and not to a service or a connection: what :1.1 sets
// through the unfold service is read by :1.2 there and by :1.3 through the parametric service, and
// the same holds the other way round.
TEST_F(CadModelTest, RegistrationFlagsAnswerEveryService) {
  Start();
  EXPECT_EQ(Answer("UnfoldBatchService.GetTessaroRunning"), kFalse);
  Call("UnfoldBatchService.SetTessaroRunning", {WireValue::Int16(kTrue)}, ":1.1");
  Call("UnfoldBatchService.SetTessaroBusy", {WireValue::Int16(kTrue)}, ":1.1");
  EXPECT_EQ(Answer("UnfoldBatchService.GetTessaroRunning", ":1.2"), kTrue);
  EXPECT_EQ(Answer("UnfoldBatchService.GetTessaroBusy", ":1.2"), kTrue);
  EXPECT_EQ(Answer("ParametricService.GetTessaroRunning", ":1.3"), kTrue);
  EXPECT_EQ(Answer("ParametricService.GetFormivaRunning", ":1.3"), kFalse);
  Call("ParametricService.SetFormivaRunning", {WireValue::Int16(kTrue)}, ":1.3");
  Call("ParametricService.SetFormivaBusy", {WireValue::Int16(kTrue)}, ":1.3");
  EXPECT_EQ(Answer("UnfoldBatchService.GetFormivaRunning"), kTrue);
  EXPECT_EQ(Answer("ParametricService.GetFormivaBusy"), kTrue);
  Call("UnfoldBatchService.SetTessaroRunning", {WireValue::Int16(kFalse)}, ":1.1");
  EXPECT_EQ(Answer("UnfoldBatchService.GetTessaroRunning"), kFalse);
}

TEST_F(CadModelTest, AnotherTessaroReachesTheRegisteredOnesSink) {
  Start();
  // Stands in for the check that a sink belongs to the caller: here :1.1 may name only
  // ":1.1-events" and :1.2 only ":1.2-events".
  model_->SetSinkCheck([](const std::string& caller, const std::string& sink) {
    return sink == caller + "-events";
  });
  // The first program: registered, its sink on its second connection.
  EXPECT_NE(
      Call("AddInHub.Advise", {WireValue::Text(":1.1-events"), WireValue::Text("bad")}).status, 0);
  // Here the path is good and the bus name fails the check, while the call before has a good name
  // and a bad path. Either fault alone must refuse the sink.
  EXPECT_NE(
      Call("AddInHub.Advise", {WireValue::Text(":1.9"), WireValue::Text("/sink")}, ":1.1").status,
      0);
  const Outcome advised =
      Call("AddInHub.Advise", {WireValue::Text(":1.1-events"), WireValue::Text("/sink/1")});
  ASSERT_EQ(advised.status, 0);
  Call("UnfoldBatchService.SetTessaroRunning", {WireValue::Int16(kTrue)}, ":1.1");
  // Its own arguments do not call it back.
  EXPECT_TRUE(
      Call("UnfoldBatchService.SetArguments", {WireValue::List({})}, ":1.1").events.empty());

  // A second program with arguments.
  Call("AddInHub.Advise", {WireValue::Text(":1.2-events"), WireValue::Text("/sink/1")}, ":1.2");
  // Set before the arguments, because this flag becomes the first argument of the event that
  // SetArguments raises.
  Call("UnfoldBatchService.SetStartedWithArguments", {WireValue::Int16(kTrue)}, ":1.2");
  // The list mixes a text with a number to show that the event carries it on unchanged.
  const WireValue files = WireValue::List({WireValue::Text("/a.igs"), WireValue::Int32(5)});
  const Outcome outcome = Call("UnfoldBatchService.SetArguments", {files}, ":1.2");
  // Both programs have a sink by now, but only the registered one, :1.1, is told. The event goes
  // to the bus name given at Advise and not to the connection that registered.
  ASSERT_EQ(outcome.events.size(), 1u);
  EXPECT_EQ(outcome.events[0].bus_name, ":1.1-events");
  EXPECT_EQ(outcome.events[0].path, "/sink/1");
  EXPECT_EQ(outcome.events[0].method, "OnAnotherTessaro");
  EXPECT_EQ(outcome.events[0].args, (WireValues{WireValue::Int16(kTrue), files}));
  EXPECT_TRUE(JournalLines().back().raised);

  // Unadvised, nothing is raised.
  Call("AddInHub.Unadvise", {advised.outputs[0]}, ":1.1");
  EXPECT_TRUE(Call("UnfoldBatchService.SetArguments", {files}, ":1.2").events.empty());
  // A cookie is good for one Unadvise; the second use fails.
  EXPECT_NE(Call("AddInHub.Unadvise", {advised.outputs[0]}, ":1.1").status, 0);
}

TEST_F(CadModelTest, AnotherFormivaAskingRaisesTheEvent) {
  Start();
  // An empty bus name stands for the caller's own connection, so the event below is addressed to
  // :1.1.
  Call("AddInHub.Advise", {WireValue::Text(""), WireValue::Text("/sink/1")}, ":1.1");
  Call("ParametricService.SetFormivaRunning", {WireValue::Int16(kTrue)}, ":1.1");
  EXPECT_TRUE(Call("ParametricService.GetFormivaRunning", {}, ":1.1").events.empty());
  // Merely asking for the flag counts as another start when the question comes from a connection
  // other than the registered one. The same question from :1.1 just before raised nothing.
  const Outcome outcome = Call("ParametricService.GetFormivaRunning", {}, ":1.5");
  ASSERT_EQ(outcome.events.size(), 1u);
  EXPECT_EQ(outcome.events[0].bus_name, ":1.1");
  EXPECT_EQ(outcome.events[0].method, "OnAnotherFormiva");
}

TEST_F(CadModelTest, FolderMemorySurvivesANewModel) {
  Start();
  Call("UnfoldBatchService.SetTargetFolder", {WireValue::Text("/u/target")});
  Call("UnfoldBatchService.SetFolderHistory", {WireValue::Int32(1), WireValue::Text("/u/1")});
  Call("UnfoldBatchService.SetFolderHistory", {WireValue::Int32(5), WireValue::Text("/u/5")});
  Call("ParametricService.SetTargetFolder", {WireValue::Text("/p/target")});
  Call("ParametricService.SetFolderHistory", {WireValue::Int16(0), WireValue::Text("/p/0")});
  // The new model shares only the settings folder with the old one, so the values read below must
  // come from the saved file.
  Start();
  const auto text = [this](const std::string& op, WireValues args = {}) {
    // The checked access at(0) throws when an answer has no output, which fails the test instead
    // of reading an invalid element.
    return Call(op, std::move(args)).outputs.at(0).AsText();
  };
  EXPECT_EQ(text("UnfoldBatchService.GetTargetFolder"), "/u/target");
  EXPECT_EQ(text("UnfoldBatchService.GetFolderHistory", {WireValue::Int32(5)}), "/u/5");
  // A history slot that was never set answers with an empty text and not with a failure.
  EXPECT_EQ(text("UnfoldBatchService.GetFolderHistory", {WireValue::Int32(2)}), "");
  EXPECT_EQ(text("ParametricService.GetTargetFolder"), "/p/target");
  EXPECT_EQ(text("ParametricService.GetFolderHistory", {WireValue::Int16(0)}), "/p/0");
}

TEST_F(CadModelTest, MaterialNamesFollowTheScenario) {
  // An empty material list accepts any name but the empty one. A list that is not empty accepts
  // only its own names, compared with case, so "spcc" does not match "SPCC".
  const struct {
    std::vector<std::string> materials;
    const char* name;
    std::int16_t valid;
  } cases[] = {
      {{}, "anything", kTrue},
      {{}, "", kFalse},
      {{"SPCC", "SUS304"}, "SUS304", kTrue},
      {{"SPCC"}, "spcc", kFalse},
      {{"SPCC"}, "AL5052", kFalse},
  };
  for (const auto& c : cases) {
    Scenario scenario;
    scenario.materials = c.materials;
    Start(scenario);
    EXPECT_EQ(Call("UnfoldBatchService.IsMaterialNameValid", {WireValue::Text(c.name)})
                  .outputs[0]
                  .AsInteger(),
              c.valid)
        << c.name;
  }
}

TEST_F(CadModelTest, ConfigurationsComeFromTheSideFile) {
  Start();
  const std::string part = folder_.WriteFile("parts/a.sldprt", "x");
  // The names lie beside the part in a file called after it with ".configs" added. The blank line
  // is not counted, so there are two configurations and "Flat" has index 1.
  folder_.WriteFile("parts/a.sldprt.configs", "Default\r\n\nFlat\n");
  EXPECT_EQ(Call("UnfoldBatchService.GetConfigurationCount", {WireValue::Text(part)})
                .outputs[0]
                .AsInteger(),
            2);
  // The name is asked by index alone and refers to the part whose count was asked last, so the
  // count must come first.
  EXPECT_EQ(
      Call("UnfoldBatchService.GetConfigurationName", {WireValue::Int16(1)}).outputs[0].AsText(),
      "Flat");
  EXPECT_NE(Call("UnfoldBatchService.GetConfigurationName", {WireValue::Int16(2)}).status, 0);
  // A file without a side file has no configurations, which is the answer 0 and not a failure.
  EXPECT_EQ(Call("UnfoldBatchService.GetConfigurationCount",
                 {WireValue::Text(folder_.PathOf("parts/b.igs"))})
                .outputs[0]
                .AsInteger(),
            0);
}

TEST_F(CadModelTest, UnfoldEntriesLeaveOutputsAndLogs) {
  Start();
  const std::string target = folder_.MakeFolder("target");
  const std::string save = folder_.MakeFolder("save");
  const std::string good = folder_.WriteFile("target/bracket.rev.igs", "IGES");
  // The zero-length file is the entry that must fail, next to the good one in the same batch.
  const std::string empty = folder_.WriteFile("target/empty.stp", "");
  Call("UnfoldBatchService.SetWorkFolder", {WireValue::Text(target)});
  Call("UnfoldBatchService.SetSaveFolder", {WireValue::Text(save)});
  Call("UnfoldBatchService.SetDeleteOriginals", {WireValue::Int16(kTrue)});
  Call("UnfoldBatchService.SetKeepLog", {WireValue::Int16(kFalse)});
  Call("UnfoldBatchService.SetUnfoldOptions", {WireValue::Int16(kTrue), WireValue::Int16(kFalse),
                                               WireValue::Int16(kTrue), WireValue::Text("_F")});
  Call("UnfoldBatchService.BeginBatch",
       {WireValue::Int32(2), WireValue::Int16(kFalse), WireValue::Int16(kTrue)});
  EXPECT_NE(Call("UnfoldBatchService.CommitEntry").status, 0);  // no entry set
  for (const auto& path : {good, empty}) {
    Call("UnfoldBatchService.SetFileEntry",
         {WireValue::List({WireValue::Text(path), WireValue::Text("")})});
    // The commit succeeds for the empty file too: a part that cannot be unfolded shows in the logs
    // and in the kept original, not in the status of the call.
    EXPECT_EQ(Call("UnfoldBatchService.CommitEntry",
                   {WireValue::Int32(3), WireValue::Text(target), WireValue::Int32(0)})
                  .status,
              0);
  }
  Call("UnfoldBatchService.EndBatch");
  // The scenario names no log folder, so the logs go to the work folder.
  EXPECT_EQ(Call("UnfoldBatchService.GetLogFolder").outputs[0].AsText(), target);

  // Only the last extension is replaced: "bracket.rev.igs" keeps "bracket.rev", then gets the
  // suffix "_F" from the options and the part extension.
  EXPECT_TRUE(fs::exists(save + "/bracket.rev_F.SLDPRT"));
  EXPECT_FALSE(fs::exists(good));  // deleted after success
  EXPECT_TRUE(fs::exists(empty));  // kept after failure
  EXPECT_TRUE(fs::exists(target + "/bracket.rev_log.htm"));
  EXPECT_TRUE(fs::exists(target + "/empty_log.htm"));
  const std::string run_log = ReadText(target + "/TessaroLog.htm");
  EXPECT_NE(run_log.find("bracket.rev.igs</td><td></td><td>OK"), std::string::npos);
  EXPECT_NE(run_log.find("Error: the file is empty"), std::string::npos);

  // A new batch overwrites the run log unless logs are kept.
  Call("UnfoldBatchService.BeginBatch");
  // With this flag a commit needs no file entry; without it, the commit before the first entry
  // above was refused.
  Call("UnfoldBatchService.SetNoFileImport", {WireValue::Int16(kTrue)});
  Call("UnfoldBatchService.CommitEntry");
  EXPECT_EQ(ReadText(target + "/TessaroLog.htm").find("empty.stp"), std::string::npos);
  Call("UnfoldBatchService.SetKeepLog", {WireValue::Int16(kTrue)});
  Call("UnfoldBatchService.BeginBatch");
  Call("UnfoldBatchService.CommitEntry");
  const std::string kept = ReadText(target + "/TessaroLog.htm");
  // The first and the last match differ only when the text occurs at least twice, so the log must
  // hold the earlier batch as well as the new one. If it were missing, both searches would give
  // npos and the check would fail.
  EXPECT_NE(kept.find("no file import"), kept.rfind("no file import"));
}

// Outputs the add-in cannot write (a save folder that cannot exist, as on a full or read-only
// disk) are answered with a failure, so that the program learns of them; the entries whose
// outputs were written still succeed.
TEST_F(CadModelTest, OutputsThatCannotBeWrittenFailTheCall) {
  Start();
  const std::string target = folder_.MakeFolder("target");
  const std::string part = folder_.WriteFile("target/part.igs", "IGES");
  // No folder can be created below a regular file, so every path under this one fails, whatever
  // rights the test runs with.
  const std::string blocked = folder_.WriteFile("blocked", "a file where a folder should be");
  const struct {
    const char* name;
    std::string save_folder;
    std::string log_folder;
    bool ok;
  } cases[] = {
      {"written", folder_.MakeFolder("save"), target, true},
      {"save folder cannot exist", blocked + "/save", target, false},
      {"log folder cannot exist", folder_.MakeFolder("save2"), blocked + "/logs", false},
  };
  // Each case starts its own model, and the part can be used again because no case asks for
  // originals to be deleted.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scenario scenario;
    scenario.log_folder = c.log_folder;
    Start(scenario);
    Call("UnfoldBatchService.SetWorkFolder", {WireValue::Text(target)});
    Call("UnfoldBatchService.SetSaveFolder", {WireValue::Text(c.save_folder)});
    Call("UnfoldBatchService.BeginBatch");
    Call("UnfoldBatchService.SetFileEntry",
         {WireValue::List({WireValue::Text(part), WireValue::Text("")})});
    EXPECT_EQ(Call("UnfoldBatchService.CommitEntry").status == 0, c.ok);
  }

  const std::string book = folder_.WriteFile("in/frame.xlsx", "PK");
  Call("ParametricService.SetFixSaveFolder", {WireValue::Int16(kTrue)});
  Call("ParametricService.SetSaveFolder", {WireValue::Text(blocked + "/out")});
  Call("ParametricService.AddWorkbook", {WireValue::Text(book)});
  // An output that cannot be written fails the whole run, and the workbook's result text names the
  // cause. A missing or unsuitable workbook, in contrast, leaves the run's status at 0.
  EXPECT_EQ(Call("ParametricService.Execute").status, cad::kFail);
  EXPECT_EQ(Call("ParametricService.GetResultText", {WireValue::Text(book)}).outputs.at(0).AsText(),
            "Cannot write the model");
}

// What the add-in is asked to remember but cannot keep is a failure, not a success that the
// next start of the CAD would undo.
TEST_F(CadModelTest, MemoryThatCannotBeKeptFailsTheCall) {
  Scenario scenario;
  Start(scenario);
  EXPECT_EQ(Call("UnfoldBatchService.SetTargetFolder", {WireValue::Text("/a")}).status, 0);
  folder_.WriteFile("blocked", "x");
  scenario.settings_folder = folder_.PathOf("blocked/settings");
  // The model is built by hand because Start would put the usable settings folder back into the
  // scenario.
  journal_ = std::make_unique<Journal>(folder_.PathOf("journal.jsonl"));
  model_ = std::make_unique<CadModel>(scenario, 4242, *journal_);
  // The same call succeeded above with a usable folder, so the failure comes from the settings
  // folder alone.
  EXPECT_NE(Call("UnfoldBatchService.SetTargetFolder", {WireValue::Text("/b")}).status, 0);
  EXPECT_NE(
      Call("UnfoldBatchService.SetFolderHistory", {WireValue::Int16(1), WireValue::Text("/c")})
          .status,
      0);
}

// Without a work folder there is no log folder: the commits fail and write nothing, wherever the
// CAD was started.
TEST_F(CadModelTest, NoLogFolderBeforeAnyWorkFolder) {
  Start();
  EXPECT_NE(Call("UnfoldBatchService.GetLogFolder").status, 0);
  const std::string part = folder_.PathOf("p.sldprt");
  // The temporary stream is closed at the end of the statement, so the part is complete on disk
  // before the commit reads it.
  std::ofstream(part) << "PART";
  Call("UnfoldBatchService.SetFileEntry", {WireValue::List({WireValue::Text(part)})});
  EXPECT_EQ(Call("UnfoldBatchService.CommitEntry").status, cad::kFail);
  // An entry without a file import fails as well: it has no part to save, but still no folder for
  // its log.
  Call("UnfoldBatchService.SetNoFileImport", {WireValue::Int16(kTrue)});
  EXPECT_EQ(Call("UnfoldBatchService.CommitEntry").status, cad::kFail);
  EXPECT_FALSE(fs::exists(folder_.PathOf("p.SLDPRT")));
  Scenario scenario;
  // A log folder named by the scenario is answered even though no work folder was set.
  scenario.log_folder = "/var/log/cad";
  Start(scenario);
  EXPECT_EQ(Call("UnfoldBatchService.GetLogFolder").outputs[0].AsText(), "/var/log/cad");
}

TEST_F(CadModelTest, ParametricRunGivesAResultPerWorkbook) {
  Start();
  const std::string book = folder_.WriteFile("in/frame.xlsx", "PK");
  const std::string text = folder_.WriteFile("in/notes.txt", "hello");
  const std::string save = folder_.MakeFolder("out");
  const std::string missing = folder_.PathOf("in/gone.xls");
  Call("ParametricService.SetFixSaveFolder", {WireValue::Int16(kTrue)});
  Call("ParametricService.SetSaveFolder", {WireValue::Text(save)});
  Call("ParametricService.SetCreateUnfoldDrawing", {WireValue::Int16(kTrue)});
  // One workbook of each kind goes in: a good one, a file of the wrong type and one that does not
  // exist.
  for (const auto& path : {book, text, missing}) {
    Call("ParametricService.AddWorkbook", {WireValue::Text(path)});
  }
  // The run as a whole succeeds although two of its three workbooks fail; those failures are read
  // from the result texts.
  EXPECT_EQ(Call("ParametricService.Execute").status, 0);
  const auto result = [this](const std::string& path) {
    return Call("ParametricService.GetResultText", {WireValue::Text(path)}).outputs.at(0).AsText();
  };
  EXPECT_EQ(result(book), "OK");
  EXPECT_EQ(result(text), "Not an Excel workbook");
  EXPECT_EQ(result(missing), "File not found");
  // An empty path asks for the summary of the run, here 1 OK and 2 failed out of 3.
  EXPECT_EQ(result(""), "3 workbook(s): 1 OK, 2 failed.");
  EXPECT_NE(Call("ParametricService.GetResultText", {WireValue::Text("/other.xls")}).status, 0);
  EXPECT_TRUE(fs::exists(save + "/frame.SLDASM"));
  EXPECT_TRUE(fs::exists(save + "/frame.SLDDRW"));
  EXPECT_TRUE(fs::exists(book));  // not asked to delete

  // Options are per run: the next run without them writes beside the workbook.
  Call("ParametricService.AddWorkbook", {WireValue::Text(book)});
  // No option is set again before this run, so neither the save folder nor the drawing of the
  // first run may carry over.
  Call("ParametricService.Execute");
  EXPECT_TRUE(fs::exists(folder_.PathOf("in/frame.SLDASM")));
  EXPECT_FALSE(fs::exists(folder_.PathOf("in/frame.SLDDRW")));
}

TEST_F(CadModelTest, CommandLineEntriesKeepTheirOwnOptions) {
  Start();
  const std::string first = folder_.WriteFile("a/one.xls", "x");
  const std::string second = folder_.WriteFile("b/two.xlsm", "x");
  Call("ParametricService.SetDeleteExcelFiles", {WireValue::Int16(kTrue)});
  Call("ParametricService.AddWorkbook", {WireValue::Text(first)});
  // The commit binds the options set so far to this workbook and clears them for the next, so the
  // deletion asked for above applies to the first file only.
  Call("ParametricService.CommitEntry");
  Call("ParametricService.AddWorkbook", {WireValue::Text(second)});
  Call("ParametricService.CommitEntry");
  // One Execute runs both committed entries, as the summary of 2 workbooks below shows.
  Call("ParametricService.Execute");
  EXPECT_FALSE(fs::exists(first));
  EXPECT_TRUE(fs::exists(second));
  EXPECT_EQ(Call("ParametricService.GetResultText", {WireValue::Text("")}).outputs[0].AsText(),
            "2 workbook(s): 2 OK, 0 failed.");
}

TEST_F(CadModelTest, WindowAnswersFollowTheScenario) {
  Scenario scenario;
  // With stays_visible the CAD accepts the request to hide but goes on reporting itself visible.
  scenario.stays_visible = true;
  scenario.window_handle = 77;
  Start(scenario);
  Call("CadApplication.SetVisible", {WireValue::Int16(kFalse)});
  EXPECT_EQ(Answer("CadApplication.GetVisible"), kTrue);
  EXPECT_EQ(Answer("CadFrame.GetWindowHandle"), 77);
  scenario.stays_visible = false;
  scenario.has_frame = false;
  // A changed scenario takes effect only in a new model. Without a frame GetFrame fails, while
  // hiding now works.
  Start(scenario);
  Call("CadApplication.SetVisible", {WireValue::Int16(kFalse)});
  EXPECT_EQ(Answer("CadApplication.GetVisible"), kFalse);
  EXPECT_NE(Call("CadApplication.GetFrame").status, 0);
  // Close is answered before the CAD goes, unlike the scripted faults, which end it without an
  // answer.
  EXPECT_TRUE(Call("CadApplication.Close").exit_after_answer);
}

}  // namespace
}  // namespace cadsim
