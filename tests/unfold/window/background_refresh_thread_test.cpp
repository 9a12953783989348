// The background refresh on a real worker thread: the configuration request is answered on the
// window's thread through timer 3, the rows change there, and closing the window waits for a
// worker that is still waiting for the window's thread. Real clock; every wait is bounded.

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/posix/real_clock.h"
#include "tests/unfold/window/target_refresh_fixture.h"
#include "unfold/window/marlevo_timers.h"

namespace {

namespace ids = marlevo_ids;
namespace timers = marlevo_timers;

constexpr std::uint32_t kBoundMs = 10'000;

class BackgroundRefreshThreadTest : public refresh_test::TargetRefreshFixture<platform::RealClock> {
 protected:
  void SetUp() override { OpenWindow(); }
};

TEST_F(BackgroundRefreshThreadTest, WorkerHandsTheConfigurationRequestToTheWindowsThread) {
  UseTarget("t", {"a.igs"});
  temp_.WriteFile("t/p.sldprt", "x");
  GiveConfigurations("t/p.sldprt", {"Long", "Short"});
  window_->SetChecked(ids::kSolidWorksPart, true);
  window_->SetChecked(ids::kConfiguration, true);
  std::mutex mutex;
  std::vector<std::thread::id> asked_on;
  cad_.OnCall("UnfoldBatchService.GetConfigurationCount", [&] {
    const std::lock_guard<std::mutex> lock(mutex);
    asked_on.push_back(std::this_thread::get_id());
  });

  window_->HandleTimer(timers::kPollTimer);
  EXPECT_FALSE(window_->IsTimerArmed(timers::kPollTimer));
  // The worker arms the poll again as its last step.
  ASSERT_TRUE(loop_.RunUntil(
      [&] { return window_->IsTimerArmed(timers::kPollTimer) && List().Rows().size() == 3; },
      kBoundMs));

  EXPECT_EQ(Names(), (std::vector<std::string>{"a.igs", "p.sldprt|Short", "p.sldprt|Long"}));
  EXPECT_EQ(Checks(), (std::vector<bool>{true, true, true}));
  EXPECT_FALSE(window_->IsTimerArmed(timers::kExpansionTimer));
  const std::lock_guard<std::mutex> lock(mutex);
  ASSERT_EQ(asked_on.size(), 2u);
  for (const std::thread::id& id : asked_on) {
    EXPECT_EQ(id, std::this_thread::get_id());
  }
}

TEST_F(BackgroundRefreshThreadTest, ClosingTheWindowWaitsForAWorkerThatWaitsForTheWindow) {
  UseTarget("t", {"a.igs"});
  window_->SetChecked(ids::kConfiguration, true);
  cad_.ClearJournal();
  window_->HandleTimer(timers::kPollTimer);
  // The worker's first step asks the window's thread to read the controls.
  loop_.WaitForMessages(kBoundMs);

  window_.reset();
  // The abandoned worker changed nothing and asked the add-in nothing.
  EXPECT_EQ(cad_.Lines(), std::vector<std::string>{});
  EXPECT_TRUE(message_boxes_.Boxes().empty());
}

}  // namespace
