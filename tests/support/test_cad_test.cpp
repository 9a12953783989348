#include "tests/support/test_cad.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "shared/cad/cad_identifiers.h"
#include "shared/cad/cad_ports.h"
#include "shared/cad/value_text.h"
#include "shared/cad/wire/wire_value.h"
#include "tests/support/temp_folder.h"

namespace test_support {
namespace {

using cad::BStr;
using cad::kOk;
using cad::Variant;
using cad::VariantBool;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A text as journal lines show it.
std::string Quoted(const std::string& text) {
  return cad::ValueText(BStr(text));
}

std::shared_ptr<cad::UnfoldBatchService> Unfold(cad::CadConnector& cad) {
  std::shared_ptr<cad::UnfoldBatchService> service;
  EXPECT_EQ(cad::ObtainUnfoldBatchService(cad, service), kOk);
  return service;
}

std::shared_ptr<cad::ParametricService> Parametric(cad::CadConnector& cad) {
  std::shared_ptr<cad::ParametricService> service;
  EXPECT_EQ(cad::ObtainParametricService(cad, service), kOk);
  return service;
}

std::shared_ptr<cad::CadApplication> Running(cad::CadConnector& cad) {
  std::shared_ptr<cad::CadApplication> application;
  EXPECT_EQ(cad.GetRunningCad(application), kOk);
  return application;
}

// Records what the add-in's events delivered; may call the CAD back.
class RecordingSink : public cad::AddInEvents {
 public:
  cad::Status OnAnotherTessaro(VariantBool flag, const Variant& arguments) override {
    flags.push_back(flag);
    files = cad::TextsOf(arguments);
    if (call_back) {
      call_back();
    }
    return kOk;
  }

