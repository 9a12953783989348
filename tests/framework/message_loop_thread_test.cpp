/*
 * Exercises the message loop where a second thread meets it: work handed over, calls posted, a
 * timer armed, and a quit while a worker waits. The thread that runs the test acts as the UI
 * thread and turns the loop, while the others queue work or block for an answer. What a worker
 * writes is read after its join.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "framework/message_loop.h"
#include "tests/support/system_clock.h"

namespace {

using framework::MessageLoop;

// These tests use real threads and the real clock; every wait has a bound and returns as soon
// as the awaited thing has happened.
constexpr std::uint32_t kBoundMs = 10'000;

TEST(MessageLoopThreadTest, WorkerHandOverRunsWhileTheUiThreadWaitsInAPump) {
  const auto system_clock = test_support::MakeSystemClock();
  platform::Clock& clock = *system_clock;
  MessageLoop loop(clock);
  const std::thread::id ui_thread = std::this_thread::get_id();
  bool ran = false;
  std::thread::id ran_on;
  bool handed_over = false;
  // Declared outside the task because the thread outlives the handler that starts it; destroying a
  // std::thread that is still joinable would end the program.
  std::thread worker;
  loop.PostTask([&] {
    worker = std::thread([&] {
      handed_over = loop.RunOnUiThreadAndWait([&] {
        ran_on = std::this_thread::get_id();
        ran = true;
      });
    });
    // The UI thread waits for the worker inside a handler, dispatching between rounds.
    const std::uint64_t limit = clock.Ticks() + kBoundMs;
    // The handed-over call runs inside the pump, on this same thread, so a plain bool is enough
    // for ran. Waiting in slices of 100 ms lets the time limit be checked again.
    while (!ran && clock.Ticks() < limit) {
      loop.WaitForMessages(100);
      loop.PumpPendingMessages();
    }
  });
  loop.RunUntilIdle();
  // The worker stores handed_over after its call returns, which can be later than ran turning
  // true.
  worker.join();
  EXPECT_TRUE(ran);
  EXPECT_TRUE(handed_over);
  EXPECT_EQ(ran_on, ui_thread);
}

TEST(MessageLoopThreadTest, IncomingCallFromAnotherThreadWaitsForThePump) {
  const auto system_clock = test_support::MakeSystemClock();
  platform::Clock& clock = *system_clock;
  MessageLoop loop(clock);
  std::thread::id handled_on;
  std::thread sender(
      [&] { loop.PostIncomingCall([&] { handled_on = std::this_thread::get_id(); }); });
  sender.join();
  // A default-constructed id stands for no thread, so equality shows that the call is still
  // waiting although its sender has ended.
  EXPECT_EQ(handled_on, std::thread::id());
  loop.PumpPendingMessages();
  EXPECT_EQ(handled_on, std::this_thread::get_id());
}

TEST(MessageLoopThreadTest, TimerArmedByAWorkerWakesTheLoop) {
  const auto system_clock = test_support::MakeSystemClock();
  platform::Clock& clock = *system_clock;
  MessageLoop loop(clock);
  bool fired = false;
  std::thread worker([&] {
    loop.SetTimer(1, 3, 0, [&] {
      loop.KillTimer(1, 3);
      fired = true;
    });
  });
  EXPECT_TRUE(loop.RunUntil([&] { return fired; }, kBoundMs));
  worker.join();
}

TEST(MessageLoopThreadTest, QuitReleasesAWaitingWorker) {
  const auto system_clock = test_support::MakeSystemClock();
  platform::Clock& clock = *system_clock;
  MessageLoop loop(clock);
  std::atomic<bool> ran{false};
  // Starts as true, so that the false expected below must come from the refused call.
  std::atomic<bool> handed_over{true};
  std::thread worker([&] { handed_over = loop.RunOnUiThreadAndWait([&] { ran = true; }); });
  loop.WaitForMessages(kBoundMs);  // until the worker's call is queued
  loop.RequestQuit(0);
  worker.join();
  EXPECT_FALSE(handed_over);
  EXPECT_FALSE(ran);
  // Later hand-overs are refused at once.
  std::thread late([&] { handed_over = loop.RunOnUiThreadAndWait([&] { ran = true; }); });
  late.join();
  EXPECT_FALSE(handed_over);
}

}  // namespace
