#include "framework/message_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/virtual_clock.h"

namespace {

using framework::MessageLoop;

class MessageLoopTest : public ::testing::Test {
 protected:
  // Records "name@ticks" for every firing.
  std::function<void()> Record(const std::string& name) {
    return [this, name] { fired_.push_back(name + "@" + std::to_string(clock_.Ticks())); };
  }

  test_support::VirtualClock clock_;
  MessageLoop loop_{clock_};
  std::vector<std::string> fired_;
};

TEST_F(MessageLoopTest, DueTimersFireInDueOrderOnVirtualTime) {
  loop_.SetTimer(1, 0, 15 * 60'000, Record("repeat"));
  loop_.SetTimer(1, 2, 15'000, Record("poll"));
  loop_.SetTimer(2, 0, 40'000, Record("other"));
  loop_.RunFor(60'000);
  EXPECT_EQ(fired_, (std::vector<std::string>{"poll@15000", "poll@30000", "other@40000",
                                              "poll@45000", "poll@60000"}));
  EXPECT_EQ(clock_.Ticks(), 60'000u);

  fired_.clear();
  loop_.KillTimer(1, 2);
  loop_.KillTimer(2, 0);
  loop_.RunFor(15 * 60'000);
  EXPECT_EQ(fired_, (std::vector<std::string>{"repeat@900000"}));
}

TEST_F(MessageLoopTest, ArmingAnArmedTimerRestartsItsInterval) {
  loop_.SetTimer(1, 0, 10'000, Record("t"));
  loop_.RunFor(8'000);
  loop_.SetTimer(1, 0, 10'000, Record("t"));  // re-armed at 8 s: due at 18 s, not 10 s
  loop_.RunFor(12'000);
  EXPECT_EQ(fired_, (std::vector<std::string>{"t@18000"}));
}

TEST_F(MessageLoopTest, ZeroMsTimerFiresAtTheNextTurnAndKillStopsIt) {
  int fired = 0;
  loop_.SetTimer(1, 1, 0, [&] {
    ++fired;
    loop_.KillTimer(1, 1);  // as a one-shot handler does first
  });
  EXPECT_TRUE(loop_.IsTimerArmed(1, 1));
  EXPECT_TRUE(loop_.RunUntilIdle());
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(loop_.IsTimerArmed(1, 1));
  EXPECT_EQ(clock_.Ticks(), 0u);
  loop_.RunFor(60'000);
  EXPECT_EQ(fired, 1);
}

TEST_F(MessageLoopTest, ZeroMsTimerLeftArmedIsSlowedToTheMinimumRepeat) {
  int fired = 0;
  loop_.SetTimer(1, 3, 0, [&] { ++fired; });
  EXPECT_TRUE(loop_.RunUntilIdle());
  EXPECT_EQ(fired, 1);
  loop_.RunFor(10 * MessageLoop::kMinimumRepeatMs);
  EXPECT_EQ(fired, 11);
}

TEST_F(MessageLoopTest, KilledTimerNeverFires) {
  loop_.SetTimer(1, 0, 1'000, Record("killed"));
  loop_.SetTimer(1, 1, 1'000, Record("kept"));
  EXPECT_TRUE(loop_.KillTimer(1, 0));
  EXPECT_FALSE(loop_.KillTimer(1, 0));
  loop_.RunFor(1'000);
  EXPECT_EQ(fired_, (std::vector<std::string>{"kept@1000"}));
}

TEST_F(MessageLoopTest, HandlerThatKillsAnotherDueTimerPreventsItsFiring) {
  loop_.SetTimer(1, 0, 1'000, [&] {
    fired_.push_back("first");
    loop_.KillTimer(1, 1);
  });
  loop_.SetTimer(1, 1, 1'000, Record("second"));
  loop_.RunFor(5'000);
  EXPECT_EQ(fired_, (std::vector<std::string>{"first", "first", "first", "first", "first"}));
}

TEST_F(MessageLoopTest, TasksAndIncomingCallsWaitForTheLoopAndComeBeforeTimers) {
  loop_.SetTimer(1, 1, 0, [&] {
    fired_.push_back("timer");
    loop_.KillTimer(1, 1);
  });
  loop_.PostTask([&] { fired_.push_back("task"); });
  loop_.PostIncomingCall([&] { fired_.push_back("event"); });
  EXPECT_TRUE(fired_.empty());  // nothing runs until the loop turns
  loop_.RunUntilIdle();
  EXPECT_EQ(fired_, (std::vector<std::string>{"event", "task", "timer"}));
}

TEST_F(MessageLoopTest, PumpFromInsideAHandlerRunsWhatIsDueNow) {
  std::vector<std::string> order;
  loop_.SetTimer(1, 0, 1'000, [&] {
    loop_.KillTimer(1, 0);
    order.push_back("wait starts");
    loop_.PostIncomingCall([&] { order.push_back("event"); });
    // A polling wait as the programs do it: pump, then pause on the clock.
    for (int round = 0; round < 3; ++round) {
      loop_.PumpPendingMessages();
      clock_.Sleep(1'000);
    }
    order.push_back("wait ends");
  });
  loop_.SetTimer(1, 2, 1'500, [&] { order.push_back("poll@" + std::to_string(clock_.Ticks())); });
  loop_.RunFor(1'000);
  // The poll came due at 1.5 s and fired in the pump after the first pause; it was due again
  // at 3.5 s and fired when the handler had returned.
  EXPECT_EQ(order, (std::vector<std::string>{"wait starts", "event", "poll@2000", "wait ends",
                                             "poll@4000"}));
}

// The front end's window messages get a pass after each pump, after what was due, and a pump
// made from inside that pass does not start another one.
TEST_F(MessageLoopTest, EachPumpEndsWithOnePassOfThePumpHook) {
  std::vector<std::string> order;
  loop_.SetPumpHook([&] {
    order.push_back("windows");
    loop_.PumpPendingMessages();
  });
  loop_.PostTask([&] { order.push_back("task"); });
  loop_.PumpPendingMessages();
  loop_.PumpPendingMessages();
  loop_.RunUntilIdle();  // a turn of the loop itself is not a pump
  EXPECT_EQ(order, (std::vector<std::string>{"task", "windows", "windows"}));
}

TEST_F(MessageLoopTest, WaitForMessagesMovesVirtualTimeToTheNextTimer) {
  loop_.SetTimer(1, 0, 5'000, Record("t"));
  loop_.WaitForMessages(60'000);
  EXPECT_EQ(clock_.Ticks(), 5'000u);
  EXPECT_TRUE(fired_.empty());   // waiting handles nothing
  loop_.WaitForMessages(1'000);  // the timer is due already: no time passes
  EXPECT_EQ(clock_.Ticks(), 5'000u);
  loop_.PumpPendingMessages();
  EXPECT_EQ(fired_, (std::vector<std::string>{"t@5000"}));
}

TEST_F(MessageLoopTest, RunReturnsTheQuitCodeAndIdleRunsWhenTheQueueIsEmpty) {
  int idle_calls = 0;
  loop_.SetIdleHandler([&](int count) {
    ++idle_calls;
    return count < 2;  // asks for two more calls
  });
  loop_.SetTimer(1, 0, 30'000, [&] { loop_.RequestQuit(3); });
  EXPECT_EQ(loop_.Run(), 3);
  EXPECT_EQ(clock_.Ticks(), 30'000u);
  EXPECT_EQ(idle_calls, 3);
}

TEST_F(MessageLoopTest, RunUntilStopsWhenDoneOrWhenTimeIsUp) {
  int fired = 0;
  loop_.SetTimer(1, 0, 1'000, [&] { ++fired; });
  EXPECT_TRUE(loop_.RunUntil([&] { return fired == 3; }, 60'000));
  EXPECT_EQ(clock_.Ticks(), 3'000u);
  EXPECT_FALSE(loop_.RunUntil([] { return false; }, 500));
  EXPECT_EQ(clock_.Ticks(), 3'500u);
}

TEST_F(MessageLoopTest, SelfRepostingTaskDoesNotHangIdleRuns) {
  std::function<void()> again = [&] { loop_.PostTask(again); };
  loop_.PostTask(again);
  EXPECT_FALSE(loop_.RunUntilIdle());
}

TEST_F(MessageLoopTest, HandOverOnTheLoopThreadRunsAtOnce) {
  bool ran = false;
  EXPECT_TRUE(loop_.RunOnUiThreadAndWait([&] { ran = true; }));
  EXPECT_TRUE(ran);
}

}  // namespace
