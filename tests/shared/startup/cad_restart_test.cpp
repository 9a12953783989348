#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/paths.h"
#include "tests/shared/startup/startup_fixture.h"

namespace startup_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class CadRestartTest : public StartupTest {
 protected:
  // The CAD the program works with: one it started (true) or one it attached to.
  void StartWith(bool own_cad) {
    if (own_cad) {
      // With no CAD to attach to, Start has to launch one, which makes it the program's own. This
      // must happen before Start.
      cad_.SimulateNoCad();
    }
    MakeTessaro();
    ASSERT_TRUE(Start());
    // A CAD that closes itself takes its process with it.
    cad_.OnCall("CadApplication.Close", [this] {
      // An attached CAD has no entry among the started processes, so there is nothing to exit for
      // it.
      if (!processes_.StartedProcesses().empty()) {
        processes_.Exit(processes_.StartedProcesses().back().id);
      }
    });
    // Drops the calls made during startup, so the journal lines checked later belong to the
    // restart.
    cad_.ClearJournal();
  }
};

TEST_F(CadRestartTest, ACadThisProgramStartedIsEndedAndItsSuccessorEndedWithTheProgram) {
  StartWith(true);
  // Taken before the shutdown, which replaces the id with kEndedCad.
  const platform::ProcessId first = startup_->LaunchedCadId();

  ASSERT_TRUE(startup_->ShutDownCad());
  EXPECT_THAT(processes_.EndedIds(), ElementsAre(first));
  EXPECT_EQ(cad_.CallCount("CadApplication.Close"), 0);
  // The marker differs from the 0 of an attached CAD. It keeps the fact that the ended CAD was the
  // program's own, so the relaunched one is owned too.
  EXPECT_EQ(startup_->LaunchedCadId(), startup::CProgramStartup::kEndedCad);

  ASSERT_TRUE(startup_->RelaunchCad(false));
  ASSERT_EQ(processes_.StartedProcesses().size(), 2u);
  const auto& second = processes_.StartedProcesses().back();
  EXPECT_EQ(second.executable, CadPath());
  EXPECT_EQ(second.show, platform::ShowState::kNormal);
  EXPECT_EQ(startup_->LaunchedCadId(), second.id);
  EXPECT_TRUE(cad_.IsCadRunning());

  startup_->EndProgram();
  EXPECT_THAT(processes_.EndedIds(), ElementsAre(first, second.id));
}

TEST_F(CadRestartTest, AnAttachedHiddenCadIsShownClosedAndItsSuccessorSurvivesTheProgram) {
  StartWith(false);
  cad_.Cad().visible = false;
  windows_.SetVisible(CadWindow(), false);

  ASSERT_TRUE(startup_->ShutDownCad());
  EXPECT_THAT(cad_.Lines("CadApplication"),
              ElementsAre("CadApplication.GetVisible()", "CadApplication.GetFrame()",
                          "CadApplication.SetVisible(TRUE)", "CadApplication.SetShowState(TRUE)",
                          "CadApplication.GetVisible()", "CadApplication.GetFrame()",
                          "CadApplication.SetVisible(TRUE)", "CadApplication.SetShowState(TRUE)",
                          "CadApplication.GetVisible()", "CadApplication.Close()"));
  EXPECT_EQ(cad_.CallCount("CadFrame.SetHiddenState"), 2);
  EXPECT_EQ(startup_->LaunchedCadId(), 0u);
  EXPECT_THAT(processes_.EndedIds(), IsEmpty());

  ASSERT_TRUE(startup_->RelaunchCad(false));
  EXPECT_EQ(startup_->LaunchedCadId(), 0u);
  startup_->EndProgram();
  EXPECT_THAT(processes_.EndedIds(), IsEmpty());
  EXPECT_TRUE(cad_.IsCadRunning());
}

TEST_F(CadRestartTest, AVisibleAttachedCadIsClosedAtOnce) {
  StartWith(false);
  ASSERT_TRUE(startup_->ShutDownCad());
  EXPECT_THAT(cad_.Lines("CadApplication"),
              ElementsAre("CadApplication.GetVisible()", "CadApplication.Close()"));
}

TEST_F(CadRestartTest, ACadThatRefusesToCloseIsNotReplaced) {
  StartWith(false);
  cad_.FailAlways("CadApplication.Close");
  EXPECT_FALSE(startup_->ShutDownCad());
  EXPECT_TRUE(cad_.IsCadRunning());
  EXPECT_THAT(processes_.StartedProcesses(), IsEmpty());
}

TEST_F(CadRestartTest, NoRunningCadCannotBeShutDown) {
  StartWith(false);
  cad_.Vanish();
  EXPECT_FALSE(startup_->ShutDownCad());
}

TEST_F(CadRestartTest, ACadStillRegisteredAfter100LookupsFails) {
  StartWith(false);
  // Another CAD takes the place of the closed one at once.
  cad_.OnCall("CadApplication.Close", [this] { cad_.LaunchCad(99); });
  const std::uint64_t before = clock_.Ticks();
  const int lookups = cad_.CallCount("CadConnector.GetRunningCad");
  EXPECT_FALSE(startup_->ShutDownCad());
  // One lookup finds the CAD to close, and 100 more wait for it to disappear.
  EXPECT_EQ(cad_.CallCount("CadConnector.GetRunningCad") - lookups, 1 + 100);
  // The pauses lie between the lookups: 100 lookups have 99 gaps of 1000 ms, which makes 99000 ms.
  EXPECT_EQ(clock_.Ticks() - before, 99u * 1000u);
}

