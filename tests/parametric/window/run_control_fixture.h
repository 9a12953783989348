#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "parametric/window/formiva_timers.h"
#include "tests/parametric/window/window_fixture.h"

// The main window with help, its modal dialogs (by their titles, each cancelled) and the end of
// the program recorded in one log, and a target folder "job" that the add-in names as the last
// one.
class RunControlFixture : public WindowFixture {
 protected:
  RunControlFixture() {
    help_.journal = &log_;
    modal_.SetAction(
        [this](framework::Dialog& dialog) { log_.push_back("Modal " + dialog.Title()); });
  }

  FormivaDlgPorts RecordedPorts() {
    FormivaDlgPorts ports = Ports();
    ports.engine.end_program = [this] {
      ++end_program_calls_;
      log_.push_back("EndProgram");
    };
    return ports;
  }

  // A window set up on the folder "job", with the command line given.
  std::unique_ptr<CFormivaDlg> OpenWindow(std::vector<std::string> arguments = {}) {
    cad_.Memory().parametric.target_folder = job_;
    auto window = std::make_unique<CFormivaDlg>(loop_, RecordedPorts());
    window->SetCommandLineArguments(std::move(arguments));
    EXPECT_TRUE(window->CreateMainWindow());
    window->ShowWindow(framework::ShowState::kNormal);
    return window;
  }

  // The settings file of a folder as it is on disk.
  std::optional<std::string> SettingsOf(const std::string& folder) {
    return file_system_.ReadWholeFile(folder + "/ParametricParameter.ini");
  }

  int Executions() const { return cad_.CallCount("ParametricService.Execute"); }

  bool TimerArmed(const CFormivaDlg& window, int timer_id) const {
    return window.IsTimerArmed(timer_id);
  }

  // Two workbooks and a settings file, so that the folder stays the target when it opens.
  std::string MakeJob() const {
    WriteSettings("job", "[Setting]\n");
    return WriteWorkbooks("job", {"a.xls", "b.xlsx"});
  }

  std::string job_ = MakeJob();
  std::vector<std::string> log_;
};
