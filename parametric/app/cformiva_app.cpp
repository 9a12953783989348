/*
 * Connects the shared program start-up to Formiva's main window and, through it, to the engine.
 * The base class keeps the ports, and MakeMainWindow builds the window from them. Opening, closing
 * and the parametric service then all go through that one window, so it must exist before it is
 * opened or closed.
 */
#include "parametric/app/cformiva_app.h"

#include <utility>

#include "parametric/window/cformiva_dlg.h"
#include "resources/program_modules.h"
#include "shared/cad/parametric_service.h"
#include "shared/startup/program_rules.h"

// The callback looks up window_ at each call because the window is made later; it must not run
// during base construction, when window_ isn't yet initialised.
CFormivaApp::CFormivaApp(framework::MessageLoop& loop, startup::ProgramPorts ports,
                         std::vector<std::string> arguments)
    : startup::CProgramApp(
          loop, std::move(ports), std::move(arguments), startup::FormivaRules(),
          resources::FormivaModule(resources::kEnglish),
          // Through the engine, so that a lost add-in gets its message and ends the program.
          std::make_unique<startup::ParametricProgramService>(
              [this]() -> std::shared_ptr<cad::ParametricService> {
                std::shared_ptr<cad::ParametricService> service;
                if (window_ == nullptr || !window_->Engine().GetParametricService(service)) {
                  return nullptr;
                }
                return service;
              })) {}

// Defined here because destroying the unique_ptr needs the complete CFormivaDlg, which the header
// only declares.
CFormivaApp::~CFormivaApp() = default;

void CFormivaApp::MakeMainWindow() {
  const startup::ProgramPorts& ports = Ports();
  const startup::SystemPorts& system = ports.system;
  // Filled by position, so the order must follow the fields of FormivaOpePorts.
  const FormivaOpePorts engine_ports{system.profile, system.file_system,
                                     system.ambrel,  system.registry,
                                     Collator(),     ports.cad,
                                     system.windows, ports.front_end.message_boxes,
                                     Resources(),    [this] { Startup().EndProgram(); }};
  window_ = std::make_unique<CFormivaDlg>(
      Loop(), FormivaDlgPorts{engine_ports, ports.front_end, ports.help, system.processes,
                              system.editor, Loop().Clock(), ports.report});
}

framework::Dialog* CFormivaApp::MainDialog() const {
  return window_.get();
}

bool CFormivaApp::OpenMainWindow() {
  return window_->CreateMainWindow();
}

void CFormivaApp::CloseMainWindow() {
  window_->CloseProgram();
}

void CFormivaApp::HandArguments(bool /*started_with_arguments*/,
                                const std::vector<std::string>& arguments) {
  // Arguments that arrive before the window exists are dropped, not kept for later.
  if (window_ != nullptr) {
    window_->SetCommandLineArguments(arguments);
  }
}
