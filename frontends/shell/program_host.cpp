#include "frontends/shell/program_host.h"

#include <functional>
#include <utility>

namespace shell {

ProgramHost::ProgramHost(const std::string& argv0, platform::IniProfile::TooLargeReport too_large)
    : services_(argv0, std::move(too_large)),
      loop_(services_.clock),
      help_(services_.processes, services_.file_system) {}

startup::SystemPorts ProgramHost::System() {
  return startup::SystemPorts{services_.profile,  services_.file_system,   services_.processes,
                              services_.registry, services_.ambrel,        services_.windows,
                              services_.editor,   services_.program_folder};
}

startup::ProgramPorts ProgramHost::Ports(framework::FrontEndPorts front_end,
                                         report::RunReport* report) {
  if (!cad_) {
    // The bounds of the calls to the CAD come from the product configuration.
    const platform::CadBounds& bounds = services_.config.cad_bounds;
    cad_.emplace(
        [this](std::function<void()> call) { loop_.PostIncomingCall(std::move(call)); },
        cad::dbus::DbusOptions{
            .short_call_timeout = bounds.call, .long_call_timeout = bounds.work_call, .log = {}});
  }
  return startup::ProgramPorts{*cad_, System(), front_end, help_, report};
}

}  // namespace shell
