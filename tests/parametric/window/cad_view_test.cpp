// Restoring the main window from the taskbar in background mode brings the CAD back to view.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/parametric/window/run_control_fixture.h"

namespace {

namespace ids = formiva_ids;

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class CadViewTest : public RunControlFixture {
 protected:
  // A window in background mode, minimised, with a clean journal.
  std::unique_ptr<CFormivaDlg> MinimisedBackgroundWindow() {
    WriteSettings("job", "[Setting]\nProcessBackground=1\n");
    auto window = OpenWindow();
    EXPECT_TRUE(window->SystemCommand(framework::kSysCommandMinimize));
    cad_.ClearJournal();
    before_ = clock_.Ticks();
    return window;
  }

  std::uint64_t Waited() const { return clock_.Ticks() - before_; }

  std::uint64_t before_ = 0;
};

TEST_F(CadViewTest, TheCadComesBackAndTheWindowInFrontOfIt) {
  const auto window = MinimisedBackgroundWindow();
  ASSERT_TRUE(window->SystemCommand(framework::kSysCommandRestore));
  EXPECT_FALSE(window->IsMinimized());
  EXPECT_THAT(cad_.Lines("CadApplication"),
              ElementsAre("CadApplication.SetShowState(TRUE)", "CadApplication.SetVisible(TRUE)",
                          "CadApplication.GetFrame()", "CadApplication.GetVisible()"));
  EXPECT_THAT(cad_.Lines("CadFrame"),
              ElementsAre("CadFrame.SetHiddenState(FALSE)", "CadFrame.GetWindowHandle()"));
  EXPECT_THAT(other_windows_.Actions(), ElementsAre("SetTopMost 4097 on", "SetTopMost 4097 off"));
  EXPECT_EQ(Waited(), 1000u);
  EXPECT_EQ(window->TimesBroughtToFront(), 1);
}

TEST_F(CadViewTest, AMinimisedCadIsRestoredAndACadThatStaysHiddenGetsASecondAttempt) {
  other_windows_.AddWindow(kCadWindow, {.visible = true, .minimized = true});
  cad_.FailAlways("CadApplication.GetVisible");
  const auto window = MinimisedBackgroundWindow();
  ASSERT_TRUE(window->SystemCommand(framework::kSysCommandRestore));
  EXPECT_EQ(cad_.CallCount("CadFrame.SetHiddenState"), 2);
  EXPECT_EQ(other_windows_.Actions().front(), "Restore 4097");
  EXPECT_EQ(Waited(), 2000u);
  EXPECT_EQ(window->TimesBroughtToFront(), 1);
}

TEST_F(CadViewTest, WithoutTheCadOnlyTheWindowComesToTheFront) {
  const auto window = MinimisedBackgroundWindow();
  cad_.Vanish();
  ASSERT_TRUE(window->SystemCommand(framework::kSysCommandRestore));
  EXPECT_THAT(other_windows_.Actions(), IsEmpty());
  EXPECT_EQ(Waited(), 0u);
  EXPECT_EQ(window->TimesBroughtToFront(), 1);
  EXPECT_THAT(message_boxes_.Boxes(), IsEmpty());
}

TEST_F(CadViewTest, OutsideBackgroundModeRestoringLeavesTheCadAlone) {
  const auto window = OpenWindow();
  ASSERT_TRUE(window->SystemCommand(framework::kSysCommandMinimize));
  cad_.ClearJournal();
  ASSERT_TRUE(window->SystemCommand(framework::kSysCommandRestore));
  EXPECT_FALSE(window->IsMinimized());
  EXPECT_THAT(cad_.Lines(), IsEmpty());
  EXPECT_EQ(window->TimesBroughtToFront(), 0);
}

}  // namespace
