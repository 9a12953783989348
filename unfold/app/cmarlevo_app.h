#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "framework/app.h"
#include "framework/resource_context.h"
#include "platform/collation.h"
#include "shared/startup/cprogram_startup.h"
#include "shared/startup/program_service.h"
#include "shared/startup/startup_program.h"
#include "unfold/app/cmarlevo_app_ports.h"
#include "unfold/engine/marlevo_program_port.h"

class CMarlevoDlg;

// Tessaro's application object: owns the main window object (and through it the engine), runs
// the start-up on the first idle call and the exit step after the loop, and is the engine's way
// to the program (its error boxes, the end, the CAD restart). Start-up, exit and the restart
// follow the shared rules of CProgramStartup; this class supplies the windows.
class CMarlevoApp final : public framework::App,
                          public startup::StartupProgram,
                          public CMarlevoProgramPort {
 public:
  // The exit code when the start-up failed, so that a caller can tell it from a normal end.
  static constexpr int kStartupFailedExitCode = 1;

  // arguments: the command line after the program path.
  CMarlevoApp(framework::MessageLoop& loop, CMarlevoAppPorts ports,
              std::vector<std::string> arguments);
  ~CMarlevoApp() override;

  // Null before InitInstance.
  CMarlevoDlg* MainWindow() const { return window_.get(); }
  startup::CProgramStartup& Startup() { return startup_; }
  framework::ResourceContext& Resources() { return resources_; }
  // Whether the start-up brought the main window up.
  bool StartedUp() const { return started_up_; }
  // Whether the command line named files.
  bool StartedWithArguments() const { return startup_.Arguments().started_with_arguments; }

  // Asks the program to close as the "Close" button does. Safe from any thread: the close runs
  // on the loop's thread at its next turn, and a run in progress hands over no further entry.
  void RequestStop();

  // --- startup::StartupProgram ---
  bool HasEngine() const override;
  void HandArguments(bool started_with_arguments,
                     const std::vector<std::string>& arguments) override;
  bool CreateMainWindow() override;
  bool MainWindowExists() const override;
  void DestroyMainWindow() override;
  void BringMainWindowToFront() override;
  void RunRequestedFiles(const std::vector<std::string>& files) override;
  const framework::Dialog* MessageOwner() const override;

  // --- CMarlevoProgramPort ---
  void ShowMessage(int string_id) override;
  void EndProgram() override;
  bool ShutDownCad() override;
  bool RelaunchCad(bool hidden) override;

 protected:
  bool InitInstance() override;
  void OnFirstIdle() override;
  int ExitInstance() override;

 private:
  CMarlevoAppPorts ports_;
  std::vector<std::string> arguments_;
  framework::ResourceContext resources_;
  // Rebuilt for the CAD's language once start-up knows it; the window keeps a reference.
  platform::Collator collator_;
  startup::UnfoldProgramService service_;
  startup::CProgramStartup startup_;
  std::unique_ptr<CMarlevoDlg> window_;
  bool started_up_ = false;
  std::atomic<bool> stop_requested_{false};
};
