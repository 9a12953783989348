// The programs and the windowed stand-in CAD under a display with a window manager (openbox,
// started by the fixture): what background mode does to the CAD's window between real
// processes, seen through the window adapter and again through xprop, xwininfo and wmctrl.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "tests/frontends/wx/program/other_windows_fixture.h"
#include "tests/unfold/app/program_rig.h"

namespace other_windows {
namespace {

using x11_test::Eventually;
using x11_test::XWindow;

// A run handed over by a second start goes in background mode: the CAD's window is withdrawn
// for the run and Tessaro's own window comes back minimised; restoring Tessaro's window brings
// the CAD's window back.
TEST_F(OtherWindowsTest, BackgroundRunHidesTheCadUntilTessaroIsRestored) {
  app_e2e::ProgramRig rig("unfold");
  SetJobSetting(rig.JobFile("Parameter.ini"), "ProcessBackground", "1");
  ASSERT_TRUE(rig.StartCad(kBound));
  const XWindow cad = WaitForWindow(kCadTitle);
  ASSERT_NE(cad, 0u);
  EXPECT_TRUE(windows_->IsVisible(Handle(cad)));

  const platform::ProcessId first = rig.Start(TESSARO_PATH, {});
  const XWindow tessaro = WaitForWindow("Tessaro");
  ASSERT_NE(tessaro, 0u);
  // A second start hands its files to the first through the add-in and is refused.
  const app_e2e::RunResult second = rig.Run(TESSARO_PATH, {rig.JobFile("bracket.igs")}, kBound);
  EXPECT_EQ(second.exit_code, 4) << second.err;
  ASSERT_TRUE(rig.WaitForCall("UnfoldBatchService.SetTessaroBusy", 2, kBound));
  EXPECT_TRUE(rig.Exists(rig.JobFile("bracket.SLDPRT")));

  // The CAD's window is withdrawn, not merely covered; Tessaro's window is minimised.
  EXPECT_TRUE(Eventually([&] { return !windows_->IsVisible(Handle(cad)); }));
  EXPECT_FALSE(x11_test::XwininfoViewable(cad));
  // The window manager takes it off its list a moment after the window has gone.
  EXPECT_TRUE(Eventually([&] { return x11_test::WmctrlWindowTitled(kCadTitle) == 0u; }));
  EXPECT_TRUE(Eventually([&] { return windows_->IsMinimized(Handle(tessaro)); }));
  EXPECT_TRUE(Eventually([&] { return HiddenState(tessaro); }));

  // The operator restores Tessaro's window, as from the task bar.
  ASSERT_TRUE(windows_->Restore(Handle(tessaro)));
  EXPECT_TRUE(Eventually([&] { return windows_->IsVisible(Handle(cad)); }, kBound));
  EXPECT_TRUE(Eventually([&] { return x11_test::XwininfoViewable(cad); }));
  EXPECT_TRUE(Eventually([&] { return x11_test::WmctrlWindowTitled(kCadTitle) == cad; }));
  EXPECT_GE(rig.CountCalls("CadApplication.SetVisible", "[-1]"), 1u);

  ::kill(static_cast<pid_t>(first), SIGTERM);
  const app_e2e::RunResult result = rig.Wait(first, kBound);
  EXPECT_EQ(result.exit_code, 0) << result.err;
}

// A CAD that does not hide itself stays on the screen, at the bottom of the window order.
TEST_F(OtherWindowsTest, ACadThatStaysVisibleGoesToTheBottom) {
  app_e2e::ProgramRig rig("unfold", "stays_visible 1\n");
  SetJobSetting(rig.JobFile("Parameter.ini"), "ProcessBackground", "1");
  ASSERT_TRUE(rig.StartCad(kBound));
  const XWindow cad = WaitForWindow(kCadTitle);
  ASSERT_NE(cad, 0u);
  // The CAD still shows after every round: the run waits all its rounds (59 of a second) first.
  const app_e2e::RunResult run =
      rig.Run(TESSARO_PATH, {rig.JobFile("bracket.igs")}, std::chrono::seconds(150));
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_TRUE(x11_test::XwininfoViewable(cad));
  EXPECT_FALSE(windows_->IsMinimized(Handle(cad)));
  EXPECT_EQ(windows_->StackingTopFirst().back(), cad);
  EXPECT_EQ(x11_test::XpropStacking().front(), cad);
}

struct ProgramCase {
  const char* name;
  const char* target;
  const char* executable;
};

void PrintTo(const ProgramCase& param, std::ostream* out) {
  *out << param.name;
}

class SecondStartTest : public OtherWindowsTest,
                        public ::testing::WithParamInterface<ProgramCase> {};

// A second start of either program brings the first one's window back from minimised, and the
// first says that another start was refused in a box of its own.
TEST_P(SecondStartTest, BringsTheFirstWindowBack) {
  const ProgramCase& param = GetParam();
  app_e2e::ProgramRig rig(param.target);
  ASSERT_TRUE(rig.StartCad(kBound));
  const platform::ProcessId first = rig.Start(param.executable, {});
  const XWindow main_window = WaitForWindow(param.name);
  ASSERT_NE(main_window, 0u);
  ASSERT_TRUE(windows_->Minimize(Handle(main_window)));
  ASSERT_TRUE(Eventually([&] { return HiddenState(main_window); }));

  // The refused start itself stays headless: its own notice goes to stderr, not to a box.
  const app_e2e::RunResult refused = rig.Run(param.executable, {"--headless"}, kBound);
  EXPECT_EQ(refused.exit_code, 4) << refused.err;
  EXPECT_TRUE(Eventually([&] { return !windows_->IsMinimized(Handle(main_window)); }, kBound));
  EXPECT_TRUE(Eventually([&] { return !HiddenState(main_window); }));
  platform::WindowHandle box = platform::kNoWindow;
  ASSERT_TRUE(Eventually([&] {
    for (const platform::WindowHandle window : windows_->TopLevelWindowsOfProcess(first)) {
      if (windows_->HasOwner(window) && windows_->IsVisible(window)) {
        box = window;
      }
    }
    return box != platform::kNoWindow;
  }));
  // Dismissed as the operator would, through the window manager.
  EXPECT_EQ(
      std::system(("wmctrl -i -c " + std::to_string(static_cast<std::uint64_t>(box))).c_str()), 0);
  EXPECT_TRUE(Eventually([&] { return !windows_->IsVisible(box); }));

  ::kill(static_cast<pid_t>(first), SIGTERM);
  const app_e2e::RunResult result = rig.Wait(first, kBound);
  EXPECT_EQ(result.exit_code, 0) << result.err;
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, SecondStartTest,
                         ::testing::Values(ProgramCase{"Tessaro", "unfold", TESSARO_PATH},
                                           ProgramCase{"Formiva", "parametric", FORMIVA_PATH}),
                         [](const ::testing::TestParamInfo<ProgramCase>& test) {
                           return std::string(test.param.name);
                         });

// After a slice of files the CAD is ended and started again, minimised since the run is in
// background mode; the window handle the run then uses is the new CAD's window.
TEST_F(OtherWindowsTest, ARestartedCadComesBackMinimisedWithItsNewWindow) {
  // The new CAD answers its language late, so that its window can be seen before the run
  // hides it again.
  app_e2e::ProgramRig rig("unfold", "hang CadApplication.GetLanguage 3 1\n");
  const std::string settings = rig.JobFile("Parameter.ini");
  SetJobSetting(settings, "ProcessBackground", "1");
  SetJobSetting(settings, "BatchFileCountLimit", "1");
  const platform::ProcessId tessaro =
      rig.Start(TESSARO_PATH, {rig.JobFile("bracket.igs"), rig.JobFile("cover.stp")});
  ASSERT_NE(tessaro, 0u);

  auto handles = [&rig] {
    std::vector<XWindow> answered;
    for (const cadsim::JournalEntry& entry : rig.Journal()) {
      if (entry.op == "CadFrame.GetWindowHandle" && entry.status == "0") {
        answered.push_back(static_cast<XWindow>(std::stoull(entry.out.substr(1))));
      }
    }
    return answered;
  };
  // The first CAD's window, while it is still shown.
  XWindow first = 0;
  pid_t first_cad = 0;
  ASSERT_TRUE(Eventually(
      [&] {
        first = x11_test::WmctrlWindowTitled(kCadTitle);
        first_cad = first != 0 ? x11_test::WmctrlProcessOf(first) : 0;
        return first_cad != 0;
      },
      kBound));
  // The relaunched CAD's window: of another process, minimised from the start. The server may
  // give it the id the first window had, which is why a handle is asked for again.
  XWindow relaunched = 0;
  pid_t relaunched_cad = 0;
  ASSERT_TRUE(Eventually(
      [&] {
        relaunched = x11_test::WmctrlWindowTitled(kCadTitle);
        relaunched_cad = relaunched != 0 ? x11_test::WmctrlProcessOf(relaunched) : 0;
        return relaunched_cad != 0 && relaunched_cad != first_cad && HiddenState(relaunched);
      },
      kBound));
  EXPECT_TRUE(windows_->IsMinimized(Handle(relaunched)));
  EXPECT_TRUE(windows_->IsVisible(Handle(relaunched)));
  EXPECT_EQ(windows_->TopLevelWindowsOfProcess(static_cast<platform::ProcessId>(relaunched_cad)),
            std::vector<platform::WindowHandle>{Handle(relaunched)});
  const std::size_t asked_before = handles().size();

  const app_e2e::RunResult result = rig.Wait(tessaro, kBound);
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_TRUE(rig.Exists(rig.JobFile("bracket.SLDPRT")));
  EXPECT_TRUE(rig.Exists(rig.JobFile("cover.SLDPRT")));
  // The run asked the new CAD for its window, and was given the new window.
  EXPECT_GT(handles().size(), asked_before);
  EXPECT_EQ(handles().back(), relaunched);
}

}  // namespace
}  // namespace other_windows
