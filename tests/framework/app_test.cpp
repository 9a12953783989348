/*
 * Runs framework::App through start-up, message loop and exit on a virtual clock, using a subclass
 * that records its steps and ends itself by a timer. Run makes the whole trip in one call; Start,
 * the loop and Finish make the same trip by hand.
 */
#include "framework/app.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/virtual_clock.h"

namespace {

class StepsApp : public framework::App {
 public:
  using App::App;

  bool init_result = true;
  std::vector<std::string> steps;

 protected:
  bool InitInstance() override {
    steps.push_back("init");
    return init_result;
  }
  void OnFirstIdle() override {
    steps.push_back("first idle");
    // The start-up ends the program after a while, as a failed start-up does at once.
    Loop().PostTask([this] { steps.push_back("task"); });
    Loop().SetTimer(1, 0, 60'000, [this] { RequestQuit(4); });
  }
  int ExitInstance() override {
    steps.push_back("exit");
    return App::ExitInstance() + 10;
  }
};

TEST(AppTest, RunsTheStepsInOrderAndTheFirstIdleOnce) {
  test_support::VirtualClock clock;
  framework::MessageLoop loop(clock);
  StepsApp app(loop);
  // RequestQuit(4) supplies the code that App::ExitInstance returns, and the override adds 10,
  // giving 14.
  EXPECT_EQ(app.Run(), 14);
  EXPECT_EQ(app.steps, (std::vector<std::string>{"init", "first idle", "task", "exit"}));
  EXPECT_EQ(clock.Ticks(), 60'000u);
}

TEST(AppTest, FailedInitialisationSkipsTheLoopButNotTheExitStep) {
  test_support::VirtualClock clock;
  framework::MessageLoop loop(clock);
  StepsApp app(loop);
  app.init_result = false;
  // No quit was requested, so the base part is 0 and only the added 10 remains.
  EXPECT_EQ(app.Run(), 10);
  EXPECT_EQ(app.steps, (std::vector<std::string>{"init", "exit"}));
  EXPECT_FALSE(app.FirstIdleDone());
}

TEST(AppTest, StepsCanBeDrivenOneByOne) {
  test_support::VirtualClock clock;
  framework::MessageLoop loop(clock);
  StepsApp app(loop);
  ASSERT_TRUE(app.Start());
  loop.RunUntilIdle();
  EXPECT_TRUE(app.FirstIdleDone());
  // Virtual time has to reach the 60,000 ms timer before the quit request exists.
  loop.RunFor(60'000);
  EXPECT_TRUE(loop.QuitRequested());
  EXPECT_EQ(app.Finish(), 14);
}

}  // namespace
