// The program files choose their front end: the real programs, started with the stand-in CAD
// under a display, show their main windows, and with --headless none; a signal closes either.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "tests/unfold/app/program_rig.h"

namespace {

constexpr auto kBound = std::chrono::seconds(60);

bool DisplayThere() {
  const char* display = std::getenv("DISPLAY");
  return display != nullptr && *display != '\0';
}

// Whether a visible top-level window of that exact name is on the display now.
bool WindowShown(const std::string& name) {
  const std::string command = "xdotool search --onlyvisible --name '^" + name + "$' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    return false;
  }
  char line[64];
  const bool found = std::fgets(line, sizeof line, pipe) != nullptr;
  pclose(pipe);
  return found;
}

// Waits for a real process's window, polling with a bound.
bool WaitForWindow(const std::string& name, std::chrono::seconds bound) {
  const auto end = std::chrono::steady_clock::now() + bound;
  while (std::chrono::steady_clock::now() < end) {
    if (WindowShown(name)) {
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

struct ProgramCase {
  const char* name;
  const char* target;
  const char* executable;
  const char* title;
  const char* first;
  const char* second;
};

// The operations of a journal with repeats in a row taken as one: how often a program asks for
// the state of a call depends on timing, not on the front end.
std::vector<std::string> OperationsInTurn(const std::vector<std::string>& operations) {
  std::vector<std::string> in_turn;
  for (const std::string& operation : operations) {
    if (in_turn.empty() || in_turn.back() != operation) {
      in_turn.push_back(operation);
    }
  }
  return in_turn;
}

class ProgramWindowTest : public ::testing::TestWithParam<ProgramCase> {
 protected:
  // The toolkit's libraries (fontconfig, glib) keep allocations to the end of a process, which
  // the leak checker of a sanitizer build would report as the programs' exit code.
  void SetUp() override { setenv("ASAN_OPTIONS", "detect_leaks=0", 1); }
};

TEST_P(ProgramWindowTest, MainWindowWithADisplayClosedByASignal) {
  if (!DisplayThere()) {
    GTEST_SKIP() << "no display: run the GUI tests under xvfb-run or a desktop";
  }
  const ProgramCase& param = GetParam();
  app_e2e::ProgramRig rig(param.target);
  ASSERT_TRUE(rig.StartCad(kBound));
  const platform::ProcessId id = rig.Start(param.executable, {});
  ASSERT_NE(id, 0u);
  EXPECT_TRUE(WaitForWindow(param.title, kBound));
  ::kill(static_cast<pid_t>(id), SIGTERM);
  const app_e2e::RunResult result = rig.Wait(id, kBound);
  EXPECT_TRUE(result.ended) << result.err;
  EXPECT_EQ(result.exit_code, 0) << result.err;
}

TEST_P(ProgramWindowTest, HeadlessShowsNoWindow) {
  if (!DisplayThere()) {
    GTEST_SKIP() << "no display: run the GUI tests under xvfb-run or a desktop";
  }
  const ProgramCase& param = GetParam();
  app_e2e::ProgramRig rig(param.target);
  ASSERT_TRUE(rig.StartCad(kBound));
  const platform::ProcessId id = rig.Start(param.executable, {"--headless"});
  ASSERT_NE(id, 0u);
  // Up and registered with the add-in, yet without a window.
  EXPECT_TRUE(rig.WaitForCall(param.name == std::string("Tessaro")
                                  ? "UnfoldBatchService.SetTessaroRunning"
                                  : "ParametricService.SetFormivaRunning",
                              1, kBound));
  EXPECT_FALSE(WindowShown(param.title));
  ::kill(static_cast<pid_t>(id), SIGTERM);
  const app_e2e::RunResult result = rig.Wait(id, kBound);
  EXPECT_TRUE(result.ended) << result.err;
  EXPECT_EQ(result.exit_code, 0) << result.err;
}

// A command-line run with the window and one without hand the same files over in the same
// calls, and both end by themselves.
TEST_P(ProgramWindowTest, SameCallsWithTheWindowAsWithout) {
  if (!DisplayThere()) {
    GTEST_SKIP() << "no display: run the GUI tests under xvfb-run or a desktop";
  }
  const ProgramCase& param = GetParam();
  std::vector<std::vector<std::string>> journals;
  for (const bool headless : {false, true}) {
    app_e2e::ProgramRig rig(param.target);
    std::vector<std::string> arguments{rig.JobFile(param.first), rig.JobFile(param.second)};
    if (headless) {
      arguments.insert(arguments.begin(), "--headless");
    }
    const app_e2e::RunResult result = rig.Run(param.executable, arguments, kBound);
    EXPECT_TRUE(result.ended) << result.err;
    EXPECT_EQ(result.exit_code, 0) << result.err;
    journals.push_back(OperationsInTurn(rig.Operations()));
  }
  EXPECT_FALSE(journals[0].empty());
  EXPECT_EQ(journals[0], journals[1]);
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, ProgramWindowTest,
                         ::testing::Values(ProgramCase{"Tessaro", "unfold", TESSARO_PATH, "Tessaro",
                                                       "bracket.igs", "cover.stp"},
                                           ProgramCase{"Formiva", "parametric", FORMIVA_PATH,
                                                       "Formiva", "shelf.xlsx", "tray.xlsx"}),
                         [](const ::testing::TestParamInfo<ProgramCase>& test) {
                           return std::string(test.param.name);
                         });

}  // namespace
