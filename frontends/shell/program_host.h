#pragma once

#include <memory>
#include <string>

#include "framework/front_end_ports.h"
#include "framework/html_help.h"
#include "framework/message_loop.h"
// The system's adapters and transport to the CAD: one file for each system, chosen by the build.
#include "host_system.h"
#include "shared/cad/cad_connector.h"
#include "shared/startup/program_ports.h"

namespace report {
class RunReport;
}

namespace shell {

// What a program runs on whatever its front end: the system's adapters, the message loop on the
// real clock, the help viewer and, once connected, the CAD (on the session bus under Linux,
// through COM under Windows).
class ProgramHost {
 public:
  // argv0: the program path as started; too_large: told each settings file refused for its
  // size. Throws when the product configuration cannot be read.
  explicit ProgramHost(const std::string& argv0,
                       platform::IniProfile::TooLargeReport too_large = {});
  ProgramHost(const ProgramHost&) = delete;
  ProgramHost& operator=(const ProgramHost&) = delete;

  // Takes other programs' windows from the display named by the environment, when there is
  // one and the window adapter was built; until then (and without a display) no window is
  // known. Whether the display's windows are now used.
  bool UseDisplayWindows();

  startup::SystemPorts System();
  framework::MessageLoop& Loop() { return loop_; }

  // The ports of the application object, with the CAD (connected on the first call) and the front
  // end's boxes, pickers and dialogs.
  startup::ProgramPorts Ports(framework::FrontEndPorts front_end, report::RunReport* report);

 private:
  std::unique_ptr<HostServices> services_;
  framework::MessageLoop loop_;
  framework::ViewerHtmlHelp help_;
  // With a display: the window adapter, and the processes that apply a show state to the
  // first window of a program that does not read it.
  std::unique_ptr<platform::OtherWindows> display_windows_;
  std::unique_ptr<platform::Processes> shown_processes_;
  // Made after the loop, so that no event reaches a loop that has gone.
  std::unique_ptr<cad::CadConnector> cad_;
};

}  // namespace shell
