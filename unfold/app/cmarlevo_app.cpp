#include "unfold/app/cmarlevo_app.h"

#include <cstdint>
#include <utility>

#include "framework/dialog_events.h"
#include "resources/program_modules.h"
#include "shared/cad/unfold_batch_service.h"
#include "shared/report/run_report.h"
#include "shared/startup/program_rules.h"
#include "shared/startup/startup_ports.h"
#include "unfold/window/cmarlevo_dlg.h"
#include "unfold/window/marlevo_dlg_ports.h"

CMarlevoApp::CMarlevoApp(framework::MessageLoop& loop, CMarlevoAppPorts ports,
                         std::vector<std::string> arguments)
    : framework::App(loop),
      ports_(std::move(ports)),
      arguments_(std::move(arguments)),
      resources_(resources::TessaroModule(resources::kEnglish)),
      collator_(resources::kEnglish),
      // Through the engine, so that a lost add-in gets its message and ends the program.
      service_([this]() -> std::shared_ptr<cad::UnfoldBatchService> {
        return window_ == nullptr ? nullptr : window_->Engine().GetUnfoldBatchService();
      }),
      startup_(startup::TessaroRules(),
               startup::StartupPorts{ports_.cad, ports_.processes, ports_.registry, ports_.ambrel,
                                     loop.Clock(), loop, ports_.windows, ports_.message_boxes,
                                     resources_, *this, service_, ports_.report}) {}

CMarlevoApp::~CMarlevoApp() {
  // The window and its engine go before the start-up object they may still call.
  window_.reset();
}

bool CMarlevoApp::InitInstance() {
  const MarlevoOpePorts engine_ports{ports_.profile, ports_.file_system, ports_.ambrel, collator_};
  const MarlevoOpeCadPorts cad_ports{
      ports_.cad,       *this,      ports_.windows, Loop().Clock(),        Loop(),
      ports_.processes, resources_, ports_.editor,  ports_.program_folder, &stop_requested_};
  window_ = std::make_unique<CMarlevoDlg>(
      Loop(), resources_, engine_ports,
      MarlevoDlgPorts{cad_ports, ports_.message_boxes, ports_.folder_picker, ports_.color_picker,
                      ports_.modal, ports_.help, ports_.report});
  startup_.Initialise(arguments_);
  return window_ != nullptr;
}

void CMarlevoApp::OnFirstIdle() {
  startup_.OnFirstIdle();
  started_up_ = MainWindowExists() && !startup_.EndRequested();
}

int CMarlevoApp::ExitInstance() {
  startup_.ExitInstance();
  const int exit_code = framework::App::ExitInstance();
  return started_up_ ? exit_code : kStartupFailedExitCode;
}

void CMarlevoApp::RequestStop() {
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
      window_->CloseProgram();
    } else {
      startup_.EndProgram();
    }
  });
}

bool CMarlevoApp::HasEngine() const {
  return window_ != nullptr;
}

void CMarlevoApp::HandArguments(bool started_with_arguments,
                                const std::vector<std::string>& arguments) {
  if (window_ != nullptr) {
    window_->EnterRequestMode(started_with_arguments, arguments);
  }
}

bool CMarlevoApp::CreateMainWindow() {
  // Texts now compare by the language the CAD gave.
  collator_ = platform::Collator(static_cast<std::uint32_t>(startup_.ThreadLocale()));
  if (window_ == nullptr || !window_->OpenMainWindow()) {
    return false;
  }
  window_->ShowWindow(framework::ShowState::kNormal);
  return true;
}

bool CMarlevoApp::MainWindowExists() const {
  return window_ != nullptr && window_->IsCreated();
}

void CMarlevoApp::DestroyMainWindow() {
  if (window_ != nullptr) {
    window_->Destroy();
  }
}

void CMarlevoApp::BringMainWindowToFront() {
  if (MainWindowExists()) {
    window_->RestoreOrBringToFront();
  }
}

void CMarlevoApp::RunRequestedFiles(const std::vector<std::string>& files) {
  if (MainWindowExists()) {
    window_->RunRequestedFiles(files);
  }
}

const framework::Dialog* CMarlevoApp::MessageOwner() const {
  return MainWindowExists() ? window_.get() : nullptr;
}

void CMarlevoApp::ShowMessage(int string_id) {
  if (MainWindowExists()) {
    window_->ShowMessage(string_id);
  } else {
    startup_.ShowMessage(string_id);
  }
}

void CMarlevoApp::EndProgram() {
  startup_.EndProgram();
}

bool CMarlevoApp::ShutDownCad() {
  return startup_.ShutDownCad();
}

bool CMarlevoApp::RelaunchCad(bool hidden) {
  return startup_.RelaunchCad(hidden);
}
