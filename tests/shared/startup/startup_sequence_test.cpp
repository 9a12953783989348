#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include "shared/startup/cad_program.h"
#include "shared/startup/cad_waits.h"
#include "tests/shared/startup/startup_fixture.h"

namespace startup_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST_F(StartupTest, AttachesToTheRunningCadAndLeavesItRunning) {
  MakeTessaro();
  ASSERT_TRUE(Start());

  EXPECT_THAT(program_.calls, ElementsAre("ShowSplash", "HandArguments off", "CreateMainWindow",
                                          "DestroySplash", "RedrawMainWindow"));
  EXPECT_THAT(processes_.StartedProcesses(), IsEmpty());
  EXPECT_EQ(startup_->LaunchedCadId(), 0u);
  EXPECT_TRUE(startup_->Registered());
  EXPECT_TRUE(cad_.AddIn().tessaro_running);
  EXPECT_NE(startup_->EventCookie(), 0u);
  EXPECT_EQ(cad_.AdvisedSinkCount(), 1);
  EXPECT_THAT(BoxTexts(), IsEmpty());

  startup_->EndProgram();
  EXPECT_TRUE(loop_.QuitRequested());
  EXPECT_THAT(processes_.EndedIds(), IsEmpty());
  startup_->ExitInstance();
  EXPECT_TRUE(cad_.IsCadRunning());
  EXPECT_FALSE(cad_.AddIn().tessaro_running);
  EXPECT_EQ(cad_.AdvisedSinkCount(), 0);
  EXPECT_FALSE(program_.window);
}

TEST_F(StartupTest, StartsTheProductsCadWhenNoneRunsAndEndsItAtTheEnd) {
  cad_.SimulateNoCad();
  MakeTessaro();
  ASSERT_TRUE(Start());

  ASSERT_EQ(processes_.StartedProcesses().size(), 1u);
  const auto& started = processes_.StartedProcesses().front();
  EXPECT_EQ(started.executable, CadPath());
  EXPECT_THAT(started.arguments, IsEmpty());
  EXPECT_EQ(started.show, platform::ShowState::kNormal);
  EXPECT_EQ(startup_->LaunchedCadId(), started.id);
  EXPECT_EQ(registry_->ReadCurrentUserDword(startup::kAddInAutoloadKey, ""), 2u);

  startup_->EndProgram();
  EXPECT_THAT(processes_.EndedIds(), ElementsAre(started.id));
  EXPECT_FALSE(cad_.IsCadRunning());
  // A second call ends nothing more.
  startup_->EndProgram();
  EXPECT_EQ(processes_.EndedIds().size(), 1u);
}

TEST_F(StartupTest, WaitsForTheStartedCadToRegisterAndBecomeReady) {
  cad_.SimulateNoCad();
  launch_on_start_ = false;
  int lookups = 0;
  cad_.OnCall("CadConnector.GetCadByProcessId", [&] {
    // Registered just after the second lookup: the third one finds it.
    if (++lookups == 2) {
      cad_.LaunchCad(processes_.StartedProcesses().front().id);
    }
  });
  cad_.QueueAnswers(
      "CadApplication.IsReady", 4,
      test_support::CadAnswer{cad::kOk, {cad::Variant::FromBool(cad::kVariantFalse)}});
  MakeTessaro();
  ASSERT_TRUE(Start());

  EXPECT_EQ(cad_.CallCount("CadConnector.GetCadByProcessId"), 3);
  EXPECT_EQ(program_.splash_repaints, 3);
  EXPECT_EQ(cad_.CallCount("CadApplication.IsReady"), 5);
  // Three pauses before the lookups, four between the polls.
  EXPECT_EQ(clock_.Ticks(), 700u);
}

TEST_F(StartupTest, TheCadsOwnProcessIdIsTheOneEndedLater) {
  cad_.SimulateNoCad();
  cad_.SetAnswer("CadApplication.GetProcessId",
                 test_support::CadAnswer{cad::kOk, {cad::Variant::FromInt32(4711)}});
  MakeTessaro();
  ASSERT_TRUE(Start());
  EXPECT_EQ(startup_->LaunchedCadId(), 4711u);
}

// A CAD that never comes up is given up in the end, and the process this program started
// is ended with the program.
TEST_F(StartupTest, ACadThatNeverRegistersIsGivenUpAndEnded) {
  cad_.SimulateNoCad();
  launch_on_start_ = false;
  MakeTessaro();
  EXPECT_FALSE(Start());

  ASSERT_EQ(processes_.StartedProcesses().size(), 1u);
  EXPECT_THAT(processes_.EndedIds(), ElementsAre(processes_.StartedProcesses().front().id));
  // The clock stops exactly at the bound, so nothing else waited before the program gave up.
  EXPECT_EQ(clock_.Ticks(), startup::kCadStartBoundMs);
  EXPECT_THAT(BoxTexts(), IsEmpty());
  EXPECT_THAT(program_.calls, ElementsAre("ShowSplash", "DestroySplash"));
}

