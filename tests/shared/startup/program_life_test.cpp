#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/app.h"
#include "tests/shared/startup/startup_fixture.h"

namespace startup_test {
namespace {

using ::testing::ElementsAre;

// An application object as each program's app plugs the start-up in.
class TestApp final : public framework::App {
 public:
  TestApp(framework::MessageLoop& loop, startup::CProgramStartup& startup,
          std::vector<std::string> arguments)
      : App(loop), startup_(startup), arguments_(std::move(arguments)) {}

 protected:
  bool InitInstance() override {
    startup_.Initialise(arguments_);
    return true;
  }
  void OnFirstIdle() override { startup_.OnFirstIdle(); }
  int ExitInstance() override {
    startup_.ExitInstance();
    return App::ExitInstance();
  }

 private:
  startup::CProgramStartup& startup_;
  std::vector<std::string> arguments_;
};

TEST_F(StartupTest, ClosingTheMainWindowEndsTheCadTheProgramStartedAndWithdraws) {
  cad_.SimulateNoCad();
  MakeTessaro();
  // The user closes the main window as soon as it is up.
  cad_.OnCall("UnfoldBatchService.SetTessaroRunning", [this] {
    if (cad_.AddIn().tessaro_running) {
      loop_.PostTask([this] { startup_->EndProgram(); });
    }
  });
  TestApp app(loop_, *startup_, {});
  EXPECT_EQ(app.Run(), 0);

  ASSERT_EQ(processes_.StartedProcesses().size(), 1u);
  EXPECT_THAT(processes_.EndedIds(), ElementsAre(processes_.StartedProcesses().front().id));
  EXPECT_FALSE(cad_.IsCadRunning());
  EXPECT_FALSE(program_.window);
  EXPECT_FALSE(program_.splash);
}

TEST_F(StartupTest, AFailedStartEndsTheLoopThroughEndProgram) {
  cad_.SimulateNoAddIn();
  MakeFormiva();
  TestApp app(loop_, *startup_, {"/w/a.xlsx"});
  EXPECT_EQ(app.Run(), 0);
  EXPECT_TRUE(startup_->EndRequested());
  EXPECT_THAT(BoxTexts(), ElementsAre("It failed in the add-in of Korvane. "));
  EXPECT_EQ(cad_.CallCount("AddInHub.Advise"), 0);
  // This CAD ran before the program, so a failed start leaves it running.
  EXPECT_TRUE(cad_.IsCadRunning());
}

TEST_F(StartupTest, TheExitStepUndoesTheConnectionOnlyWithAnEngine) {
  MakeTessaro();
  ASSERT_TRUE(Start());
  program_.has_engine = false;
  startup_->EndProgram();
  startup_->ExitInstance();
  EXPECT_EQ(cad_.CallCount("AddInHub.Unadvise"), 0);
  EXPECT_FALSE(cad_.AddIn().tessaro_running);
}

TEST_F(StartupTest, AnExitWithTheCadGoneIsQuiet) {
  MakeTessaro();
  ASSERT_TRUE(Start());
  cad_.Vanish();
  startup_->EndProgram();
  startup_->ExitInstance();
  EXPECT_FALSE(program_.window);
  // Zero means no connection; the cookie is cleared although the CAD is gone.
  EXPECT_EQ(startup_->EventCookie(), 0u);
}

}  // namespace
}  // namespace startup_test
