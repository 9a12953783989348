// Formiva's program file: chooses the adapters (POSIX services, the product configuration,
// the CAD on the session bus, the headless front end) and runs the application object.

#include <exception>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "framework/html_help.h"
#include "framework/message_loop.h"
#include "framework/modal_dialog.h"
#include "frontends/headless/headless_message_boxes.h"
#include "frontends/headless/headless_pickers.h"
#include "parametric/app/cformiva_app.h"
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

int main(int argc, char** argv) {
  try {
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);

    platform::RealClock clock;
    framework::MessageLoop loop(clock);
    const platform::ProductConfig config = platform::LoadProductConfig();
    const platform::Ambrel ambrel(config);
    platform::FileRegistry registry(config);
    platform::PosixFileSystem file_system;
    platform::IniProfile profile;
    platform::PosixProcesses processes;
    platform::NoWindows windows;
    headless::HeadlessMessageBoxes message_boxes;
    headless::HeadlessFolderPicker folder_picker;
    // Nobody is there to act on a dialog: each one is cancelled as closing it would.
    framework::ActingModalDialogs modal;
    framework::ViewerHtmlHelp help(processes, file_system);
    // Declared after the loop, so that no event reaches a loop that has gone.
    cad::dbus::DbusCadConnector cad(
        [&loop](std::function<void()> call) { loop.PostIncomingCall(std::move(call)); });

    CFormivaApp app(loop,
                    CFormivaAppPorts{cad, profile, file_system, processes, registry, ambrel,
                                     windows, message_boxes, folder_picker, modal, help,
                                     platform::DesktopTextEditor(platform::ProcessEnvironment)},
                    std::move(arguments));
    return app.Run();
  } catch (const std::exception& error) {
    std::cerr << "formiva: " << error.what() << '\n';
    return 1;
  }
}
