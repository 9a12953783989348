/*
 * Ties the framework's application life cycle to the start-up object. InitInstance makes the main
 * window object and passes on the arguments; the first idle call runs the start-up, which calls
 * back through StartupProgram to open the window; ExitInstance takes things down after the loop.
 * The outcome kept in started_up_ decides the exit code.
 */
#include "shared/startup/cprogram_app.h"

#include <cstdint>
#include <utility>

#include "framework/dialog.h"
#include "framework/dialog_events.h"
#include "resources/program_modules.h"
#include "shared/report/run_report.h"
#include "shared/startup/startup_ports.h"

namespace startup {

// startup_ is declared after ports_, resources_ and service_ because its initialiser reads them;
// it uses ports_ since the parameter has been moved from by then.
CProgramApp::CProgramApp(framework::MessageLoop& loop, ProgramPorts ports,
                         std::vector<std::string> arguments, ProgramRules rules,
                         std::shared_ptr<const framework::ResourceModule> module,
                         std::unique_ptr<ProgramService> service)
    : framework::App(loop),
      ports_(std::move(ports)),
      arguments_(std::move(arguments)),
      resources_(std::move(module)),
      collator_(resources::kEnglish),
      service_(std::move(service)),
      startup_(std::move(rules),
               StartupPorts{ports_.cad, ports_.system.processes, ports_.system.registry,
                            ports_.system.ambrel, loop.Clock(), loop, ports_.system.windows,
                            ports_.front_end.message_boxes, resources_, *this, *service_,
                            ports_.report}) {}

bool CProgramApp::InitInstance() {
  MakeMainWindow();
  startup_.Initialise(arguments_);
  return MainDialog() != nullptr;
}

void CProgramApp::OnFirstIdle() {
  startup_.OnFirstIdle();
  // A window alone is not enough: an end requested during the start-up also counts as a failed
  // start.
  started_up_ = MainWindowExists() && !startup_.EndRequested();
}

int CProgramApp::ExitInstance() {
  startup_.ExitInstance();
  const int exit_code = framework::App::ExitInstance();
  // A failed start gives 1 even when the framework's own code is 0.
  return started_up_ ? exit_code : kStartupFailedExitCode;
}

void CProgramApp::RequestStop() {
  // Set before the call is posted, so that a run in progress can see the request before the loop
  // reaches the lambda.
  stop_requested_ = true;
  Loop().PostIncomingCall([this] {
    // A program already on its way out (its own close, a lost add-in) has nothing to add.
    if (startup_.EndRequested()) {
      return;
    }
    if (ports_.report != nullptr) {
      ports_.report->Notice("asked to close by a signal: closing");
    }
    if (MainWindowExists()) {
      CloseMainWindow();
    } else {
      startup_.EndProgram();
    }
  });
}

bool CProgramApp::CreateMainWindow() {
  // Texts now compare by the language the CAD gave.
  collator_ = platform::Collator(static_cast<std::uint32_t>(startup_.ThreadLocale()));
  if (MainDialog() == nullptr || !OpenMainWindow()) {
    return false;
  }
  // Formiva in command-line mode: its batch timer hides the window again at once.
  MainDialog()->ShowWindow(framework::ShowState::kNormal);
  return true;
}

// The window object exists from InitInstance on but counts only once created, so message boxes
// before that get no owner.
bool CProgramApp::MainWindowExists() const {
  return MainDialog() != nullptr && MainDialog()->IsCreated();
}

void CProgramApp::DestroyMainWindow() {
  if (MainDialog() != nullptr) {
    MainDialog()->Destroy();
  }
}

void CProgramApp::BringMainWindowToFront() {
  if (MainWindowExists()) {
    MainDialog()->RestoreOrBringToFront();
  }
}

const framework::Dialog* CProgramApp::MessageOwner() const {
  return MainWindowExists() ? MainDialog() : nullptr;
}

}  // namespace startup
