// What Formiva's runs do to the windowed stand-in CAD's window: a run brings the CAD up
// (restored when minimised), in background mode then puts it at the bottom of the window
// order, and never leaves it in the top-most band; the CAD is never hidden.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "tests/frontends/wx/program/other_windows_fixture.h"
#include "tests/unfold/app/program_rig.h"

namespace other_windows {
namespace {

using x11_test::Eventually;
using x11_test::XWindow;

struct FormivaCase {
  const char* name;
  bool background;
  // Before the run: the CAD minimised by the operator, else shown.
  bool cad_minimised;
  // Expected: the CAD at the bottom of the order after the run, else in front of the other
  // window.
  bool cad_at_bottom;
};

void PrintTo(const FormivaCase& param, std::ostream* out) {
  *out << param.name;
}

// Where the window stands in the order, counted from the top; -1 when it is not listed.
long PlaceFromTop(const std::vector<unsigned long>& top_first, XWindow window) {
  const auto at = std::find(top_first.begin(), top_first.end(), window);
  return at == top_first.end() ? -1 : static_cast<long>(at - top_first.begin());
}

class FormivaCadWindowTest : public OtherWindowsTest,
                             public ::testing::WithParamInterface<FormivaCase> {};

TEST_P(FormivaCadWindowTest, RunArrangesTheCadWindow) {
  const FormivaCase& param = GetParam();
  app_e2e::ProgramRig rig("parametric");
  const std::string flag = param.background ? "1" : "0";
  // The window starts with the product folder's settings (the add-in knows no target folder
  // yet); the workbook's folder has its own.
  std::ofstream(rig.Product() + "/ParametricParameter.ini")
      << "[Setting]\nProcessBackground=" << flag << "\n";
  SetJobSetting(rig.JobFile("ParametricParameter.ini"), "ProcessBackground", flag);

  // Another program's window, below the CAD when the run is to put the CAD at the bottom and
  // above it when the run is to bring it in front, so that either move shows.
  x11_test::OwnWindows own;
  XWindow other = 0;
  if (param.cad_at_bottom) {
    other = own.Make("Other program");
  }
  ASSERT_TRUE(rig.StartCad(kBound));
  const XWindow cad = WaitForWindow(kCadTitle);
  ASSERT_NE(cad, 0u);
  if (!param.cad_at_bottom) {
    other = own.Make("Other program");
  }
  ASSERT_TRUE(Eventually([&] {
    const std::vector<unsigned long> order = windows_->StackingTopFirst();
    const long cad_place = PlaceFromTop(order, cad);
    const long other_place = PlaceFromTop(order, other);
    return cad_place >= 0 && other_place >= 0 &&
           (param.cad_at_bottom ? cad_place < other_place : cad_place > other_place);
  }));
  if (param.cad_minimised) {
    ASSERT_TRUE(windows_->Minimize(Handle(cad)));
    ASSERT_TRUE(Eventually([&] { return HiddenState(cad); }));
  }

  const app_e2e::RunResult run = rig.Run(FORMIVA_PATH, {rig.JobFile("shelf.xlsx")}, kBound);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_TRUE(rig.Exists(rig.JobFile("shelf.SLDASM")));
  EXPECT_EQ(rig.CountCalls("ParametricService.SetBackground", "[-1]"), param.background ? 1u : 0u);

  // The CAD is up: mapped, listed, not minimised, out of the top-most band.
  EXPECT_TRUE(Eventually([&] { return !windows_->IsMinimized(Handle(cad)); }));
  EXPECT_TRUE(Eventually([&] { return !HiddenState(cad); }));
  EXPECT_TRUE(x11_test::XwininfoViewable(cad));
  EXPECT_EQ(x11_test::WmctrlWindowTitled(kCadTitle), cad);
  EXPECT_FALSE(windows_->IsTopMost(Handle(cad)));
  EXPECT_FALSE(AboveState(cad));
  // Its place in the order, through the adapter and through xprop (bottom first).
  const std::vector<unsigned long> top_first = windows_->StackingTopFirst();
  const std::vector<XWindow> bottom_first = x11_test::XpropStacking();
  if (param.cad_at_bottom) {
    EXPECT_EQ(top_first.back(), cad);
    EXPECT_EQ(bottom_first.front(), cad);
  } else {
    EXPECT_LT(PlaceFromTop(top_first, cad), PlaceFromTop(top_first, other));
    const auto cad_up = std::find(bottom_first.begin(), bottom_first.end(), cad);
    const auto other_up = std::find(bottom_first.begin(), bottom_first.end(), other);
    EXPECT_TRUE(cad_up != bottom_first.end() && other_up < cad_up);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormivaCadWindowTest,
    ::testing::Values(FormivaCase{"BackgroundSendsTheCadToTheBottom", true, false, true},
                      FormivaCase{"BackgroundRestoresAMinimisedCadAtTheBottom", true, true, true},
                      FormivaCase{"WithoutBackgroundTheCadComesInFront", false, false, false}),
    [](const ::testing::TestParamInfo<FormivaCase>& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace other_windows
