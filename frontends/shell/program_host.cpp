/*
 * Owns what a program runs on and hands it out as ports. System chooses between the plain adapters
 * and the display's at the moment of the call, so UseDisplayWindows has to come before System or
 * Ports for the display to count. Ports adds the CAD connector, the help viewer and the front end
 * to that choice.
 */
#include "frontends/shell/program_host.h"

#include <utility>

#include "platform/show_state_processes.h"
#if defined(TF_HAVE_X11)
#include "platform/x11/x11_windows.h"
#endif

namespace shell {

ProgramHost::ProgramHost(const std::string& argv0, platform::IniProfile::TooLargeReport too_large)
    : services_(MakeHostServices(argv0, std::move(too_large))),
      loop_(services_->clock),
      help_(services_->processes, services_->file_system) {}

bool ProgramHost::UseDisplayWindows() {
#if defined(TF_HAVE_X11)
  // Opened once; later calls find the adapter and return true.
  if (display_windows_ == nullptr) {
    std::unique_ptr<platform::X11Windows> windows = platform::X11Windows::Open();
    if (windows == nullptr) {
      // Both members are still empty here, so System goes on using the plain adapters.
      return false;
    }
    shown_processes_ = std::make_unique<platform::ShowStateProcesses>(services_->processes,
                                                                      *windows, services_->clock);
    // Moving the pointer leaves the adapter where it is, so what shown_processes_ was given above
    // still refers to a live object.
    display_windows_ = std::move(windows);
  }
  return true;
#else
  return false;
#endif
}

startup::SystemPorts ProgramHost::System() {
  platform::Processes& processes =
      shown_processes_ != nullptr ? *shown_processes_ : services_->processes;
  platform::OtherWindows& windows =
      display_windows_ != nullptr ? *display_windows_ : services_->windows;
  return startup::SystemPorts{services_->profile,  services_->file_system,   processes,
                              services_->registry, services_->ambrel,        windows,
                              services_->editor,   services_->program_folder};
}

startup::ProgramPorts ProgramHost::Ports(framework::FrontEndPorts front_end,
                                         report::RunReport* report) {
  // Later calls reuse the same connector, even with another front end or report.
  if (cad_ == nullptr) {
    cad_ = MakeCadConnector(*services_, loop_);
  }
  return startup::ProgramPorts{*cad_, System(), front_end, help_, report};
}

}  // namespace shell
