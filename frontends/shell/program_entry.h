#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "frontends/wx/gui_front_end.h"
#include "shared/startup/cprogram_app.h"
#include "shared/startup/program_ports.h"

namespace framework {
class MessageLoop;
}

namespace platform {
class Ambrel;
class Registry;
}  // namespace platform

namespace shell {

// What a program file hands its front end: how to explain a run and how to make the program's
// application object. The rest is the same for both programs.
struct ProgramEntry {
  // The dry run: what a run over the files would hand over and skip, written to out; the
  // result is the exit code.
  std::function<int(const std::vector<std::string>& files, const startup::SystemPorts& system,
                    std::ostream& out)>
      explain;
  // The application object on the loop and ports, with the files of the command line.
  std::function<std::unique_ptr<startup::CProgramApp>(
      framework::MessageLoop& loop, startup::ProgramPorts ports, std::vector<std::string> files)>
      make_app;
  // What the GUI shows of the program (title, icon, splash), when it runs with windows.
  std::function<wxgui::GuiProgram(platform::Registry& registry, const platform::Ambrel& ambrel,
                                  bool started_with_files)>
      gui;
};

}  // namespace shell
