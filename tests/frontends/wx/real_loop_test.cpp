// The program on the toolkit's loop as the program file runs it: the framework's timers, posted
// tasks and calls from other threads reach the UI thread through the toolkit's loop.

#include <gtest/gtest.h>

#include <atomic>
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

}  // namespace
}  // namespace gui_test
