#include "frontends/headless/stop_signals.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace headless {
namespace {

// The first signal only asks for the close; the handler runs on the signal thread.
TEST(StopSignalsTest, TheFirstSignalAsksForTheClose) {
  std::atomic<int> asked{0};
  {
    StopSignals signals;
    signals.Start("test", std::chrono::seconds(60), [&asked](int signal) { asked = signal; });
    ::kill(::getpid(), SIGHUP);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (asked == 0 && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::yield();
    }
    signals.Stop();
  }
  EXPECT_EQ(asked, SIGHUP);
}

TEST(StopSignalsDeathTest, ASecondSignalEndsAtOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        StopSignals signals;
        signals.Start("test", std::chrono::seconds(60), [](int /*signal*/) {});
        ::kill(::getpid(), SIGTERM);
        ::kill(::getpid(), SIGINT);
        // Waits for the signal thread to end the process.
        for (;;) {
          ::pause();
        }
      },
      // Either may be taken first: the code is that of the one taken second.
      [](int status) {
        return WIFEXITED(status) &&
               (WEXITSTATUS(status) == 128 + SIGINT || WEXITSTATUS(status) == 128 + SIGTERM);
      },
      "a second signal came");
}

TEST(StopSignalsDeathTest, AProgramThatDoesNotCloseInTimeIsEnded) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        StopSignals signals;
        signals.Start("test", std::chrono::seconds(1), [](int /*signal*/) {});
        ::kill(::getpid(), SIGTERM);
        for (;;) {
          ::pause();
        }
      },
      ::testing::ExitedWithCode(128 + SIGTERM), "did not close in time");
}

}  // namespace
}  // namespace headless
