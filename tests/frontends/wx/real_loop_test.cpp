// The program on the toolkit's loop as the program file runs it: the framework's timers, posted
// tasks and calls from other threads reach the UI thread through the toolkit's loop.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>

#include "tests/frontends/wx/gui_program_rig.h"
#include "tests/frontends/wx/gui_skip.h"
#include "tests/frontends/wx/wx_driving.h"

namespace gui_test {
namespace {

constexpr int kTessaroRunNow = 1050;
constexpr int kTessaroClose = 1049;
constexpr auto kBound = std::chrono::seconds(60);

TEST(RealLoopTest, ClickOnRunNowThenCloseEndsTheProgram) {
  GUI_TEST_NEEDS_DISPLAY();
  GuiProgramRig rig(Program::kTessaro, Language::kEnglish, Time::kReal);
  std::size_t handed = 0;
  const int exit_code = rig.RunReal(
      [&rig, &handed] {
        ASSERT_TRUE(MouseClick(rig.Native(kTessaroRunNow)));
        PumpUntil([&rig] { return rig.HandedOver().size() >= 2; }, std::chrono::seconds(10));
        handed = rig.HandedOver().size();
        Click(rig.Native(kTessaroClose));
      },
      kBound);
  EXPECT_EQ(exit_code, 0);
  EXPECT_EQ(handed, 2u);
  EXPECT_FALSE(rig.MainModel().IsCreated());
}

TEST(RealLoopTest, TasksPostedFromAnotherThreadRunOnTheUiThreadAndATimerFires) {
  GUI_TEST_NEEDS_DISPLAY();
  GuiProgramRig rig(Program::kFormiva, Language::kEnglish, Time::kReal);
  std::atomic<bool> ran_on_ui{false};
  bool timer_fired = false;
  bool waited_call_ran = false;
  const int exit_code = rig.RunReal(
      [&] {
        framework::MessageLoop& loop = rig.Loop();
        // A worker hands a call over and waits for it, as the refresh worker and the bus do.
        std::thread worker([&loop, &ran_on_ui, &waited_call_ran] {
          waited_call_ran =
              loop.RunOnUiThreadAndWait([&loop, &ran_on_ui] { ran_on_ui = loop.IsLoopThread(); });
        });
        PumpUntil([&ran_on_ui] { return ran_on_ui.load(); }, std::chrono::seconds(10));
        worker.join();
        // A window timer of 50 ms, armed from the UI thread.
        loop.SetTimer(loop.AllocateWindowId(), 1, 50, [&timer_fired] { timer_fired = true; });
        PumpUntil([&timer_fired] { return timer_fired; }, std::chrono::seconds(10));
      },
      kBound);
  EXPECT_TRUE(ran_on_ui);
  EXPECT_TRUE(waited_call_ran);
  EXPECT_TRUE(timer_fired);
  // The rig asked the program to stop from its loop, as a signal does.
  EXPECT_EQ(exit_code, 0);
}

// A handler that works for long pumps the framework's messages as it goes (a run does so per
// file). Meanwhile the window manager's changes and the models' new texts reach the window, but
// the operator's click waits in the toolkit's queue and reaches the model after the handler.
TEST(RealLoopTest, AHandlerThatPumpsKeepsTheWindowPaintingAndLeavesClicksForAfter) {
  GUI_TEST_NEEDS_DISPLAY();
  GuiProgramRig rig(Program::kTessaro, Language::kEnglish, Time::kReal);
  bool handler_done = false;
  bool title_shown = false;
  bool resized = false;
  std::size_t handed_in_handler = 0;
  std::size_t handed_after = 0;
  const int exit_code = rig.RunReal(
      [&] {
        wxTopLevelWindow& window = rig.MainBinding().Window();
        const wxRect run_now = rig.Native(kTessaroRunNow).GetScreenRect();
        rig.Loop().PostTask([&] {
          rig.MainModel().SetTitle("Tessaro busy-pump-test");
          rig.Loop().PumpPendingMessages();
          title_shown = std::string(window.GetTitle().utf8_str()) == "Tessaro busy-pump-test";
          // An operator's click on Run now and a resize by the window system, both by X.
          const std::string click =
              "xdotool mousemove " + std::to_string(run_now.GetLeft() + run_now.GetWidth() / 2) +
              " " + std::to_string(run_now.GetTop() + run_now.GetHeight() / 2) + " click 1";
          const std::string resize =
              "xdotool search --name busy-pump-test windowsize %1 700 560 >/dev/null 2>&1";
          EXPECT_EQ(std::system(click.c_str()), 0);
          EXPECT_EQ(std::system(resize.c_str()), 0);
          const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
          while (!resized && std::chrono::steady_clock::now() < until) {
            rig.Loop().PumpPendingMessages();
            resized = window.GetSize() == wxSize(700, 560);
          }
          handed_in_handler = rig.HandedOver().size();
          handler_done = true;
        });
        PumpUntil([&] { return handler_done && rig.HandedOver().size() >= 2; },
                  std::chrono::seconds(20));
        handed_after = rig.HandedOver().size();
      },
      kBound);
  EXPECT_EQ(exit_code, 0);
  EXPECT_TRUE(handler_done);
  EXPECT_TRUE(title_shown);
  EXPECT_TRUE(resized);
  EXPECT_EQ(handed_in_handler, 0u);
  EXPECT_EQ(handed_after, 2u);
}

}  // namespace
}  // namespace gui_test
