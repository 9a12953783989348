#pragma once

#include <optional>
#include <string>

#include "framework/front_end_ports.h"
#include "framework/html_help.h"
#include "framework/message_loop.h"
#include "platform/posix/posix_services.h"
#include "shared/cad/dbus/dbus_cad_connector.h"
#include "shared/startup/program_ports.h"

namespace report {
class RunReport;
}

namespace shell {

// What a program runs on whatever its front end: the POSIX adapters, the message loop on the
// real clock, the help viewer and, once connected, the CAD on the session bus.
class ProgramHost {
 public:
  // argv0: the program path as started; too_large: told each settings file refused for its
  // size. Throws when the product configuration cannot be read.
  explicit ProgramHost(const std::string& argv0,
                       platform::IniProfile::TooLargeReport too_large = {});
  ProgramHost(const ProgramHost&) = delete;
  ProgramHost& operator=(const ProgramHost&) = delete;

  startup::SystemPorts System();
  framework::MessageLoop& Loop() { return loop_; }

  // The ports of the application object, with the CAD on the session bus (connected on the
  // first call) and the front end's boxes, pickers and dialogs.
  startup::ProgramPorts Ports(framework::FrontEndPorts front_end, report::RunReport* report);

 private:
  platform::PosixServices services_;
  framework::MessageLoop loop_;
  framework::ViewerHtmlHelp help_;
  // Made after the loop, so that no event reaches a loop that has gone.
  std::optional<cad::dbus::DbusCadConnector> cad_;
};

}  // namespace shell
