#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/paths.h"
#include "shared/cad/wire/wire_conversion.h"
#include "shared/report/run_outcome.h"
#include "shared/startup/instance_checks.h"
#include "tests/shared/startup/startup_fixture.h"

namespace startup_test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The flags another program left in the add-in, and what a new start makes of them.
struct ExclusionCase {
  const char* name;
  friend void PrintTo(const ExclusionCase& c, std::ostream* os) { *os << c.name; }
  bool tessaro;  // the program being started
  bool tessaro_running;
  bool tessaro_busy;
  bool formiva_running;
  bool formiva_busy;
  bool starts;
  // Compared as a whole, including the space at the end of some texts.
  const char* message;  // nullptr for none
};

class Exclusion : public StartupTest, public ::testing::WithParamInterface<ExclusionCase> {};

TEST_P(Exclusion, DecidesByTheAddInsFlags) {
  const ExclusionCase& c = GetParam();
  cadsim::AddInState& add_in = cad_.AddIn();
  add_in.tessaro_running = c.tessaro_running;
  add_in.tessaro_busy = c.tessaro_busy;
  add_in.formiva_running = c.formiva_running;
  add_in.formiva_busy = c.formiva_busy;
  c.tessaro ? MakeTessaro() : MakeFormiva();

  EXPECT_EQ(Start(), c.starts);
  EXPECT_EQ(startup_->Registered(), c.starts);
  EXPECT_EQ(program_.window, c.starts);
  if (c.message != nullptr) {
    EXPECT_THAT(BoxTexts(), ElementsAre(c.message));
  } else {
    EXPECT_THAT(BoxTexts(), IsEmpty());
  }
  // A refused start leaves the flags of the running program as they were.
  startup_->ExitInstance();
  EXPECT_EQ(cad_.AddIn().tessaro_running, c.tessaro_running);
  EXPECT_EQ(cad_.AddIn().formiva_running, c.formiva_running);
}

// The running flag refuses; the busy flag changes the message. A second idle Tessaro is refused
// without a message of its own, unlike a second idle Formiva. For Tessaro beside Formiva, and the
// other way round, the message names the program that is already registered.
INSTANTIATE_TEST_SUITE_P(
    Matrix, Exclusion,
    ::testing::Values(
        ExclusionCase{"TessaroAlone", true, false, false, false, false, true, nullptr},
        ExclusionCase{"SecondTessaroIdle", true, true, false, false, false, false, nullptr},
        ExclusionCase{"SecondTessaroBusy", true, true, true, false, false, false,
                      "The Tessarro is processing it."},
        ExclusionCase{"TessaroWhileFormiva", true, false, false, true, false, false,
                      "Simultaneous starting with Formiva cannot be performed. "},
        // A busy flag without registration refuses nothing.
        ExclusionCase{"TessaroBusyFlagAlone", true, false, true, false, false, true, nullptr},
        ExclusionCase{"FormivaAlone", false, false, false, false, false, true, nullptr},
        ExclusionCase{"SecondFormivaIdle", false, false, false, true, false, false,
                      "Another of Formiva may already be running on this machine. "},
        ExclusionCase{"SecondFormivaBusy", false, false, false, true, true, false,
                      "The Formiva is processing it."},
        ExclusionCase{"FormivaWhileTessaro", false, true, false, false, false, false,
                      "Simultaneous starting with Tessaro cannot be performed. "}),
    CaseName());

// A registration whose program no longer runs (killed, power lost): the start takes it over
// and says so, unless the running programs cannot be listed.
struct StaleCase {
  const char* name;
  friend void PrintTo(const StaleCase& c, std::ostream* os) { *os << c.name; }
  bool tessaro;  // the program being started
  bool tessaro_running;
  bool tessaro_busy;
  bool formiva_running;
  // The started program counts itself: for a new Tessaro, 1 means that no other copy runs and 2
  // that one does. For the other program, 0 means that it is gone.
  int tessaro_processes;  // running processes named tessaro, this one included
  int formiva_processes;
  bool listing_fails;
  bool starts;
  const char* said;  // nullptr for nothing
};

class StaleRegistration : public StartupTest, public ::testing::WithParamInterface<StaleCase> {};

