// The folder checks of a refresh against a window faked as the target list sees it: which
// folder errors are told to the window, and when a refresh goes on without one.

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "framework/message_loop.h"
#include "framework/resource_context.h"
#include "resources/program_modules.h"
#include "tests/support/product_fixture.h"
#include "tests/support/virtual_clock.h"
#include "tests/unfold/window/fake_target_list_window.h"
#include "unfold/window/marlevo_target_list.h"
#include "unfold/window/marlevo_timers.h"

namespace {

using refresh_test::FakeTargetListWindow;
using Rejection = FakeTargetListWindow::Rejection;

// Holds a target list that talks to a faked window, so a test sets the window's answers, calls the
// list and reads back what it told the window. The members after the clock depend on those before
// them: the loop refers to the clock, and the list refers to the window, loop and resources, so it
// is declared last and destroyed first.
class TargetListFolderChecksTest : public test_support::ProductFixture {
 protected:
  TargetListFolderChecksTest() { window_.settings.extensions = ExtensionList{{"igs"}, {false}}; }

  // The list is built on first use, so a test can set up the window before the constructor sees
  // it. Later calls return the same object, and a test that only needs the list to exist must
  // still call this once.
  CMarlevoTargetList& Targets() {
    if (!targets_) {
      targets_.emplace(window_, loop_, resources_, file_system_, collator_, nullptr);
    }
    return *targets_;
  }

  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const CTargetRow& row : Targets().List().Rows()) {
      names.push_back(row.file_name);
    }
    return names;
  }

  test_support::VirtualClock clock_;
  framework::MessageLoop loop_{clock_};
  framework::ResourceContext resources_{resources::TessaroModule(resources::kEnglish)};
  FakeTargetListWindow window_;
  std::optional<CMarlevoTargetList> targets_;
};

TEST_F(TargetListFolderChecksTest, EachFolderErrorIsToldToTheWindowOnlyWhileItStillHolds) {
  // A folder error is reported only if the history still points at the folder, error boxes may be
  // shown and, for a read-only folder, writing is to be checked. A history that has moved on ends
  // the refresh silently, while a missing folder with a box already up lets it go on.
  struct Case {
    const char* name;
    bool folder_exists;
    bool read_only;
    bool check_writable;
    bool show_folder_errors;
    // The history moved on to another folder while the refresh waited.
    bool history_moved_on;
    bool refreshed;
    std::vector<int> rejected;
  };
  const std::vector<Case> cases = {
      {"missing",
       false,
       false,
       true,
       true,
       false,
       false,
       {CMarlevoTargetList::kTargetFolderMissing}},
      {"read-only",
       true,
       true,
       true,
       true,
       false,
       false,
       {CMarlevoTargetList::kTargetFolderReadOnly}},
      {"read-only, not checked", true, true, false, true, false, true, {}},
      {"missing, history moved on", false, false, true, true, true, false, {}},
      {"read-only, history moved on", true, true, true, true, true, false, {}},
      {"missing while a box is up", false, false, true, false, false, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The position in the vector gives each case its own folder, from "t0" on. This needs the loop
    // variable to be a reference, since a copy would not lie inside the vector.
    const std::string name = "t" + std::to_string(&c - cases.data());
    const std::string folder = temp_.PathOf(name);
    if (c.folder_exists) {
      temp_.MakeFolder(name);
      temp_.WriteFile(name + "/a.igs", "x");
    }
    // The folder is not made read-only on disk. A refused write of this one file plays that part,
    // which works whatever rights the test runs with.
    file_system_.FailWritesOf(c.read_only ? "Tessarro.ini" : "");
    window_.settings.folder = folder;
    window_.settings.check_writable = c.check_writable;
    window_.show_folder_errors = c.show_folder_errors;
    window_.history = {c.history_moved_on ? temp_.PathOf("other") : folder};
    window_.rejected.clear();

    // The result is false both for a reported error and for a silent end, so only the list of
    // rejections compared below tells the two apart.
    EXPECT_EQ(Targets().RefreshTargetList(false), c.refreshed);
    std::vector<Rejection> expected;
    for (const int message_id : c.rejected) {
      expected.push_back({message_id, folder});
    }
    EXPECT_EQ(window_.rejected, expected);
  }
}

TEST_F(TargetListFolderChecksTest, ARefreshOfAWritableFolderFillsTheRowsAndUpdatesTheControls) {
  temp_.MakeFolder("t");
  // b.igs is written first, so the expected order can't come from the order of creation.
  temp_.WriteFile("t/b.igs", "x");
  temp_.WriteFile("t/a.igs", "x");
  window_.settings.folder = temp_.PathOf("t");
  window_.history = {window_.settings.folder};

  EXPECT_TRUE(Targets().RefreshTargetList(false));
  EXPECT_EQ(Names(), (std::vector<std::string>{"a.igs", "b.igs"}));
  EXPECT_EQ(window_.control_state_updates, 1);
  EXPECT_TRUE(window_.rejected.empty());
}

TEST_F(TargetListFolderChecksTest, StopEndsBothTimersOfTheRefresh) {
  // Builds the list before the timers are armed by hand, as nothing else in the test has created
  // it yet.
  Targets();
  window_.ArmTimer(marlevo_timers::kPollTimer, marlevo_timers::kPollMs);
  window_.ArmTimer(marlevo_timers::kExpansionTimer, marlevo_timers::kAtOnceMs);
  window_.ArmTimer(marlevo_timers::kRepeatTimer, marlevo_timers::kMinuteMs);
  Targets().Stop();
  // The repeat timer belongs to the periodic runs and must survive, so stopping the refresh may
  // end only the other two.
  EXPECT_EQ(window_.armed, (std::set<int>{marlevo_timers::kRepeatTimer}));
  // A poll that still comes due starts nothing and stops itself.
  window_.ArmTimer(marlevo_timers::kPollTimer, marlevo_timers::kPollMs);
  // A timer message can still arrive after the stop, and the handler has to end the newly armed
  // poll without beginning a refresh.
  Targets().OnPollTimer();
  EXPECT_EQ(window_.armed, (std::set<int>{marlevo_timers::kRepeatTimer}));
}

TEST_F(TargetListFolderChecksTest, TheButtonsAreConnectedThroughTheWindow) {
  // Constructing the list is what connects the buttons; without this call the clicks below would
  // find no handler.
  Targets();
  for (const int id :
       {marlevo_ids::kTargetOnOff, marlevo_ids::kAllOn, marlevo_ids::kAllOff, marlevo_ids::kNoBatch,
        marlevo_ids::kTargetAll, marlevo_ids::kTargetExclude, marlevo_ids::kTargetInclude}) {
    EXPECT_TRUE(window_.Click(id)) << id;
  }
  EXPECT_EQ(window_.list_focused, 1);
  // The three mode buttons are clicked in the order all, exclude, include, so the last one
  // decides.
  EXPECT_EQ(window_.mode, TargetMode::kInclude);
}

}  // namespace
