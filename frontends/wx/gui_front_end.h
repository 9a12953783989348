#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "framework/resource_context.h"
#include "shared/report/run_report.h"

namespace framework {
class App;
class ColorPicker;
class Dialog;
class FolderPicker;
class MessageBoxes;
class ModalDialogs;
class TextResourceModule;
}  // namespace framework

// The GUI front end. This header holds no toolkit type, so that a program file can choose its
// front end whether or not the GUI was built.
namespace wxgui {

// What the GUI shows of a program besides the windows its models make.
struct GuiProgram {
  std::string title;
  // The program icon (a name of resources/images.h), on every window and while minimised.
  std::string_view icon;
  // The splash of the program's own module (dialog and its version label); 0: none. It is
  // shown while the start-up runs when show_splash holds (a start without files).
  std::shared_ptr<const framework::TextResourceModule> module;
  int splash_dialog = 0;
  int splash_version_label = 0;
  std::string version_text;
  bool show_splash = false;
};

// How the front end finds the program's windows: the main window model (null, or not created,
// while there is none) and the template a dialog was made from (for its font); null when unknown.
struct AppWindows {
  std::function<framework::Dialog*()> main_window;
  std::function<const framework::DialogTemplate*(int template_id)> find_template;
};

// The ports the windows of a program use, and the run of its application object on the
// toolkit's loop.
class GuiFrontEnd {
 public:
  virtual ~GuiFrontEnd() = default;

  virtual framework::MessageBoxes& MessageBoxes() = 0;
  virtual framework::FolderPicker& FolderPicker() = 0;
  virtual framework::ColorPicker& ColorPicker() = 0;
  virtual framework::ModalDialogs& ModalDialogs() = 0;
  // Where the main window shows how far a run is ("3/200 part_a.igs" after its title), fed
  // with the same reports as the console.
  virtual report::RunReport& Progress() = 0;

  // The whole life of the application on the toolkit's loop, which carries the framework's
  // (timers, posted tasks, incoming calls): InitInstance, the loop until the quit message,
  // ExitInstance. The main window is shown as a native window while its model has it created.
  virtual int Run(framework::App& app, AppWindows windows) = 0;
};

// Whether this build has the GUI.
bool GuiBuilt();

// The GUI front end when the GUI is built and a display can be opened; null otherwise, and
// then nothing of the toolkit was started. At most one exists at a time.
std::unique_ptr<GuiFrontEnd> OpenGuiFrontEnd(GuiProgram program, int& argc, char** argv);

// Runs the application with the GUI; for the programs' application objects, whose message
// owner is their main window while it exists (the window classes need not be complete here), and
// which have Resources().
template <typename Application>
int RunWithGui(GuiFrontEnd& gui, Application& app) {
  return gui.Run(app, AppWindows{[&app]() -> framework::Dialog* {
                                   // The owner is the program's own main window object, never
                                   // const.
                                   return const_cast<framework::Dialog*>(app.MessageOwner());
                                 },
                                 [&app](int id) -> const framework::DialogTemplate* {
                                   const framework::ResourceContext& resources = app.Resources();
                                   const framework::DialogTemplate* found =
                                       resources.ProgramModule().FindDialog(id);
                                   return found != nullptr ? found
                                                           : resources.OwnModule().FindDialog(id);
                                 }});
}

}  // namespace wxgui
