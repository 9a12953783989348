/*
 * Ends the program and answers the add-in's notice of a further start. EndProgram ends a launched
 * CAD and asks the message loop to quit, while ExitInstance takes back the event subscription and
 * the registration, destroys the windows and detaches the sink. The two event handlers act only
 * while the program is registered and has a main window.
 */
#include "framework/message_loop.h"
#include "platform/processes.h"
#include "shared/cad/addin_hub.h"
#include "shared/cad/service_access.h"
#include "shared/startup/addin_event_sink.h"
#include "shared/startup/cprogram_startup.h"
#include "shared/startup/program_service.h"
#include "shared/startup/startup_program.h"

namespace startup {

void CProgramStartup::EndProgram() {
  // While the flag is set, a repeated call returns here and neither ends the CAD nor requests the
  // quit again.
  if (end_requested_) {
    return;
  }
  end_requested_ = true;
  // A CAD this program attached to is never ended; one it started is ended without asking.
  if (launched_cad_ != 0 && launched_cad_ != kEndedCad) {
    ports_.processes.End(launched_cad_);
  }
  ports_.loop.RequestQuit(0);
}

void CProgramStartup::ExitInstance() {
  if (ports_.program.HasEngine()) {
    UnadviseEvents();
  }
  if (registered_) {
    ports_.service.SetOwnRegistered(false);
    registered_ = false;
    ports_.program.DestroyMainWindow();
  }
  // Covers a main window that exists without a registration.
  if (ports_.program.MainWindowExists()) {
    ports_.program.DestroyMainWindow();
  }
  ports_.program.DestroySplash();
  sink_->Detach();
}

void CProgramStartup::UnadviseEvents() {
  if (event_cookie_ == 0) {
    return;
  }
  std::shared_ptr<cad::AddInHub> hub;
  if (cad::IsOk(cad::ObtainAddInHub(ports_.cad, hub)) && hub != nullptr) {
    hub->Unadvise(event_cookie_);
  }
  // Cleared even when the hub was not obtained, so a later call returns at the check above.
  event_cookie_ = 0;
}

void CProgramStartup::OnAnotherTessaro(cad::VariantBool flag, const cad::Variant& arguments) {
  if (!registered_ || !ports_.program.MainWindowExists()) {
    return;
  }
  if (!flag.IsTrue()) {
    ports_.program.BringMainWindowToFront();
    ShowMessage(rules_.another_start_message);
    return;
  }
  if (ports_.program.HasEngine()) {
    ports_.program.RunRequestedFiles(cad::TextsOf(arguments));
  }
}

void CProgramStartup::OnAnotherFormiva() {
  if (!registered_ || !ports_.program.MainWindowExists()) {
    return;
  }
  ports_.program.BringMainWindowToFront();
  ShowMessage(rules_.another_start_message);
}

}  // namespace startup
