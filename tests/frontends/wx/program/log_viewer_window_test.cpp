// Tessaro's run log in background mode, shown by a viewer of our own (fake_log_viewer) that the
// program finds on its search path under the launcher's name: the viewer is kept minimised and
// without the focus, and later logs go to the viewer already open.

#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/frontends/wx/program/other_windows_fixture.h"
#include "tests/unfold/app/program_rig.h"

namespace other_windows {
namespace {

using x11_test::Eventually;
using x11_test::XWindow;

constexpr const char* kViewerTitle = "Test viewer - ";

std::vector<std::string> Lines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  return lines;
}

// The fake viewer first on the search path of the programs started from here, under the name
// the programs open files with, and writing what it saw to `log`. The viewer outlives the
// program that opened it: it is ended with this object.
class ViewerOnPath {
 public:
  ViewerOnPath(const std::string& folder, const std::string& log) {
    std::filesystem::create_directories(folder);
    std::filesystem::create_symlink(FAKE_LOG_VIEWER_PATH, folder + "/xdg-open");
    const char* path = std::getenv("PATH");
    path_ = path != nullptr ? path : "";
    setenv("PATH", (folder + ":" + path_).c_str(), 1);
    setenv("TF_FAKE_VIEWER_LOG", log.c_str(), 1);
  }
  ~ViewerOnPath() {
    setenv("PATH", path_.c_str(), 1);
    unsetenv("TF_FAKE_VIEWER_LOG");
    if (const XWindow viewer = x11_test::WmctrlWindowTitled(kViewerTitle); viewer != 0) {
      if (const pid_t process = x11_test::WmctrlProcessOf(viewer); process > 0) {
        ::kill(process, SIGTERM);
      }
    }
  }
  ViewerOnPath(const ViewerOnPath&) = delete;
  ViewerOnPath& operator=(const ViewerOnPath&) = delete;

 private:
  std::string path_;
};

// A run in background mode in slices of one file over three files: the first slice's log
// starts the viewer, which opens minimised; the later slices' logs are handed to that viewer,
// which Tessaro finds again and minimises after each slice. Nothing gives it the focus.
TEST_F(OtherWindowsTest, TheLogViewerIsMinimisedAfterEachSliceAndFoundAgain) {
  app_e2e::ProgramRig rig("unfold");
  const std::string settings = rig.JobFile("Parameter.ini");
  SetJobSetting(settings, "ProcessBackground", "1");
  SetJobSetting(settings, "BatchFileCountLimit", "1");
  SetJobSetting(settings, "NoHTMLDisplay", "0");
  std::filesystem::copy_file(rig.JobFile("bracket.igs"), rig.JobFile("gusset.igs"));
  std::ofstream(rig.JobFile("Material.txt"), std::ios::app) << "gusset\tSPCC\t1.6\n";
  const std::string viewer_log = rig.TempPath("viewer.log");
  const ViewerOnPath viewer_on_path(rig.TempPath("bin"), viewer_log);

  const platform::ProcessId tessaro =
      rig.Start(TESSARO_PATH,
                {rig.JobFile("bracket.igs"), rig.JobFile("cover.stp"), rig.JobFile("gusset.igs")});
  ASSERT_NE(tessaro, 0u);
  // The first slice's viewer comes up minimised.
  const XWindow viewer = WaitForWindow(kViewerTitle);
  ASSERT_NE(viewer, 0u);
  EXPECT_TRUE(Eventually([&] { return windows_->IsMinimized(Handle(viewer)); }));
  EXPECT_TRUE(Eventually([&] { return HiddenState(viewer); }));

  const app_e2e::RunResult run = rig.Wait(tessaro, std::chrono::seconds(150));
  ASSERT_EQ(run.exit_code, 0) << run.err;
  for (const char* output : {"bracket.SLDPRT", "cover.SLDPRT", "gusset.SLDPRT"}) {
    EXPECT_TRUE(rig.Exists(rig.JobFile(output))) << output;
  }

  // One viewer, given the log by all three slices.
  const std::string run_log = rig.JobFile("TessaroLog.htm");
  EXPECT_EQ(x11_test::WmctrlWindowTitled(kViewerTitle), viewer);
  EXPECT_EQ(x11_test::WmctrlWindowTitled("Test viewer - TessaroLog.htm (3)"), viewer);
  // Minimised and without the focus, through the adapter and through xprop.
  EXPECT_TRUE(windows_->IsMinimized(Handle(viewer)));
  EXPECT_TRUE(windows_->IsVisible(Handle(viewer)));
  EXPECT_TRUE(HiddenState(viewer));
  EXPECT_NE(x11_test::XpropActiveWindow(), viewer);
  // What the viewer saw, in order: minimised when it came up, then once after each slice that
  // handed it the log again; never made the active window.
  EXPECT_EQ(Lines(viewer_log),
            (std::vector<std::string>{"open " + run_log, "minimise", "open " + run_log, "minimise",
                                      "open " + run_log, "minimise"}));
}

}  // namespace
}  // namespace other_windows
