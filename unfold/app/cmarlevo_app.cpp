/*
 * Connects the shared start-up sequence to this program's main window. The base class receives the
 * rules, the English module and an unfold service before any window exists; MakeMainWindow later
 * builds the window on the same ports, and window_ stays null until then. Requested files and
 * messages go to the window once it exists, while ending the program and restarting the CAD are
 * passed back to Startup().
 */
#include "unfold/app/cmarlevo_app.h"

#include <utility>

#include "resources/program_modules.h"
#include "shared/cad/unfold_batch_service.h"
#include "shared/startup/program_rules.h"
#include "unfold/window/cmarlevo_dlg.h"
#include "unfold/window/marlevo_dlg_ports.h"

CMarlevoApp::CMarlevoApp(framework::MessageLoop& loop, startup::ProgramPorts ports,
                         std::vector<std::string> arguments)
    : startup::CProgramApp(
          loop, std::move(ports), std::move(arguments), startup::TessaroRules(),
          resources::TessaroModule(resources::kEnglish),
          // Through the engine, so that a lost add-in gets its message and ends the program.
          std::make_unique<startup::UnfoldProgramService>(
              [this]() -> std::shared_ptr<cad::UnfoldBatchService> {
                // window_ is read anew at each call because the service is made before the window;
                // until MakeMainWindow has run the answer is null. The base class must not call
                // this from its constructor, as window_ is only constructed after it.
                return window_ == nullptr ? nullptr : window_->Engine().GetUnfoldBatchService();
              })) {}

CMarlevoApp::~CMarlevoApp() = default;

void CMarlevoApp::MakeMainWindow() {
  const startup::ProgramPorts& ports = Ports();
  const startup::SystemPorts& system = ports.system;
  const MarlevoOpePorts engine_ports{system.profile, system.file_system, system.ambrel, Collator()};
  // The engine gets the address of the stop flag, not its value, so that a stop asked for during a
  // run is seen. The flag and this object must outlive the window.
  const MarlevoOpeCadPorts cad_ports{
      ports.cad,        *this,       system.windows, Loop().Clock(),        Loop(),
      system.processes, Resources(), system.editor,  system.program_folder, &StopRequested()};
  window_ = std::make_unique<CMarlevoDlg>(
      Loop(), Resources(), engine_ports,
      MarlevoDlgPorts{cad_ports, ports.front_end, ports.help, ports.report});
}

framework::Dialog* CMarlevoApp::MainDialog() const {
  return window_.get();
}

bool CMarlevoApp::OpenMainWindow() {
  return window_->OpenMainWindow();
}

void CMarlevoApp::CloseMainWindow() {
  window_->CloseProgram();
}

// Needs only the window object, whereas RunRequestedFiles asks MainWindowExists(). Without the
// object the arguments are dropped.
void CMarlevoApp::HandArguments(bool started_with_arguments,
                                const std::vector<std::string>& arguments) {
  if (window_ != nullptr) {
    window_->EnterRequestMode(started_with_arguments, arguments);
  }
}

void CMarlevoApp::RunRequestedFiles(const std::vector<std::string>& files) {
  if (MainWindowExists()) {
    window_->RunRequestedFiles(files);
  }
}

void CMarlevoApp::ShowMessage(int string_id) {
  if (MainWindowExists()) {
    window_->ShowMessage(string_id);
  } else {
    Startup().ShowMessage(string_id);
  }
}

void CMarlevoApp::EndProgram() {
  Startup().EndProgram();
}

bool CMarlevoApp::ShutDownCad() {
  return Startup().ShutDownCad();
}

bool CMarlevoApp::RelaunchCad(bool hidden) {
  return Startup().RelaunchCad(hidden);
}
