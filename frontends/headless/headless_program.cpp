#include "frontends/headless/headless_program.h"

#include <chrono>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frontends/headless/headless_front_end.h"
#include "frontends/headless/program_session.h"
#include "frontends/headless/run_without_windows.h"
#include "frontends/headless/stop_signals.h"
#include "frontends/shell/program_host.h"
#include "frontends/wx/gui_front_end.h"
#include "platform/heap_reuse.h"
#include "shared/report/exit_code.h"
#include "shared/report/report_tee.h"

namespace headless {
namespace {

// How long a signalled program may take to finish the add-in call in progress and close.
constexpr std::chrono::seconds kCloseBound{60};

}  // namespace

int RunProgram(const ProgramInfo& info, const shell::ProgramEntry& entry, int argc, char** argv) {
  platform::KeepFreedHeapForReuse();
  ProgramSession session(info, ParseCommandLine(argc, argv));
  if (const std::optional<int> early = session.EarlyExit()) {
    return *early;
  }
  // Taken before any other thread starts (the bus connection's), so that every thread leaves
  // the signals to one; a dry run keeps the default handling.
  std::optional<StopSignals> signals;
  try {
    std::vector<std::string> files = session.Line().files;
    shell::ProgramHost host(argc > 0 ? argv[0] : "", [&session](const std::string& path) {
      session.Console().Error(path +
                              ": too large to be a settings file (over 1 MiB): not read, and "
                              "left as it is");
    });
    if (session.Line().explain) {
      return entry.explain(files, host.System(), std::cout);
    }
    signals.emplace();
    // Other programs' windows (the CAD's, the log viewer's) are handled when there is a
    // display and the program was not asked to stay headless.
    if (!session.Line().headless) {
      host.UseDisplayWindows();
    }
    // Windows when a display is there and the GUI was built; --headless keeps the program
    // without them.
    std::unique_ptr<wxgui::GuiFrontEnd> gui;
    if (!session.Line().headless && entry.gui) {
      startup::SystemPorts system = host.System();
      gui = wxgui::OpenGuiFrontEnd(entry.gui(system.registry, system.ambrel, !files.empty()), argc,
                                   argv);
    }
    std::optional<framework::FrontEndPorts> screen;
    if (gui) {
      screen.emplace(framework::FrontEndPorts{gui->MessageBoxes(), gui->FolderPicker(),
                                              gui->ColorPicker(), gui->ModalDialogs()});
    }
    // The window shows a run's progress from the same reports as the console.
    std::optional<report::ReportTee> console_and_window;
    if (gui) {
      console_and_window.emplace(session.Console(), gui->Progress());
      session.Outcome().SetDisplay(&*console_and_window);
    }
    HeadlessFrontEnd front_end(session.Outcome(), screen ? &*screen : nullptr);
    const std::unique_ptr<startup::CProgramApp> app = entry.make_app(
        host.Loop(), host.Ports(front_end.Ports(), &session.Outcome()), std::move(files));
    // The program's own notice that another instance started is no failure of this one.
    startup::CProgramStartup& startup = app->Startup();
    front_end.SetNoticeFilter([&startup](const std::string& text) {
      return text == startup.MessageText(startup.Rules().another_start_message);
    });
    signals->Start(info.name, kCloseBound, [&app](int /*signal*/) { app->RequestStop(); });
    if (gui) {
      wxgui::RunWithGui(*gui, *app);
    } else {
      RunWithoutWindows(*app);
    }
    signals->Stop();
    return session.Finish(app->StartedUp());
  } catch (const std::exception& error) {
    session.Console().Error(error.what());
    return report::ToInt(report::ExitCode::kStartupFailed);
  }
}

}  // namespace headless