TEST_F(StartupTest, ACadWhoseProcessEndsWhileStartingIsGivenUpAtOnce) {
  cad_.SimulateNoCad();
  launch_on_start_ = false;
  // The process ends during the first lookup. Start-up notices that before looking again, so the
  // count stays at one instead of growing until the time bound.
  cad_.OnCall("CadConnector.GetCadByProcessId",
              [&] { processes_.Exit(processes_.StartedProcesses().front().id); });
  MakeTessaro();
  EXPECT_FALSE(Start());
  EXPECT_EQ(cad_.CallCount("CadConnector.GetCadByProcessId"), 1);
}

TEST_F(StartupTest, ACadThatNeverBecomesReadyIsGivenUpAndEnded) {
  cad_.SimulateNoCad();
  cad_.SetAnswer("CadApplication.IsReady",
                 test_support::CadAnswer{cad::kOk, {cad::Variant::FromBool(cad::kVariantFalse)}});
  MakeTessaro();
  EXPECT_FALSE(Start());
  EXPECT_FALSE(cad_.IsCadRunning());
  EXPECT_EQ(processes_.EndedIds().size(), 1u);
  EXPECT_THAT(BoxTexts(), IsEmpty());
}

struct AddInCase {
  const char* name;
  friend void PrintTo(const AddInCase& c, std::ostream* os) { *os << c.name; }
  bool tessaro;
  const char* text;
  const char* caption;
  // Time and calls belong together: one first try without a pause, then a pause before each retry.
  // Tessaro makes 60 retries of 1000 ms, thus 61 calls in 60000 ms; Formiva makes ten retries in
  // 2000 ms, thus 11 calls.
  std::uint64_t waited_ms;
  int calls;
};

class AddInNeverLoads : public StartupTest, public ::testing::WithParamInterface<AddInCase> {};

TEST_P(AddInNeverLoads, ShowsItsMessageAfterTheLastTryAndEnds) {
  const AddInCase& c = GetParam();
  cad_.SimulateNoAddIn();
  c.tessaro ? MakeTessaro() : MakeFormiva();
  EXPECT_FALSE(Start());

  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].text, c.text);
  EXPECT_EQ(boxes_.Boxes()[0].caption, c.caption);
  EXPECT_EQ(boxes_.Boxes()[0].flags, framework::kMbOk | framework::kMbIconError);
  EXPECT_EQ(clock_.Ticks(), c.waited_ms);
  EXPECT_EQ(cad_.CallCount("CadApplication.GetAddIn"), c.calls);
  EXPECT_FALSE(startup_->Registered());
  EXPECT_FALSE(program_.window);
  EXPECT_TRUE(loop_.QuitRequested());
}

INSTANTIATE_TEST_SUITE_P(
    Programs, AddInNeverLoads,
    ::testing::Values(
        AddInCase{"Tessaro", true, "It failed in the add-in of Korvane. ", "Tessaro", 60000, 61},
        AddInCase{"Formiva", false, "It failed in the add-in of Korvane. ", "Korvane", 2000, 11}),
    CaseName());

TEST_F(StartupTest, AnAddInThatComesAtTheLastRetryIsAccepted) {
  cad_.QueueAnswers("CadApplication.GetAddIn", 60, test_support::CadAnswer{cad::kFail, {}, false});
  MakeTessaro();
  EXPECT_TRUE(Start());
  EXPECT_EQ(clock_.Ticks(), 60u * 1000u);
}

TEST_F(StartupTest, AFirstAnswerOfSuccessWithoutObjectCountsAsLoaded) {
  cad_.QueueAnswer("CadApplication.GetAddIn", test_support::CadAnswer{cad::kOk, {}, true});
  MakeTessaro();
  EXPECT_TRUE(Start());
  EXPECT_EQ(clock_.Ticks(), 0u);
}

TEST_F(StartupTest, ARetryMustGiveAnObject) {
  cad_.QueueAnswer("CadApplication.GetAddIn", test_support::CadAnswer{cad::kFail, {}, false});
  cad_.QueueAnswer("CadApplication.GetAddIn", test_support::CadAnswer{cad::kOk, {}, true});
  MakeTessaro();
  EXPECT_TRUE(Start());
  EXPECT_EQ(clock_.Ticks(), 2u * 1000u);
}

// Failures that end the program without a message.
struct SilentFailure {
  const char* name;
  friend void PrintTo(const SilentFailure& c, std::ostream* os) { *os << c.name; }
  void (*arrange)(StartupTest& test, test_support::TestCad& cad,
                  test_support::FakeProcesses& processes, FakeStartupProgram& program);
  bool cad_started;
};

class SilentFailures : public StartupTest, public ::testing::WithParamInterface<SilentFailure> {};

