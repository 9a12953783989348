#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "framework/app.h"
#include "framework/resource_context.h"
#include "platform/collation.h"
#include "shared/startup/cprogram_startup.h"
#include "shared/startup/program_ports.h"
#include "shared/startup/program_service.h"
#include "shared/startup/startup_program.h"

namespace framework {
class Dialog;
}

namespace startup {

// What both programs' application objects share: the start-up on the first idle call and the
// exit step after the loop (the rules of CProgramStartup), the program's resources and
// collation, and the close asked for from outside. Each program supplies its main window; the
// window is a member of the program's own class, so it and its engine go before the start-up
// object they may still call.
class CProgramApp : public framework::App, public StartupProgram {
 public:
  // The exit code when the start-up failed, so that a caller can tell it from a normal end.
  static constexpr int kStartupFailedExitCode = 1;

  CProgramStartup& Startup() { return startup_; }
  framework::ResourceContext& Resources() { return resources_; }
  // Whether the start-up brought the main window up.
  bool StartedUp() const { return started_up_; }
  // Whether the command line named files.
  bool StartedWithArguments() const { return startup_.Arguments().started_with_arguments; }

  // Asks the program to close as the "Close" button does. Safe from any thread: the close runs
  // on the loop's thread at its next turn, and a run in progress hands over no further entry.
  void RequestStop();

  // --- StartupProgram: the parts that are the same for every main window ---
  bool HasEngine() const override { return MainDialog() != nullptr; }
  bool CreateMainWindow() override;
  bool MainWindowExists() const override;
  void DestroyMainWindow() override;
  void BringMainWindowToFront() override;
  const framework::Dialog* MessageOwner() const override;

 protected:
  // arguments: the command line after the program path; module: the program's own resources
  // in English, until start-up knows the CAD's language; service: the add-in's flags as the
  // program reaches them (through its engine).
  CProgramApp(framework::MessageLoop& loop, ProgramPorts ports, std::vector<std::string> arguments,
              ProgramRules rules, std::shared_ptr<const framework::ResourceModule> module,
              std::unique_ptr<ProgramService> service);

  bool InitInstance() override;
  void OnFirstIdle() override;
  int ExitInstance() override;

  // Makes the main window object (not yet its controls).
  virtual void MakeMainWindow() = 0;
  // The main window object; null before MakeMainWindow.
  virtual framework::Dialog* MainDialog() const = 0;
  // Builds the main window's controls and sets it up; false when it cannot be created.
  virtual bool OpenMainWindow() = 0;
  // Closes the program as the main window's "Close" button does.
  virtual void CloseMainWindow() = 0;

  const ProgramPorts& Ports() const { return ports_; }
  // Compares texts by the CAD's language once start-up knows it; windows keep a reference.
  const platform::Collator& Collator() const { return collator_; }
  // Set (from any thread) once the program is asked to close.
  const std::atomic<bool>& StopRequested() const { return stop_requested_; }

 private:
  ProgramPorts ports_;
  std::vector<std::string> arguments_;
  framework::ResourceContext resources_;
  platform::Collator collator_;
  std::unique_ptr<ProgramService> service_;
  CProgramStartup startup_;
  bool started_up_ = false;
  std::atomic<bool> stop_requested_{false};
};

}  // namespace startup
