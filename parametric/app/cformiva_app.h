#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/app.h"
#include "framework/resource_context.h"
#include "parametric/app/cformiva_app_ports.h"
#include "parametric/app/cformiva_app_services.h"
#include "platform/collation.h"
#include "shared/startup/cprogram_startup.h"
#include "shared/startup/program_service.h"
#include "shared/startup/startup_program.h"

class CFormivaDlg;

// Formiva's application object: owns the main window object (and through it the engine), runs
// the start-up on the first idle call and the exit step after the loop. Start-up and exit
// follow the shared rules of CProgramStartup; this class supplies the windows.
class CFormivaApp final : public framework::App, public startup::StartupProgram {
 public:
  // The exit code when the start-up failed, so that a caller can tell it from a normal end.
  static constexpr int kStartupFailedExitCode = 1;

  // arguments: the command line after the program path.
  CFormivaApp(framework::MessageLoop& loop, CFormivaAppPorts ports,
              std::vector<std::string> arguments);
  ~CFormivaApp() override;

  // Null before InitInstance.
  CFormivaDlg* MainWindow() const { return window_.get(); }
  startup::CProgramStartup& Startup() { return startup_; }
  framework::ResourceContext& Resources() { return resources_; }
  // Whether the start-up brought the main window up.
  bool StartedUp() const { return started_up_; }
  // Whether the command line named files.
  bool StartedWithArguments() const { return startup_.Arguments().started_with_arguments; }

  // Asks the program to close as the "Close" button does. Safe from any thread: the close runs
  // on the loop's thread at its next turn, after the add-in call in progress.
  void RequestStop();

  // --- startup::StartupProgram ---
  bool HasEngine() const override;
  void HandArguments(bool started_with_arguments,
                     const std::vector<std::string>& arguments) override;
  bool CreateMainWindow() override;
  bool MainWindowExists() const override;
  void DestroyMainWindow() override;
  void BringMainWindowToFront() override;
  const framework::Dialog* MessageOwner() const override;

 protected:
  bool InitInstance() override;
  void OnFirstIdle() override;
  int ExitInstance() override;

 private:
  CFormivaAppPorts ports_;
  std::vector<std::string> arguments_;
  framework::ResourceContext resources_;
  // Rebuilt for the CAD's language once start-up knows it; the window keeps a reference.
  platform::Collator collator_;
  CFormivaAppServices services_;
  startup::ParametricProgramService service_;
  startup::CProgramStartup startup_;
  std::unique_ptr<CFormivaDlg> window_;
  bool started_up_ = false;
};
