// Formiva's program file: chooses the adapters (POSIX services, the product configuration,
// the CAD on the session bus, the headless front end) and runs the application object.

#include <chrono>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/html_help.h"
#include "framework/message_loop.h"
#include "framework/modal_dialog.h"
#include "frontends/headless/command_line.h"
#include "frontends/headless/headless_message_boxes.h"
#include "frontends/headless/headless_pickers.h"
#include "frontends/headless/program_session.h"
#include "frontends/headless/reporting_message_boxes.h"
#include "frontends/headless/stop_signals.h"
#include "frontends/wx/gui_front_end.h"
#include "frontends/wx/program_guis.h"
#include "parametric/app/cformiva_app.h"
#include "parametric/app/explain_run.h"
#include "platform/ambrel.h"
#include "platform/desktop_text_editor.h"
#include "platform/file_registry.h"
#include "platform/ini_profile.h"
#include "platform/no_windows.h"
#include "platform/posix/posix_file_system.h"
#include "platform/posix/posix_processes.h"
#include "platform/posix/real_clock.h"
#include "platform/product_config.h"
#include "shared/cad/dbus/dbus_cad_connector.h"
#include "shared/report/exit_code.h"

namespace {

headless::ProgramInfo FormivaInfo() {
  return headless::ProgramInfo{
      "formiva",
      "Formiva",
      "Has the CAD's sheet-metal add-in build parametric sheet-metal models from Excel\n"
      "workbooks.",
      "workbooks: xls, xlsx, xlsm, xlsb",
      "ParametricParameter.ini",
      TF_VERSION};
}

// How long a signalled program may take to finish the add-in call in progress and close.
constexpr std::chrono::seconds kCloseBound{60};

}  // namespace

int main(int argc, char** argv) {
  headless::ProgramSession session(FormivaInfo(), headless::ParseCommandLine(argc, argv));
  if (const std::optional<int> early = session.EarlyExit()) {
    return *early;
  }
  // Taken before any other thread starts (the bus connection's), so that every thread leaves
  // the signals to one; a dry run keeps the default handling.
  std::optional<headless::StopSignals> signals;
  try {
    std::vector<std::string> arguments = session.Line().files;

    platform::RealClock clock;
    framework::MessageLoop loop(clock);
    const platform::ProductConfig config = platform::LoadProductConfig();
    const platform::Ambrel ambrel(config);
    platform::FileRegistry registry(config);
    platform::PosixFileSystem file_system;
    platform::IniProfile profile([&session](const std::string& path) {
      session.Console().Error(path +
                              ": too large to be a settings file (over 1 MiB): not read, and "
                              "left as it is");
    });
    platform::PosixProcesses processes;
    // A CAD this program started is asked to end before it is killed.
    processes.SetEndGrace(config.cad_bounds.end_grace);
    platform::NoWindows windows;
    if (session.Line().explain) {
      return ExplainFormivaRun(arguments, profile, file_system, ambrel, registry, std::cout);
    }
    signals.emplace();
    // Windows when a display is there and the GUI was built; --headless keeps the program
    // without them.
    std::unique_ptr<wxgui::GuiFrontEnd> gui;
    if (!session.Line().headless) {
      gui = wxgui::OpenGuiFrontEnd(wxgui::FormivaGui(registry, ambrel, !arguments.empty()), argc,
                                   argv);
    }
    headless::HeadlessMessageBoxes console_boxes;
    headless::ReportingMessageBoxes message_boxes(gui ? gui->MessageBoxes() : console_boxes,
                                                  session.Outcome());
    headless::HeadlessFolderPicker folder_picker;
    // Nobody is there to act on a dialog: each one is cancelled as closing it would.
    framework::ActingModalDialogs acting_modal;
    framework::FolderPicker& folders = gui ? gui->FolderPicker() : folder_picker;
    framework::ModalDialogs& modal = gui ? gui->ModalDialogs() : acting_modal;
    framework::ViewerHtmlHelp help(processes, file_system);
    // Declared after the loop, so that no event reaches a loop that has gone.
    cad::dbus::DbusCadConnector cad(
        [&loop](std::function<void()> call) { loop.PostIncomingCall(std::move(call)); },
        cad::dbus::DbusOptions{.short_call_timeout = config.cad_bounds.call,
                               .long_call_timeout = config.cad_bounds.work_call,
                               .log = {}});

    CFormivaApp app(loop,
                    CFormivaAppPorts{cad, profile, file_system, processes, registry, ambrel,
                                     windows, message_boxes, folders, modal, help,
                                     platform::DesktopTextEditor(platform::ProcessEnvironment),
                                     &session.Outcome()},
                    std::move(arguments));
    // The program's own notice that another Formiva started is no failure of this one.
    message_boxes.SetNoticeFilter([&app](const std::string& text) {
      return text == app.Startup().MessageText(app.Startup().Rules().another_start_message);
    });
    signals->Start("formiva", kCloseBound, [&app](int /*signal*/) { app.RequestStop(); });
    if (gui) {
      wxgui::RunWithGui(*gui, app);
    } else {
      app.Run();
    }
    signals->Stop();
    return session.Finish(app.StartedUp());
  } catch (const std::exception& error) {
    session.Console().Error(error.what());
    return report::ToInt(report::ExitCode::kStartupFailed);
  }
}
