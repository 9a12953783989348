#include "parametric/app/cformiva_app.h"

#include <utility>

#include "framework/dialog_events.h"
#include "parametric/window/cformiva_dlg.h"
#include "resources/program_modules.h"
#include "shared/cad/parametric_service.h"
#include "shared/report/run_report.h"
#include "shared/startup/program_rules.h"
#include "shared/startup/startup_ports.h"

CFormivaApp::CFormivaApp(framework::MessageLoop& loop, CFormivaAppPorts ports,
                         std::vector<std::string> arguments)
    : framework::App(loop),
      ports_(std::move(ports)),
      arguments_(std::move(arguments)),
      resources_(resources::FormivaModule(resources::kEnglish)),
      collator_(resources::kEnglish),
      services_(ports_, resources_, collator_),
      // Through the engine, so that a lost add-in gets its message and ends the program.
      service_([this]() -> std::shared_ptr<cad::ParametricService> {
        std::shared_ptr<cad::ParametricService> service;
        if (window_ == nullptr || !window_->Engine().GetParametricService(service)) {
          return nullptr;
        }
        return service;
      }),
      startup_(startup::FormivaRules(),
               startup::StartupPorts{ports_.cad, ports_.processes, ports_.registry, ports_.ambrel,
                                     loop.Clock(), loop, ports_.windows, ports_.message_boxes,
                                     resources_, *this, service_, ports_.report}) {}

CFormivaApp::~CFormivaApp() {
  // The window and its engine go before the start-up object they may still call.
  window_.reset();
}

bool CFormivaApp::InitInstance() {
  const FormivaOpePorts engine_ports{ports_.profile, ports_.file_system,
                                     ports_.ambrel,  ports_.registry,
                                     collator_,      ports_.cad,
                                     ports_.windows, ports_.message_boxes,
                                     resources_,     [this] { startup_.EndProgram(); }};
  window_ = std::make_unique<CFormivaDlg>(
      Loop(), FormivaDlgPorts{engine_ports, ports_.folder_picker, Loop().Clock(), &services_,
                              ports_.report});
  startup_.Initialise(arguments_);
  return window_ != nullptr;
}

void CFormivaApp::OnFirstIdle() {
  startup_.OnFirstIdle();
  started_up_ = MainWindowExists() && !startup_.EndRequested();
}

int CFormivaApp::ExitInstance() {
  startup_.ExitInstance();
  const int exit_code = framework::App::ExitInstance();
  return started_up_ ? exit_code : kStartupFailedExitCode;
}

void CFormivaApp::RequestStop() {
  Loop().PostIncomingCall([this] {
    // A program already on its way out (its own close, a lost add-in) has nothing to add.
    if (startup_.EndRequested()) {
      return;
    }
    if (ports_.report != nullptr) {
      ports_.report->Notice("asked to close by a signal: closing");
    }
    if (MainWindowExists()) {
      window_->CloseProgram();
    } else {
      startup_.EndProgram();
    }
  });
}

bool CFormivaApp::HasEngine() const {
  return window_ != nullptr;
}

void CFormivaApp::HandArguments(bool /*started_with_arguments*/,
                                const std::vector<std::string>& arguments) {
  if (window_ != nullptr) {
    window_->SetCommandLineArguments(arguments);
  }
}

bool CFormivaApp::CreateMainWindow() {
  // Texts now compare by the language the CAD gave.
  collator_ = platform::Collator(static_cast<std::uint32_t>(startup_.ThreadLocale()));
  if (window_ == nullptr || !window_->CreateMainWindow()) {
    return false;
  }
  // In command-line mode the batch timer hides it again at once.
  window_->ShowWindow(framework::ShowState::kNormal);
  return true;
}

bool CFormivaApp::MainWindowExists() const {
  return window_ != nullptr && window_->IsCreated();
}

void CFormivaApp::DestroyMainWindow() {
  if (window_ != nullptr) {
    window_->Destroy();
  }
}

void CFormivaApp::BringMainWindowToFront() {
  if (MainWindowExists()) {
    window_->RestoreOrBringToFront();
  }
}

const framework::Dialog* CFormivaApp::MessageOwner() const {
  return MainWindowExists() ? window_.get() : nullptr;
}