TEST_P(SilentFailures, EndTheProgramAndACadItStarted) {
  const SilentFailure& c = GetParam();
  c.arrange(*this, cad_, processes_, program_);
  MakeTessaro();
  EXPECT_FALSE(Start());
  EXPECT_THAT(BoxTexts(), IsEmpty());
  EXPECT_TRUE(loop_.QuitRequested());
  EXPECT_EQ(processes_.StartedProcesses().size(), c.cad_started ? 1u : 0u);
  EXPECT_EQ(processes_.EndedIds().size(), c.cad_started ? 1u : 0u);
  EXPECT_FALSE(program_.window);
  EXPECT_FALSE(program_.splash);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SilentFailures,
    ::testing::Values(
        SilentFailure{"ClassNotRegistered",
                      [](StartupTest&, test_support::TestCad& cad, test_support::FakeProcesses&,
                         FakeStartupProgram&) {
                        cad.FailAlways("CadConnector.ResolveCadClass", cad::kClassNotRegistered);
                      },
                      false},
        SilentFailure{"CadCannotBeStarted",
                      [](StartupTest&, test_support::TestCad& cad,
                         test_support::FakeProcesses& processes, FakeStartupProgram&) {
                        cad.SimulateNoCad();
                        processes.FailStarts(true);
                      },
                      false},
        SilentFailure{"LanguageQueryFails",
                      [](StartupTest&, test_support::TestCad& cad, test_support::FakeProcesses&,
                         FakeStartupProgram&) {
                        cad.SimulateNoCad();
                        cad.FailAlways("CadApplication.GetLanguage");
                      },
                      true},
        SilentFailure{"EngineMissing",
                      [](StartupTest&, test_support::TestCad&, test_support::FakeProcesses&,
                         FakeStartupProgram& program) { program.has_engine = false; },
                      false},
        SilentFailure{"MainWindowCannotBeCreated",
                      [](StartupTest&, test_support::TestCad& cad, test_support::FakeProcesses&,
                         FakeStartupProgram& program) {
                        cad.SimulateNoCad();
                        program.can_create_window = false;
                      },
                      true}),
    CaseName());

TEST_F(StartupTest, AProductFolderThatIsNotKnownStartsNothing) {
  config_.base_folder.clear();
  // Rebuilt from the changed configuration, and before Make, which hands the object to start-up.
  ambrel_ = std::make_unique<platform::Ambrel>(config_);
  cad_.SimulateNoCad();
  MakeTessaro();
  EXPECT_FALSE(Start());
  EXPECT_THAT(processes_.StartedProcesses(), IsEmpty());
}

TEST_F(StartupTest, AWindowThatCannotBeCreatedStillWithdrawsTheRegistrationAtExit) {
  program_.can_create_window = false;
  MakeTessaro();
  EXPECT_FALSE(Start());
  EXPECT_TRUE(cad_.AddIn().tessaro_running);
  startup_->ExitInstance();
  EXPECT_FALSE(cad_.AddIn().tessaro_running);
}

TEST_F(StartupTest, TheStartUpRunsOnce) {
  MakeTessaro();
  ASSERT_TRUE(Start());
  const int advises = cad_.CallCount("AddInHub.Advise");
  startup_->OnFirstIdle();
  EXPECT_EQ(cad_.CallCount("AddInHub.Advise"), advises);
}

TEST_F(StartupTest, FormivaWaitsForTheCadWindowAndItsServiceButGoesOn) {
  windows_.SetVisible(CadWindow(), false);
  cad_.SetAnswer("ParametricService.IsReady",
                 test_support::CadAnswer{cad::kOk, {cad::Variant::FromBool(cad::kVariantFalse)}});
  MakeFormiva();
  EXPECT_TRUE(Start());
  EXPECT_EQ(cad_.CallCount("ParametricService.IsReady"), 119);
  // 119 rounds of 500 ms for the window, 119 pauses of 500 ms between the polls.
  EXPECT_EQ(clock_.Ticks(), 2u * 119u * 500u);
  EXPECT_TRUE(cad_.AddIn().formiva_running);
}

TEST_F(StartupTest, FormivaGoesOnAsSoonAsTheWindowIsVisibleAndTheServiceReady) {
  MakeFormiva();
  EXPECT_TRUE(Start());
  EXPECT_EQ(cad_.CallCount("ParametricService.IsReady"), 1);
  // A single pause of 500 ms, where the two waits that run out take 238 of them.
  EXPECT_EQ(clock_.Ticks(), 500u);
}

TEST_F(StartupTest, FormivaEndsWhenItsServiceIsLostWhileWaiting) {
  cad_.SimulateServiceFailure(cad::kParametricServiceKind);
  MakeFormiva();
  EXPECT_FALSE(Start());
  // The failed lookup ends the program through LoseAddIn, and a count of one shows that start-up
  // doesn't ask again.
  EXPECT_EQ(lost_add_in_, 1);
  EXPECT_FALSE(startup_->Registered());
  EXPECT_FALSE(program_.window);
}

}  // namespace
}  // namespace startup_test