  std::vector<VariantBool> flags;
  std::vector<std::string> files;
  std::function<void()> call_back;
};

TEST(TestCadTest, JournalLinesShowAHandOffInOrderWithItsArgumentsByTheirWireTypes) {
  TempFolder temp;
  const std::string jobs = temp.MakeFolder("jobs");
  const std::string part = temp.WriteFile("jobs/p.igs", "part");
  TestCad cad;
  auto service = Unfold(cad);
  ASSERT_TRUE(service);
  cad.ClearJournal();

  EXPECT_EQ(service->SetTessaroBusy(cad::kVariantTrue), kOk);
  EXPECT_EQ(service->SetWorkFolder(jobs), kOk);
  EXPECT_EQ(service->SetMaterialNameSources({0, 2}, jobs + "/Material.txt", BStr(), "SPCC"), kOk);
  EXPECT_EQ(service->SetFrontFaceSearches({3}, 255u, 0.5, 1.0, 2.25, cad::kVariantTrue,
                                          cad::kVariantFalse),
            kOk);
  EXPECT_EQ(service->BeginBatch(1, cad::kVariantFalse, cad::kVariantTrue), kOk);
  EXPECT_EQ(service->SetFileEntry(cad::TextArray({part, ""})), kOk);
  EXPECT_EQ(service->SetLastEntry(cad::kVariantTrue), kOk);
  EXPECT_EQ(service->CommitEntry(3, jobs, 0), kOk);
  EXPECT_EQ(service->EndBatch(), kOk);
  BStr log_folder;
  EXPECT_EQ(service->GetLogFolder(log_folder), kOk);

  const std::string quoted_jobs = Quoted(jobs);
  EXPECT_THAT(cad.Lines(),
              ElementsAre("UnfoldBatchService.SetTessaroBusy(TRUE)",
                          "UnfoldBatchService.SetWorkFolder(" + quoted_jobs + ")",
                          "UnfoldBatchService.SetMaterialNameSources([0, 2], " +
                              Quoted(jobs + "/Material.txt") + ", null, \"SPCC\")",
                          "UnfoldBatchService.SetFrontFaceSearches([3], 255, 0.5, 1, 2.25, TRUE, "
                          "FALSE)",
                          "UnfoldBatchService.BeginBatch(1, FALSE, TRUE)",
                          "UnfoldBatchService.SetFileEntry([" + Quoted(part) + ", \"\"])",
                          "UnfoldBatchService.SetLastEntry(TRUE)",
                          "UnfoldBatchService.CommitEntry(3, " + quoted_jobs + ", 0)",
                          "UnfoldBatchService.EndBatch()", "UnfoldBatchService.GetLogFolder()"));
  // Without a log folder of its own the add-in logs into the work folder.
  EXPECT_EQ(log_folder, BStr(jobs));
  EXPECT_EQ(cad.Entries().back().out,
            cad::wire::ToJson(cad::wire::WireValues{cad::wire::WireValue::Text(jobs)}));
  EXPECT_EQ(cad.LastSet("UnfoldBatchService.SetWorkFolder"), std::vector<std::string>{quoted_jobs});
  EXPECT_THAT(cad.Lines("CadApplication"), IsEmpty());
  EXPECT_THAT(cad.AddIn().unfold.committed,
              ElementsAre(cadsim::CommittedUnfoldEntry{part, "", jobs, true, false}));
}

TEST(TestCadTest, TheAddInKeepsTheEntriesOfTheBatchItWasHanded) {
  TempFolder temp;
  const std::string work = temp.MakeFolder("t");
  TestCad cad;
  auto service = Unfold(cad);
  EXPECT_EQ(service->SetWorkFolder(work), kOk);
  EXPECT_EQ(service->CommitEntry(3, work, 0), cad::kInvalidArgument);
  EXPECT_EQ(service->SetFileEntry(cad::TextArray({""})), cad::kInvalidArgument);

  // The entry without a file.
  EXPECT_EQ(service->BeginBatch(1, cad::kVariantFalse, cad::kVariantTrue), kOk);
  EXPECT_EQ(service->SetLastEntry(cad::kVariantTrue), kOk);
  EXPECT_EQ(service->SetNoFileImport(cad::kVariantTrue), kOk);
  EXPECT_EQ(service->CommitEntry(3, work, 0), kOk);
  EXPECT_THAT(cad.AddIn().unfold.committed,
              ElementsAre(cadsim::CommittedUnfoldEntry{"", "", work, true, true}));

  // A new batch forgets the last one's.
  EXPECT_EQ(service->BeginBatch(1, cad::kVariantFalse, cad::kVariantTrue), kOk);
  EXPECT_THAT(cad.AddIn().unfold.committed, IsEmpty());
}

// Each rule of the script, alone, on the third call of an operation.
struct RuleCase {
  const char* name;
  std::function<void(TestCad&)> script;
  std::vector<cad::Status> statuses;  // of four calls
  std::vector<std::string> languages;
};

class TestCadRuleTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(TestCadRuleTest, AnswersEachCallAsTheRuleSays) {
  const RuleCase& c = GetParam();
  TestCad cad;
  auto application = Running(cad);
  c.script(cad);
  std::vector<cad::Status> statuses;
  std::vector<std::string> languages;
  for (int i = 0; i < 4; ++i) {
    BStr language = "stale";
    statuses.push_back(application->GetLanguage(language));
    languages.push_back(language.IsNull() ? "null" : language.Text());
  }
  EXPECT_EQ(statuses, c.statuses);
  EXPECT_EQ(languages, c.languages);
  EXPECT_EQ(cad.CallCount("CadApplication.GetLanguage"), 4);
}

const cad::Status kFail = cad::kFail;
const cad::Status kGone = cad::kDisconnected;

INSTANTIATE_TEST_SUITE_P(
    Rules, TestCadRuleTest,
    ::testing::Values(
        RuleCase{"NoScriptIsTheModel",
                 [](TestCad&) {},
                 {kOk, kOk, kOk, kOk},
                 {"english", "english", "english", "english"}},
        RuleCase{"ScenarioChangedBetweenCalls",
                 [](TestCad& cad) { cad.Scenario().language = "japanese"; },
                 {kOk, kOk, kOk, kOk},
                 {"japanese", "japanese", "japanese", "japanese"}},
        // A failed call gives the program no out values: the proxy leaves them as they were.
        RuleCase{"FailOnCall",
                 [](TestCad& cad) { cad.FailOnCall("CadApplication.GetLanguage", 3); },
                 {kOk, kOk, kFail, kOk},
                 {"english", "english", "stale", "english"}},
        RuleCase{"FailAlways",
                 [](TestCad& cad) { cad.FailAlways("CadApplication.GetLanguage"); },
                 {kFail, kFail, kFail, kFail},
                 {"stale", "stale", "stale", "stale"}},
        RuleCase{"QueuedAnswersThenTheModel",
                 [](TestCad& cad) {
                   cad.QueueAnswers("CadApplication.GetLanguage", 2,
                                    CadAnswer{kOk, {Variant::FromText("german")}});
                 },
                 {kOk, kOk, kOk, kOk},
                 {"german", "german", "english", "english"}},
        RuleCase{"QueuedAnswersBeforeTheStandingOne",
                 [](TestCad& cad) {
                   cad.SetAnswer("CadApplication.GetLanguage",
                                 CadAnswer{cad::kOkFalse, {Variant::FromText("french")}});
                   cad.QueueAnswer("CadApplication.GetLanguage",
                                   CadAnswer{kOk, {Variant::FromText("german")}});
                 },
                 {kOk, cad::kOkFalse, cad::kOkFalse, cad::kOkFalse},
                 {"german", "french", "french", "french"}},
        // A success without out values gives the model's.
        RuleCase{"AStandingSuccessWithoutValues",
                 [](TestCad& cad) {
                   cad.SetAnswer("CadApplication.GetLanguage", CadAnswer{cad::kOkFalse, {}});
                 },
                 {cad::kOkFalse, cad::kOkFalse, cad::kOkFalse, cad::kOkFalse},
                 {"english", "english", "english", "english"}},
        RuleCase{"FailOnCallBeforeTheQueue",
                 [](TestCad& cad) {
                   cad.QueueAnswers("CadApplication.GetLanguage", 4,
                                    CadAnswer{kOk, {Variant::FromText("german")}});
                   cad.FailOnCall("CadApplication.GetLanguage", 2, cad::kInvalidArgument);
                 },
                 {kOk, cad::kInvalidArgument, kOk, kOk},
                 {"german", "stale", "german", "german"}},
        RuleCase{"VanishOnCallBeforeEverythingElse",
                 [](TestCad& cad) {
                   cad.FailOnCall("CadApplication.GetLanguage", 3);
                   cad.VanishOnCall("CadApplication.GetLanguage", 3);
                 },
                 {kOk, kOk, kGone, kGone},
                 {"english", "english", "stale", "stale"}},
        RuleCase{"TheScenariosFailureBeforeTheScript",
                 [](TestCad& cad) {
                   cad.Scenario().failures.push_back(
                       {{"CadApplication.GetLanguage", 0}, cad::kInvalidArgument});
                   cad.QueueAnswer("CadApplication.GetLanguage",
                                   CadAnswer{kOk, {Variant::FromText("german")}});
                 },
                 {cad::kInvalidArgument, cad::kInvalidArgument, cad::kInvalidArgument,
                  cad::kInvalidArgument},
                 {"stale", "stale", "stale", "stale"}},
        RuleCase{"ClearScriptGivesTheModelBack",
                 [](TestCad& cad) {
                   cad.FailAlways("CadApplication.GetLanguage");
                   cad.ClearScript();
                 },
                 {kOk, kOk, kOk, kOk},
                 {"english", "english", "english", "english"}}),
    [](const ::testing::TestParamInfo<RuleCase>& rule) { return std::string(rule.param.name); });

TEST(TestCadTest, AScriptedFailureIsJournaledAndLeavesTheModelAlone) {
  TestCad cad;
  auto service = Unfold(cad);
  cad.ClearJournal();
  cad.FailOnCall("UnfoldBatchService.SetTargetFolder", 2, cad::kDisconnected);
  EXPECT_EQ(service->SetTargetFolder("/a"), kOk);
  EXPECT_EQ(service->SetTargetFolder("/b"), cad::kDisconnected);
  EXPECT_THAT(cad.Lines("UnfoldBatchService"),
              ElementsAre("UnfoldBatchService.SetTargetFolder(\"/a\")",
                          "UnfoldBatchService.SetTargetFolder(\"/b\") -> 0x80010108"));
  EXPECT_EQ(cad.Memory().unfold.target_folder, "/a");
  EXPECT_EQ(cad.LastSet("UnfoldBatchService.SetTargetFolder"), std::vector<std::string>{"\"/a\""});

  // A scripted success still reaches the model.
  cad.SetAnswer("UnfoldBatchService.SetTargetFolder", CadAnswer{cad::kOkFalse, {}});
  EXPECT_EQ(service->SetTargetFolder("/c"), cad::kOkFalse);
  EXPECT_EQ(cad.Memory().unfold.target_folder, "/c");
}

TEST(TestCadTest, ObjectsCanBeAnsweredWithout) {
  TestCad cad;
  auto application = Running(cad);
  cad.QueueAnswer("CadApplication.GetFrame", CadAnswer{kOk, {}, true});
  std::shared_ptr<cad::CadFrame> frame;
  EXPECT_EQ(application->GetFrame(frame), kOk);
  EXPECT_FALSE(frame);
  // A scripted success gives the object even where the model would not.
  cad.Scenario().has_frame = false;
  cad.QueueAnswer("CadApplication.GetFrame", CadAnswer{});
  EXPECT_EQ(application->GetFrame(frame), kOk);
  ASSERT_TRUE(frame);
  cad::WindowHandle window = platform::kNoWindow;
  EXPECT_EQ(frame->GetWindowHandle(window), kOk);
  EXPECT_EQ(window, cad::WindowHandle{0x10010});
  EXPECT_EQ(application->GetFrame(frame), kFail);
  EXPECT_FALSE(frame);
}

TEST(TestCadTest, TheConnectorsOwnCallsAreScriptedAndCountedButNotJournaled) {
  TestCad cad;
  cad.FailOnCall("CadConnector.GetRunningCad", 1, cad::kUnavailable);
  cad.QueueAnswer("CadConnector.ResolveCadClass", CadAnswer{cad::kClassNotRegistered});
  int hooks = 0;
  cad.OnCall("CadConnector.GetRunningCad", [&] { ++hooks; });
  std::shared_ptr<cad::CadApplication> application;
  EXPECT_EQ(cad.ResolveCadClass(), cad::kClassNotRegistered);
  EXPECT_EQ(cad.ResolveCadClass(), kOk);
  EXPECT_EQ(cad.GetRunningCad(application), cad::kUnavailable);
  EXPECT_FALSE(application);
  EXPECT_EQ(cad.GetRunningCad(application), kOk);
  EXPECT_TRUE(application);
  cad.QueueAnswer("CadConnector.GetCadByProcessId", CadAnswer{kOk, {}, true});
  EXPECT_EQ(cad.GetCadByProcessId(4242, application), kOk);
  EXPECT_FALSE(application);
  EXPECT_EQ(cad.GetCadByProcessId(4243, application), cad::kUnavailable);
  EXPECT_EQ(cad.CallCount("CadConnector.GetRunningCad"), 2);
  EXPECT_EQ(cad.CallCount("CadConnector.GetCadByProcessId"), 2);
  EXPECT_EQ(hooks, 2);
  EXPECT_THAT(cad.Lines(), IsEmpty());

  cad.VanishOnCall("CadConnector.GetRunningCad", 3);
  EXPECT_EQ(cad.GetRunningCad(application), cad::kUnavailable);
  EXPECT_FALSE(cad.IsCadRunning());
}

TEST(TestCadTest, ACadThatVanishesMidRunDisconnectsEveryHeldObject) {
  TestCad cad;
  auto service = Unfold(cad);
  auto application = Running(cad);
  EXPECT_EQ(service->SetTessaroRunning(cad::kVariantTrue), kOk);
  EXPECT_EQ(service->SetFolderHistory(1, "/jobs/old"), kOk);
  cad.VanishOnCall("UnfoldBatchService.CommitEntry", 1);
  EXPECT_EQ(service->BeginBatch(1, cad::kVariantFalse, cad::kVariantTrue), kOk);
  EXPECT_EQ(service->SetFileEntry(cad::TextArray({"/p.igs", ""})), kOk);
  EXPECT_EQ(service->CommitEntry(3, "/jobs", 0), cad::kDisconnected);
  EXPECT_EQ(service->EndBatch(), cad::kDisconnected);
  VariantBool ready;
  EXPECT_EQ(application->IsReady(ready), cad::kDisconnected);
  EXPECT_FALSE(cad.IsCadRunning());
  EXPECT_EQ(cad.Entries().back().fault, "exit");
  EXPECT_EQ(cad.Lines().back(), "UnfoldBatchService.CommitEntry(3, \"/jobs\", 0) -> 0x80010108");
  // Calls on an ended CAD reach no CAD: counted, not journaled.
  EXPECT_EQ(cad.CallCount("UnfoldBatchService.EndBatch"), 1);
  EXPECT_THAT(cad.Lines("CadApplication"),
              ElementsAre("CadApplication.GetAddIn(\"" + std::string(cad::kSheetMetalAddInClassId) +
                          "\")"));

  std::shared_ptr<cad::UnfoldBatchService> none;
  EXPECT_EQ(cad::ObtainUnfoldBatchService(cad, none), cad::kUnavailable);
  std::shared_ptr<cad::CadApplication> by_id;
  EXPECT_EQ(cad.GetCadByProcessId(4242, by_id), cad::kUnavailable);

  // A new CAD: old objects stay dead, the add-in forgot its flags but kept the folder history.
  cad.LaunchCad(77);
  EXPECT_EQ(cad.ProcessId(), 77u);
  EXPECT_EQ(cad.GetCadByProcessId(4242, by_id), cad::kUnavailable);
  ASSERT_EQ(cad.GetCadByProcessId(77, by_id), kOk);
  std::uint32_t process_id = 0;
  EXPECT_EQ(by_id->GetProcessId(process_id), kOk);
  EXPECT_EQ(process_id, 77u);
  EXPECT_EQ(service->SetTessaroBusy(cad::kVariantFalse), cad::kDisconnected);
  auto fresh = Unfold(cad);
  VariantBool running = cad::kVariantTrue;
  EXPECT_EQ(fresh->GetTessaroRunning(running), kOk);
  EXPECT_EQ(running, cad::kVariantFalse);
  BStr folder;
  EXPECT_EQ(fresh->GetFolderHistory(1, folder), kOk);
  EXPECT_EQ(folder, BStr("/jobs/old"));
  EXPECT_EQ(cad.Lines().back(), "UnfoldBatchService.GetFolderHistory(1)");
}

TEST(TestCadTest, TheScenarioHoldsForACadLaunchedLater) {
  TestCad cad;
  cad.SimulateNoCad();
  EXPECT_FALSE(cad.IsCadRunning());
  cad.Scenario().language = "japanese";
  cad.SimulateNoAddIn();
  cad.LaunchCad(5);
  auto application = Running(cad);
  BStr language;
  EXPECT_EQ(application->GetLanguage(language), kOk);
  EXPECT_EQ(language, BStr("japanese"));
  std::shared_ptr<cad::SheetMetalAddIn> add_in;
  EXPECT_EQ(application->GetAddIn(std::string(cad::kSheetMetalAddInClassId), add_in), kFail);
  EXPECT_FALSE(add_in);
}

TEST(TestCadTest, AFailingServiceKindFailsOnlyItsOwnService) {
  TestCad cad;
  cad.SimulateServiceFailure(cad::kParametricServiceKind);
  cad.ClearScript();
  std::shared_ptr<cad::ParametricService> parametric;
  EXPECT_EQ(cad::ObtainParametricService(cad, parametric), cad::kInvalidArgument);
  EXPECT_TRUE(Unfold(cad));
  EXPECT_EQ(cad.Lines("AddInHub").front(), "AddInHub.GetService(3) -> 0x80070057");
}

TEST(TestCadTest, EventsReachTheSinksOfTheRegisteredProgram) {
  TestCad cad;
  std::shared_ptr<cad::AddInHub> hub;
  ASSERT_EQ(cad::ObtainAddInHub(cad, hub), kOk);
  auto sink = std::make_shared<RecordingSink>();
  std::uint32_t cookie = 0;
  ASSERT_EQ(hub->Advise(sink, cookie), kOk);
  EXPECT_NE(cookie, 0u);
  EXPECT_EQ(cad.AdvisedSinkCount(), 1);
  // Not registered yet: the add-in tells nobody.
  EXPECT_EQ(cad.RaiseOnAnotherTessaro(cad::kVariantTrue, Variant()), 0);
  EXPECT_EQ(Unfold(cad)->SetTessaroRunning(cad::kVariantTrue), kOk);
  cad.ClearJournal();

  const Variant files = Variant::FromArray({Variant::FromText("/a.igs"), Variant::FromInt32(1)});
  EXPECT_EQ(cad.RaiseOnAnotherTessaro(cad::kVariantTrue, files), 1);
  EXPECT_THAT(sink->flags, ElementsAre(cad::kVariantTrue));
  EXPECT_THAT(sink->files, ElementsAre("/a.igs"));
  // Formiva is not registered: its event goes nowhere.
  EXPECT_EQ(cad.RaiseOnAnotherFormiva(), 0);
  EXPECT_THAT(cad.Lines(), ElementsAre("AddInEvents.OnAnotherTessaro(TRUE, [\"/a.igs\", 1])"));
  EXPECT_TRUE(cad.Entries().front().raised);

  EXPECT_EQ(hub->Unadvise(cookie), kOk);
  EXPECT_EQ(cad.AdvisedSinkCount(), 0);
  EXPECT_EQ(cad.RaiseOnAnotherTessaro(cad::kVariantTrue, files), 0);
}

TEST(TestCadTest, EventsGoThroughThePostFunctionWhenGiven) {
  TestCad cad;
  std::vector<std::function<void()>> posted;
  cad.SetPostEvent([&](std::function<void()> event) { posted.push_back(std::move(event)); });
  std::shared_ptr<cad::AddInHub> hub;
  ASSERT_EQ(cad::ObtainAddInHub(cad, hub), kOk);
  auto sink = std::make_shared<RecordingSink>();
  std::uint32_t cookie = 0;
  ASSERT_EQ(hub->Advise(sink, cookie), kOk);
  ASSERT_EQ(Unfold(cad)->SetTessaroRunning(cad::kVariantTrue), kOk);
  EXPECT_EQ(cad.RaiseOnAnotherTessaro(cad::kVariantFalse, Variant()), 1);
  EXPECT_THAT(sink->flags, IsEmpty());
  ASSERT_EQ(posted.size(), 1u);
  posted.front()();
  EXPECT_THAT(sink->flags, ElementsAre(cad::kVariantFalse));
}

TEST(TestCadTest, ASinkAndAHookMayCallTheCadAgain) {
  TestCad cad;
  std::shared_ptr<cad::AddInHub> hub;
  ASSERT_EQ(cad::ObtainAddInHub(cad, hub), kOk);
  auto sink = std::make_shared<RecordingSink>();
  std::uint32_t cookie = 0;
  ASSERT_EQ(hub->Advise(sink, cookie), kOk);
  auto service = Unfold(cad);
  ASSERT_EQ(service->SetTessaroRunning(cad::kVariantTrue), kOk);
  // A further program hands over its files: the add-in tells the registered one, whose sink
  // calls the CAD again; a hook after the call may too.
  auto other = cad.ConnectOther();
  auto other_service = Unfold(*other);
  sink->call_back = [&] { service->SetStartedWithArguments(cad::kVariantTrue); };
  cad.OnCall("UnfoldBatchService.SetArguments", [&] {
    BStr folder;
    service->GetTargetFolder(folder);
  });
  cad.ClearJournal();
  EXPECT_EQ(other_service->SetArguments(cad::TextArray({"/b.stp"})), kOk);
  EXPECT_THAT(cad.Lines(), ElementsAre("UnfoldBatchService.SetArguments([\"/b.stp\"])",
                                       "AddInEvents.OnAnotherTessaro(FALSE, [\"/b.stp\"])",
                                       "UnfoldBatchService.SetStartedWithArguments(TRUE)",
                                       "UnfoldBatchService.GetTargetFolder()"));
  EXPECT_THAT(sink->files, ElementsAre("/b.stp"));
  EXPECT_NE(cad.Entries()[0].caller, cad.Entries()[2].caller);
}

TEST(TestCadTest, CloseEndsTheCad) {
  TestCad cad;
  auto application = Running(cad);
  EXPECT_EQ(application->Close(), kOk);
  EXPECT_FALSE(cad.IsCadRunning());
  VariantBool visible;
  EXPECT_EQ(application->GetVisible(visible), cad::kDisconnected);
  std::shared_ptr<cad::CadApplication> again;
  EXPECT_EQ(cad.GetRunningCad(again), cad::kUnavailable);
  EXPECT_FALSE(again);
}

TEST(TestCadTest, StateIsReadAndChangedBetweenCalls) {
  TestCad cad;
  auto application = Running(cad);
  EXPECT_EQ(application->SetShowState(cad::kVariantFalse), kOk);
  EXPECT_FALSE(cad.Cad().show_state);
  cad.Cad().visible = false;
  VariantBool visible = cad::kVariantTrue;
  EXPECT_EQ(application->GetVisible(visible), kOk);
  EXPECT_EQ(visible, cad::kVariantFalse);

  auto parametric = Parametric(cad);
  cad.AddIn().tessaro_running = true;
  EXPECT_EQ(parametric->GetTessaroRunning(visible), kOk);
  EXPECT_EQ(visible, cad::kVariantTrue);
  cad.Memory().parametric.target_folder = "/w";
  BStr folder;
  EXPECT_EQ(parametric->GetTargetFolder(folder), kOk);
  EXPECT_EQ(folder, BStr("/w"));
}

TEST(TestCadTest, AMisspeltOperationFailsTheScript) {
  TestCad cad;
  EXPECT_THROW(cad.FailOnCall("UnfoldBatchService.SetWorkfolder", 1), std::invalid_argument);
  EXPECT_THROW(cad.QueueAnswer("Nothing.Here", CadAnswer{}), std::invalid_argument);
  EXPECT_THROW(cad.CallCount("CadConnector.Nothing"), std::invalid_argument);
  EXPECT_NO_THROW(cad.FailAlways("ParametricService.Execute"));
  EXPECT_NO_THROW(cad.FailAlways("CadConnector.GetCadByProcessId"));
  EXPECT_EQ(TestCad::Operations().size(), std::size(cad::wire::kOperations) + 3);
}

}  // namespace
}  // namespace test_support
