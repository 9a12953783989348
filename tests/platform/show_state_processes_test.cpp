/*
 * Checks ShowStateProcesses, which passes starts and file openings on to other processes and, when
 * a minimized state is asked for, polls for the first window of the new process and minimizes it.
 * The processes, the windows and the clock are all fakes, so waiting takes no real time and its
 * length can be compared exactly. The tests set up the fakes before the call, because the whole
 * wait happens inside it, and then look at the window actions, the ticks and what the wrapped
 * processes were asked.
 */
#include "platform/show_state_processes.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/fake_other_windows.h"
#include "tests/support/fake_processes.h"
#include "tests/support/virtual_clock.h"

namespace platform {
namespace {

using test_support::FakeOtherWindows;

constexpr std::uint32_t kBoundMs = 1000;
// Virtual time moves in steps of this size, so a window time in the cases must be a multiple of
// 100 to be met.
constexpr std::uint32_t kPollMs = 100;
// The handle numbers appear in the recorded actions: "Minimize 7" is the main window, and an 8
// would mean that the dialog was taken.
constexpr WindowHandle kMain{7};
constexpr WindowHandle kDialog{8};

// Virtual time that lets a test change the world at a moment of it.
class SteppedClock final : public Clock {
 public:
  // Runs after each sleep with the new tick count; it may stay empty.
  std::function<void(std::uint64_t ticks)> on_sleep;

  LocalTime Now() const override { return clock_.Now(); }
  void Sleep(std::uint32_t milliseconds) override {
    // Time moves first, so the hook sees the moment at which the sleeper wakes and can change the
    // world before the next look.
    clock_.Sleep(milliseconds);
    if (on_sleep) {
      on_sleep(clock_.Ticks());
    }
  }
  std::uint64_t Ticks() const override { return clock_.Ticks(); }
  // Passes straight on to the virtual clock and does not call on_sleep, so changes set up there
  // happen through Sleep alone.
  void WaitUntil(std::uint64_t deadline_ticks, std::condition_variable& signal,
                 std::unique_lock<std::mutex>& lock,
                 const std::function<bool()>& arrived) override {
    clock_.WaitUntil(deadline_ticks, signal, lock, arrived);
  }