struct LingerCase {
  const char* name;
  friend void PrintTo(const LingerCase& c, std::ostream* os) { *os << c.name; }
  const char* executable;
  int listings;  // how many of the next listings show it; negative: all
  bool gone;
  std::uint64_t waited_ms;
};

// Builds on CadRestartTest to get StartWith, and adds the parameter interface that a plain fixture
// lacks.
class Lingering : public CadRestartTest, public ::testing::WithParamInterface<LingerCase> {};

TEST_P(Lingering, ExecutablesOfTheCadAreWaitedFor) {
  const LingerCase& c = GetParam();
  StartWith(true);
  // Names as the system lists them: with ".exe" on Windows.
  processes_.AddRunningName(std::string(c.executable).append(platform::kProgramSuffix), c.listings);
  const std::uint64_t before = clock_.Ticks();
  EXPECT_EQ(startup_->ShutDownCad(), c.gone);
  EXPECT_EQ(clock_.Ticks() - before, c.waited_ms);
}

// A name that never goes away is given up after 100000 ms, and the shutdown then fails. "Korvane"
// in 50 listings costs 50000 ms, while "sldworks" in 3 costs 2000, one second less than its number
// of listings. The match ignores case but needs the whole name, so "sldworks.bak" causes no wait.
INSTANTIATE_TEST_SUITE_P(
    Cases, Lingering,
    ::testing::Values(LingerCase{"HelperGoesAfter50s", "Korvane", 50, true, 50000},
                      LingerCase{"CadProgramNameIgnoresCase", "sldworks", 3, true, 2000},
                      LingerCase{"HelperStaysForEver", "korvane", -1, false, 100000},
                      LingerCase{"CadProgramStaysForEver", "sldworks", -1, false, 100000},
                      LingerCase{"OtherProgramsDoNotCount", "sldworks.bak", -1, true, 0}),
    CaseName());

TEST_F(CadRestartTest, ProcessesThatCannotBeListedCountAsRunning) {
  StartWith(true);
  // A failed listing proves nothing about the CAD being gone, so the shutdown must not report
  // success.
  processes_.FailListing(true);
  EXPECT_FALSE(startup_->ShutDownCad());
}

TEST_F(CadRestartTest, ARelaunchWhileACadRunsStartsNothing) {
  StartWith(false);
  EXPECT_FALSE(startup_->RelaunchCad(false));
  EXPECT_THAT(processes_.StartedProcesses(), IsEmpty());
}

TEST_F(CadRestartTest, ARelaunchThatCannotStartTheCadFails) {
  StartWith(true);
  ASSERT_TRUE(startup_->ShutDownCad());
  processes_.FailStarts(true);
  EXPECT_FALSE(startup_->RelaunchCad(false));
}

TEST_F(CadRestartTest, ARelaunchInTheBackgroundStartsMinimisedAndWaitsForTheWindow) {
  StartWith(true);
  ASSERT_TRUE(startup_->ShutDownCad());
  windows_.SetVisible(CadWindow(), false);
  const std::uint64_t before = clock_.Ticks();
  ASSERT_TRUE(startup_->RelaunchCad(true));
  EXPECT_EQ(processes_.StartedProcesses().back().show, platform::ShowState::kMinimizedNoActivate);
  // One second before the CAD is found, then 119 rounds of 500 ms for its window.
  EXPECT_EQ(clock_.Ticks() - before, 1000u + 119u * 500u);
}

TEST_F(CadRestartTest, ARelaunchedCadWithoutAddInIsKept) {
  StartWith(true);
  ASSERT_TRUE(startup_->ShutDownCad());
  // The new CAD registers under the id of the started process but has no add-in.
  processes_.OnStart([this](const test_support::FakeProcesses::Started& started) {
    cad_.LaunchCad(started.id);
    cad_.SimulateNoAddIn();
  });
  const std::uint64_t before = clock_.Ticks();
  EXPECT_TRUE(startup_->RelaunchCad(false));
  // One second until the CAD is found plus 60 waits of one second for the add-in make 61000 ms.
  // After that the relaunch still counts as a success, without a message box.
  EXPECT_EQ(clock_.Ticks() - before, 1000u + 60u * 1000u);
  EXPECT_THAT(BoxTexts(), IsEmpty());
}

TEST_F(CadRestartTest, ARelaunchTakesTheNewCadsLanguage) {
  StartWith(true);
  temp_.WriteFile("product/lang/japanese/MarlevoRC", "[strings]\n127=Bibliotheque\n");
  ASSERT_TRUE(startup_->ShutDownCad());
  cad_.Scenario().language = "japanese";
  ASSERT_TRUE(startup_->RelaunchCad(false));
  EXPECT_EQ(startup_->ThreadLocale(), 1041);
  EXPECT_TRUE(resources_->HasLanguageLibrary());
}

TEST_F(CadRestartTest, ARelaunchWhoseLanguageQueryFailsFails) {
  StartWith(true);
  ASSERT_TRUE(startup_->ShutDownCad());
  cad_.FailAlways("CadApplication.GetLanguage");
  EXPECT_FALSE(startup_->RelaunchCad(false));
}

TEST_F(CadRestartTest, ARelaunchedCadThatNeverRegistersIsEndedWhenItWasOurs) {
  StartWith(true);
  ASSERT_TRUE(startup_->ShutDownCad());
  // The process starts, but no CAD registers itself. The relaunch has to end that process again,
  // or it would be left behind without an owner.
  launch_on_start_ = false;
  EXPECT_FALSE(startup_->RelaunchCad(false));
  EXPECT_EQ(processes_.EndedIds().back(), processes_.StartedProcesses().back().id);
}

}  // namespace
}  // namespace startup_test