TEST_P(StaleRegistration, IsTakenOverOnlyWhenItsProgramIsGone) {
  const StaleCase& c = GetParam();
  cadsim::AddInState& add_in = cad_.AddIn();
  add_in.tessaro_running = c.tessaro_running;
  add_in.tessaro_busy = c.tessaro_busy;
  add_in.formiva_running = c.formiva_running;
  processes_.SetRunningCopies(std::string("tessaro").append(platform::kProgramSuffix),
                              c.tessaro_processes);
  processes_.SetRunningCopies(std::string("formiva").append(platform::kProgramSuffix),
                              c.formiva_processes);
  processes_.FailListing(c.listing_fails);
  report::RunOutcome outcome;
  report_ = &outcome;
  c.tessaro ? MakeTessaro() : MakeFormiva();

  EXPECT_EQ(Start(), c.starts);
  EXPECT_EQ(startup_->Registered(), c.starts);
  if (c.said != nullptr) {
    EXPECT_THAT(outcome.Notices(), ElementsAre(HasSubstr(c.said)));
  } else {
    EXPECT_THAT(outcome.Notices(), IsEmpty());
  }
}

// The same count can lead to opposite results. With one formiva process, a starting Formiva sees
// itself and takes the old registration over, while a starting Tessaro sees a live Formiva and is
// refused. A busy flag left behind does not prevent the takeover.
INSTANTIATE_TEST_SUITE_P(
    Cases, StaleRegistration,
    ::testing::Values(
        StaleCase{"TessaroLeftIdle", true, true, false, false, 1, 0, false, true,
                  "no tessaro process runs"},
        StaleCase{"TessaroLeftBusy", true, true, true, false, 1, 0, false, true,
                  "no tessaro process runs"},
        StaleCase{"TessaroStillRuns", true, true, false, false, 2, 0, false, false, nullptr},
        StaleCase{"FormivaLeftWhenTessaroStarts", true, false, false, true, 1, 0, false, true,
                  "no formiva process runs"},
        StaleCase{"FormivaStillRunsWhenTessaroStarts", true, false, false, true, 1, 1, false, false,
                  nullptr},
        StaleCase{"FormivaLeft", false, false, false, true, 0, 1, false, true,
                  "no formiva process runs"},
        StaleCase{"TessaroLeftWhenFormivaStarts", false, true, false, false, 0, 1, false, true,
                  "no tessaro process runs"},
        StaleCase{"ProcessesCannotBeListed", true, true, false, false, 1, 0, true, false, nullptr}),
    CaseName());

TEST_F(StartupTest, AFlagIsSetOnlyByTrue) {
  cad_.SetAnswer("UnfoldBatchService.GetTessaroRunning",
                 test_support::CadAnswer{cad::kOk, {cad::Variant::FromBool(cad::VariantBool(1))}});
  cad_.SetAnswer("UnfoldBatchService.GetFormivaRunning",
                 test_support::CadAnswer{cad::kFail, {cad::Variant::FromBool(cad::kVariantTrue)}});
  MakeTessaro();
  EXPECT_TRUE(Start());
}

TEST_F(StartupTest, ASuccessStatusOtherThanZeroStillCountsForAFlag) {
  cad_.SetAnswer(
      "UnfoldBatchService.GetFormivaRunning",
      test_support::CadAnswer{cad::kOkFalse, {cad::Variant::FromBool(cad::kVariantTrue)}});
  MakeTessaro();
  EXPECT_FALSE(Start());
  EXPECT_THAT(BoxTexts(), ElementsAre("Simultaneous starting with Formiva cannot be performed. "));
}

TEST_F(StartupTest, ASecondTessaroHandsItsArgumentsToTheAddInBeforeItIsRefused) {
  cad_.AddIn().tessaro_running = true;
  MakeTessaro();
  EXPECT_FALSE(Start({"/t/a.igs", "/t/b.igs"}));
  EXPECT_TRUE(cad_.AddIn().started_with_arguments);
  EXPECT_EQ(
      cad::TextsOf(cad::wire::VariantFromWire(cad::wire::WireValue::List(cad_.AddIn().arguments))),
      (std::vector<std::string>{"/t/a.igs", "/t/b.igs"}));
  EXPECT_THAT(BoxTexts(), IsEmpty());
}

TEST_F(StartupTest, AnUnreachableServiceDuringTheChecksEndsWithoutAnExclusionMessage) {
  cad_.SimulateServiceFailure(cad::kUnfoldServiceKind);
  // Leaves out the passing of arguments, so that the exclusion checks are what meets the failing
  // service.
  program_.pass_arguments_to_add_in = false;
  MakeTessaro();
  EXPECT_FALSE(Start());
  // The loss may be reported more than once, so the count has a lower bound and no exact value.
  EXPECT_GE(lost_add_in_, 1);
  EXPECT_THAT(BoxTexts(), IsEmpty());
  EXPECT_FALSE(startup_->Registered());
  EXPECT_FALSE(program_.window);
  // A start that could not read the flags must not write its own, or it would register a program
  // that is about to end.
  EXPECT_EQ(cad_.CallCount("UnfoldBatchService.SetTessaroRunning"), 0);
}