 private:
  test_support::VirtualClock clock_;
};

struct ShowCase {
  const char* name;
  // Both the state asked of the start and the state the wrapped processes are expected to have
  // seen.
  ShowState show;
  // What the started program does: shows windows at a moment, or ends.
  int windows_after_ms;  // -1: never
  // Adds an owned window ahead of the main one, which the search has to pass over.
  bool dialog_on_top;
  bool already_minimized;
  bool ends_at_once;
  // Expected
  std::vector<std::string> actions;
  // Exact virtual time: 0 means that the call returned without sleeping, and kBoundMs that it gave
  // up.
  std::uint64_t waited_ms;
};

class ShowStateProcessesTest : public ::testing::TestWithParam<ShowCase> {};

TEST_P(ShowStateProcessesTest, FirstWindowGetsTheShowStateWithinTheBound) {
  const ShowCase& c = GetParam();
  test_support::FakeProcesses inner;
  FakeOtherWindows windows;
  SteppedClock clock;
  // Filled by the start hook and read by show_windows through its reference, so the windows may be
  // added only once the process has started.
  ProcessId started = 0;
  auto show_windows = [&] {
    if (c.dialog_on_top) {
      windows.AddWindow(kDialog, {.process = started, .owned = true});
    }
    windows.AddWindow(kMain, {.process = started, .minimized = c.already_minimized});
  };
  // Runs during the inner start, before the wrapper looks for a window. A window shown here is
  // therefore found at the first look, with no time waited.
  inner.OnStart([&](const test_support::FakeProcesses::Started& start) {
    started = start.id;
    if (c.ends_at_once) {
      inner.Exit(start.id);
    } else if (c.windows_after_ms == 0) {
      show_windows();
    }
  });
  clock.on_sleep = [&](std::uint64_t ticks) {
    // The equality fires once. With 300 it is met after the third sleep of 100, and the next look
    // finds the window, hence the 300 expected as waited time. 0 is dealt with in the start hook,
    // and -1 never matches.
    if (c.windows_after_ms > 0 && ticks == static_cast<std::uint64_t>(c.windows_after_ms)) {
      show_windows();
    }
  };
  ShowStateProcesses processes(inner, windows, clock, kBoundMs, kPollMs);

  ASSERT_TRUE(processes.Start("program", {"a"}, c.show).has_value());
  EXPECT_EQ(windows.Actions(), c.actions);
  EXPECT_EQ(clock.Ticks(), c.waited_ms);
  // The wrapped processes saw the start as it was asked.
  ASSERT_EQ(inner.StartedProcesses().size(), 1u);
  EXPECT_EQ(inner.StartedProcesses()[0].show, c.show);
}

// The function at the end names each test after its row, so row names must be unique and made of
// letters, digits or underscores. Two rows have no window at all: a program that goes on running
// costs the full bound, while one that has ended stops the wait at once.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShowStateProcessesTest,
    ::testing::Values(
        ShowCase{"NormalIsLeftToTheProgram", ShowState::kNormal, 0, false, false, false, {}, 0},
        ShowCase{"WindowThereAtOnce",
                 ShowState::kMinimizedNoActivate,
                 0,
                 false,
                 false,
                 false,
                 {"Minimize 7"},
                 0},
        ShowCase{"OwnedWindowOnTopIsPassedOver",
                 ShowState::kMinimizedNoActivate,
                 0,
                 true,
                 false,
                 false,
                 {"Minimize 7"},
                 0},
        ShowCase{"WindowAppearsLater",
                 ShowState::kMinimizedNoActivate,
                 300,
                 false,
                 false,
                 false,
                 {"Minimize 7"},
                 300},
        ShowCase{"AlreadyMinimisedByTheProgram",
                 ShowState::kMinimizedNoActivate,
                 0,
                 false,
                 true,
                 false,
                 {},
                 0},
        ShowCase{"NoWindowWithinTheBound",
                 ShowState::kMinimizedNoActivate,
                 -1,
                 false,
                 false,
                 false,
                 {},
                 kBoundMs},
        ShowCase{"ProgramEndedWithoutWindow",
                 ShowState::kMinimizedNoActivate,
                 -1,
                 false,
                 false,
                 true,
                 {},
                 0}),
    [](const ::testing::TestParamInfo<ShowCase>& param) { return std::string(param.param.name); });

// Opening a file for the viewer: a process that ends without a window of its own handed the
// file to a viewer already open, and the opening names no process then.
TEST(ShowStateViewerTest, ProcessThatEndsWithoutAWindowIsNoViewer) {
  // The expected process depends on more than its end. It is dropped when a minimized opening
  // finds it ended without a window, but still named when the bound runs out while it runs, or
  // when a normal opening does not look at it.
  struct Case {
    const char* name;
    ShowState show;
    bool shows_window;
    bool ends;
    // Expected
    bool process_named;
    std::vector<std::string> actions;
    std::uint64_t waited_ms;
  };
  for (const Case& c : {
           Case{
               "new viewer", ShowState::kMinimizedNoActivate, true, false, true, {"Minimize 7"}, 0},
           Case{"handed to an open viewer",
                ShowState::kMinimizedNoActivate,
                false,
                true,
                false,
                {},
                0},
           Case{"no window within the bound",
                ShowState::kMinimizedNoActivate,
                false,
                false,
                true,
                {},
                kBoundMs},
           Case{"normal opening is not waited for", ShowState::kNormal, false, true, true, {}, 0},
       }) {
    SCOPED_TRACE(c.name);
    test_support::FakeProcesses inner;
    FakeOtherWindows windows;
    SteppedClock clock;
    // The viewer's process, as the desktop started it for the file.
    const ProcessId viewer = inner.Start("viewer", {}, ShowState::kNormal).value();
    // Window and exit are set up before the opening, so the first look already finds the final
    // state; without either, the wait runs to the bound.
    if (c.shows_window) {
      windows.AddWindow(kMain, {.process = viewer});
    }
    if (c.ends) {
      inner.Exit(viewer);
    }
    // The wrapped processes report success and name the viewer in every case, so a missing process
    // in the result is the wrapper's doing.
    inner.SetViewerLaunch({true, viewer});
    ShowStateProcesses processes(inner, windows, clock, kBoundMs, kPollMs);

    const ViewerLaunch launch = processes.OpenWithDefaultViewer("/logs/TessaroLog.htm", c.show);

    // The opening counts as successful even when no process is named, since the file did reach a
    // viewer.
    EXPECT_TRUE(launch.ok);
    EXPECT_EQ(launch.process, c.process_named ? std::optional<ProcessId>(viewer) : std::nullopt);
    EXPECT_EQ(windows.Actions(), c.actions);
    EXPECT_EQ(clock.Ticks(), c.waited_ms);
    // The opening must be passed on exactly once, with the path and show state as asked.
    EXPECT_EQ(inner.Openings(),
              (std::vector<std::pair<std::string, ShowState>>{{"/logs/TessaroLog.htm", c.show}}));
  }
}

}  // namespace
}  // namespace platform
