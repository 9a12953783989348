#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/native_path.h"
#include "tests/unfold/engine/run_fixture.h"
#include "unfold/engine/marlevo_control_ids.h"

namespace {

namespace ids = marlevo_ids;
using Lines = std::vector<std::string>;
using Opened = std::vector<std::pair<std::string, platform::ShowState>>;

constexpr platform::ProcessId kViewer = 77;
constexpr platform::WindowHandle kViewerWindow{503};

}  // namespace

class LogRunLogTest : public RunFixture {
 protected:
  LogRunLogTest() {
    logs_ = cad_.Scenario().log_folder;
    target_ = FolderWith("t", {"x.igs"});
    SetTarget(target_);
  }

  void WriteRunLog() { temp_.WriteFile("logs/TessaroLog.htm", "<html></html>"); }

  // The viewer's process with a tool window on top, a hidden window, its main window and one
  // more below.
  void AddViewerWindows() {
    // The order of adding is the stacking order from the top. 501 falls out as a tool window and
    // 502 as hidden, so 503 is the first that fits and 504 below it must not be taken.
    other_windows_.AddWindow(platform::WindowHandle{501}, {kViewer, true, false, true, false});
    other_windows_.AddWindow(platform::WindowHandle{502}, {kViewer, false, false, false, false});
    other_windows_.AddWindow(kViewerWindow, {kViewer, true, false, false, false});
    other_windows_.AddWindow(platform::WindowHandle{504}, {kViewer, true, false, false, false});
  }

  std::string logs_;
  std::string target_;
};

TEST_F(LogRunLogTest, SuccessfulRunKeepsTheLogFolderAndOpensTheRunLog) {
  WriteRunLog();

  ASSERT_TRUE(Run({target_ + test_support::NativePath("/x.igs")}));

  EXPECT_EQ(log_.KnownLogFolder(), logs_);
  EXPECT_EQ(processes_.Openings(), Opened({{logs_ + test_support::NativePath("/TessaroLog.htm"),
                                            platform::ShowState::kNormal}}));
}

TEST_F(LogRunLogTest, RunLogIsNotShownWhenOffMissingOrWithoutEntries) {
  struct Case {
    const char* name;
    bool no_html_display;
    bool write_log;
    bool entries;
  };
  for (const Case& c :
       {Case{"NoHTMLDisplay", true, true, true}, Case{"missing log", false, false, true},
        Case{"no entries", false, true, false}}) {
    SCOPED_TRACE(c.name);
    processes_.ClearOpened();
    log_.SetLogFolder("");
    cad_.ClearScript();
    LoadOptions(c.no_html_display ? "NoHTMLDisplay=1\n" : "NoHTMLDisplay=0\n");
    if (c.write_log) {
      WriteRunLog();
    } else {
      // The add-in writes its run log with each entry: it is gone by the time the batch ends.
      cad_.OnCall("UnfoldBatchService.EndBatch", [this] {
        file_system_.DeleteFile(logs_ + test_support::NativePath("/TessaroLog.htm"));
      });
    }

    ASSERT_TRUE(Run(c.entries ? Lines{target_ + test_support::NativePath("/x.igs")} : Lines{}));

    // The folder is taken over all the same, so "No Batch" can use it.
    EXPECT_EQ(log_.KnownLogFolder(), logs_);
    EXPECT_TRUE(processes_.OpenedPaths().empty());
  }
}

TEST_F(LogRunLogTest, NoLogFolderIsKnownBeforeTheFirstRun) {
  EXPECT_EQ(log_.KnownLogFolder(), std::nullopt);
}

TEST_F(LogRunLogTest, BackgroundViewerIsRememberedAndMinimisedFromTheSecondRunOn) {
  WriteRunLog();
  AddViewerWindows();
  window_.SetChecked(ids::kProcessBackground, true);
  processes_.SetViewerLaunch({true, kViewer});

  ASSERT_TRUE(Run({target_ + test_support::NativePath("/x.igs")}));

  EXPECT_EQ(processes_.Openings(), Opened({{logs_ + test_support::NativePath("/TessaroLog.htm"),
                                            platform::ShowState::kMinimizedNoActivate}}));
  EXPECT_EQ(log_.ViewerWindow(), kViewerWindow);
  EXPECT_FALSE(log_.MinimizeViewerFlag());
  log_.MinimizeViewer();
  EXPECT_TRUE(std::find(other_windows_.Actions().begin(), other_windows_.Actions().end(),
                        "Minimize 503") == other_windows_.Actions().end());

  // The second log goes to the viewer that is still open: no new process.
  processes_.SetViewerLaunch({true, std::nullopt});
  ASSERT_TRUE(Run({target_ + test_support::NativePath("/x.igs")}));

  EXPECT_TRUE(log_.MinimizeViewerFlag());
  log_.MinimizeViewer();
  EXPECT_EQ(other_windows_.Actions().back(), "Minimize 503");
}

// Without a window of its own (yet), nothing is remembered.
TEST_F(LogRunLogTest, NewViewerGetsHalfASecondBeforeItsWindowIsLookedFor) {
  WriteRunLog();
  log_.SetLogFolder(logs_);
  processes_.SetViewerLaunch({true, kViewer});
  const std::uint64_t start = clock_.Ticks();

  log_.ShowRunLog(true);

  // The wait moves the test clock by 500 ticks; no windows were added, so the search after it
  // finds none.
  EXPECT_EQ(clock_.Ticks() - start, 500u);
  EXPECT_EQ(log_.ViewerWindow(), platform::kNoWindow);
}

TEST_F(LogRunLogTest, ClosedViewerIsForgottenInsteadOfMinimised) {
  WriteRunLog();
  AddViewerWindows();
  log_.SetLogFolder(logs_);
  processes_.SetViewerLaunch({true, kViewer});
  log_.ShowRunLog(true);
  ASSERT_EQ(log_.ViewerWindow(), kViewerWindow);
  other_windows_.RemoveWindow(kViewerWindow);

  // Without a new process there is nothing to search for; the remembered handle is checked
  // instead, and 503 no longer exists.
  processes_.SetViewerLaunch({true, std::nullopt});
  log_.ShowRunLog(true);

  EXPECT_EQ(log_.ViewerWindow(), platform::kNoWindow);
  EXPECT_FALSE(log_.MinimizeViewerFlag());
}

TEST_F(LogRunLogTest, LogOpenedInANormalWindowRemembersNoViewer) {
  WriteRunLog();
  AddViewerWindows();
  log_.SetLogFolder(logs_);
  processes_.SetViewerLaunch({true, kViewer});

  log_.ShowRunLog(false);
  // A second opening is what would raise the flag if the first had remembered window 503.
  log_.ShowRunLog(false);

  EXPECT_EQ(log_.ViewerWindow(), platform::kNoWindow);
  EXPECT_FALSE(log_.MinimizeViewerFlag());
  // A normal opening skips the half-second wait, so the clock has not moved.
  EXPECT_EQ(clock_.Ticks(), 0u);
}