// --- The add-in's events in the running program ---

TEST_F(StartupTest, TheRunningTessaroComesForwardWhenAnotherStartIsRefused) {
  MakeTessaro();
  ASSERT_TRUE(Start());
  // Forgets the calls made during the start, so the list below holds what the event caused.
  program_.calls.clear();
  // False stands for a start without files: the running program comes forward and shows the
  // message itself.
  EXPECT_EQ(cad_.RaiseOnAnotherTessaro(cad::kVariantFalse, cad::Variant()), 1);
  EXPECT_THAT(program_.calls, ElementsAre("BringMainWindowToFront"));
  EXPECT_THAT(BoxTexts(),
              ElementsAre("Another of Tessaro may already be running on this machine. "));
}

TEST_F(StartupTest, TheRunningTessaroRunsTheFilesAnotherStartHandsOver) {
  MakeTessaro();
  ASSERT_TRUE(Start());
  program_.calls.clear();
  // The number and the empty variant are passed over, and the two texts keep their order.
  const cad::Variant files =
      cad::Variant::FromArray({cad::Variant::FromText("/t/a.igs"), cad::Variant::FromInt32(5),
                               cad::Variant(), cad::Variant::FromText("/t/b.igs")});
  cad_.RaiseOnAnotherTessaro(cad::kVariantTrue, files);
  EXPECT_THAT(program_.calls, ElementsAre("RunRequestedFiles /t/a.igs /t/b.igs"));
  EXPECT_THAT(BoxTexts(), IsEmpty());
}

TEST_F(StartupTest, AnArrayWithoutTextsGivesAnEmptyRequest) {
  MakeTessaro();
  ASSERT_TRUE(Start());
  program_.calls.clear();
  cad_.RaiseOnAnotherTessaro(cad::kVariantTrue,
                             cad::Variant::FromArray({cad::Variant::FromInt32(1)}));
  // The request still reaches the program, with no paths, instead of being dropped.
  EXPECT_THAT(program_.calls, ElementsAre("RunRequestedFiles"));
}

TEST_F(StartupTest, EventsBeforeRegistrationOrAfterTheWindowAreIgnored) {
  MakeTessaro();
  // Called directly on the startup object, because before Start nothing is registered that the
  // add-in could notify.
  startup_->OnAnotherTessaro(cad::kVariantFalse, cad::Variant());
  startup_->OnAnotherFormiva();
  ASSERT_TRUE(Start());
  // Mimics a main window that is gone while the program is still registered.
  program_.window = false;
  startup_->OnAnotherTessaro(cad::kVariantFalse, cad::Variant());
  EXPECT_THAT(BoxTexts(), IsEmpty());
  // The list also holds calls from Start, so the test asks for the absence of this one call and
  // not for an empty list.
  EXPECT_THAT(program_.calls, ::testing::Not(::testing::Contains("BringMainWindowToFront")));
}

TEST_F(StartupTest, TheRunningFormivaComesForwardWithItsMessage) {
  MakeFormiva();
  ASSERT_TRUE(Start());
  program_.calls.clear();
  EXPECT_EQ(cad_.RaiseOnAnotherFormiva(), 1);
  EXPECT_THAT(program_.calls, ElementsAre("BringMainWindowToFront"));
  EXPECT_THAT(BoxTexts(),
              ElementsAre("Another of Formiva may already be running on this machine. "));
}

TEST_F(StartupTest, EachProgramAnswersOnlyItsOwnEvent) {
  MakeFormiva();
  ASSERT_TRUE(Start());
  program_.calls.clear();
  // The add-in tells the registered unfold program; here that is Formiva's connection.
  cad_.AddIn().tessaro_owner = cad_.Entries().front().caller;
  EXPECT_EQ(cad_.RaiseOnAnotherTessaro(cad::kVariantFalse, cad::Variant()), 1);
  EXPECT_THAT(program_.calls, IsEmpty());
  EXPECT_THAT(BoxTexts(), IsEmpty());
  EXPECT_EQ(cad_.Lines().back(), "AddInEvents.OnAnotherTessaro(FALSE, EMPTY)");
}

}  // namespace
}  // namespace startup_test
