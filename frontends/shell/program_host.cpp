#include "frontends/shell/program_host.h"

#include <functional>
#include <utility>

namespace shell {

ProgramHost::ProgramHost(const std::string& argv0)
    : services_(argv0), loop_(services_.clock), help_(services_.processes, services_.file_system) {}

startup::SystemPorts ProgramHost::System() {
  return startup::SystemPorts{services_.profile,  services_.file_system,   services_.processes,
                              services_.registry, services_.ambrel,        services_.windows,
                              services_.editor,   services_.program_folder};
}

startup::ProgramPorts ProgramHost::Ports(framework::FrontEndPorts front_end,
                                         report::RunReport* report) {
  if (!cad_) {
    cad_.emplace([this](std::function<void()> call) { loop_.PostIncomingCall(std::move(call)); });
  }
  return startup::ProgramPorts{*cad_, System(), front_end, help_, report};
}

}  // namespace shell
