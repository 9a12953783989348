// Restoring the main window while "Process on background" is checked brings the CAD back into
// view, then the main window in front of it.

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "tests/unfold/window/run_control_fixture.h"

namespace {

namespace ids = marlevo_ids;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Keeps the window's requests in the order they were made, so that a test can check them beside
// the CAD journal.
class RestoreInBackgroundTest : public RunControlFixture {
 protected:
  // An open, minimised window in background mode, with what the front end was asked recorded.
  void OpenMinimised(bool background) {
    Open();
    // The mode is set before the window is minimised, so both the minimise and the later restore
    // run under it.
    dlg_->SetChecked(ids::kProcessBackground, background);
    dlg_->ShowWindow(framework::ShowState::kNormal);
    ASSERT_TRUE(dlg_->SystemCommand(framework::kSysCommandMinimize));
    // The handler is attached and the journal emptied only after the minimise, so what is recorded
    // from here on comes from the restore.
    dlg_->SetWindowRequestHandler(
        [this](framework::WindowRequest request) { requests_.push_back(request); });
    cad_.ClearJournal();
  }

  std::vector<framework::WindowRequest> requests_;
};

TEST_F(RestoreInBackgroundTest, TheCadComesBackThenTheWindowInFrontOfIt) {
  OpenMinimised(true);
  const std::uint64_t before = clock_.Ticks();

  ASSERT_TRUE(dlg_->SystemCommand(framework::kSysCommandRestore));

  EXPECT_FALSE(dlg_->IsMinimized());
  EXPECT_THAT(cad_.Lines("CadApplication"),
              ElementsAre("CadApplication.SetShowState(TRUE)", "CadApplication.SetVisible(TRUE)",
                          "CadApplication.GetFrame()", "CadApplication.GetVisible()"));
  // The restore moves the test clock on by exactly 1000 ticks, so a changed wait shows up here.
  EXPECT_EQ(clock_.Ticks() - before, 1000u);
  // The request for the front has to follow the show state, as the window must end up in front of
  // the CAD.
  EXPECT_THAT(requests_, ElementsAre(framework::WindowRequest::kShowState,
                                     framework::WindowRequest::kBringToFront));
}

TEST_F(RestoreInBackgroundTest, WithoutACadOnlyTheWindowComesToTheFront) {
  OpenMinimised(true);
  // The CAD goes away only after the window was minimised. The restore must then leave other
  // windows alone and show no message, yet still bring its own window to the front once.
  cad_.Vanish();

  ASSERT_TRUE(dlg_->SystemCommand(framework::kSysCommandRestore));

  EXPECT_THAT(other_windows_.Actions(), IsEmpty());
  EXPECT_EQ(dlg_->TimesBroughtToFront(), 1);
  EXPECT_TRUE(message_boxes_.Boxes().empty());
}

TEST_F(RestoreInBackgroundTest, OutsideBackgroundModeOnlyTheWindowIsRestored) {
  OpenMinimised(false);

  ASSERT_TRUE(dlg_->SystemCommand(framework::kSysCommandRestore));

  // An empty journal means the CAD was not even asked for its state, and the window makes no
  // request for the front.
  EXPECT_THAT(cad_.Lines(), IsEmpty());
  EXPECT_EQ(dlg_->TimesBroughtToFront(), 0);
  EXPECT_THAT(requests_, ElementsAre(framework::WindowRequest::kShowState));
}

}  // namespace
