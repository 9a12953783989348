#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/app.h"
#include "framework/dialog.h"
#include "framework/front_end_ports.h"
#include "frontends/win32/win32_dialog.h"
#include "frontends/win32/win32_message_boxes.h"
#include "frontends/win32/win32_modal_dialogs.h"
#include "frontends/win32/win32_pickers.h"
#include "frontends/win32/win32_splash.h"

namespace win32gui {

// The splash a program shows while it starts (a start without files): its template, the
// label that gets the version text, and the title painted on it.
struct SplashSpec {
  framework::DialogTemplate definition;
  int version_label = 0;
  std::string title;
  std::string version_text;
};

// How the front end finds a program's windows: the main window model (null, or not created,
// while there is none) and the template a dialog was made from (for its font).
struct ProgramWindows {
  std::function<framework::Dialog*()> main_window;
  std::function<const framework::DialogTemplate*(int template_id)> find_template;
};

// The Win32 front end: the ports a program's windows use (message boxes, pickers, modal
// dialogs) and the life of its application object on the Win32 loop, with the main window
// shown as a real dialog while its model has it created.
class Win32FrontEnd {
 public:
  // icon: the program icon (a name of resources/images.h), on the main window; empty: none.
  explicit Win32FrontEnd(std::string_view icon = {});
  ~Win32FrontEnd();
  Win32FrontEnd(const Win32FrontEnd&) = delete;
  Win32FrontEnd& operator=(const Win32FrontEnd&) = delete;

  framework::FrontEndPorts Ports();

  // Run shows this splash from before InitInstance until the first idle turn has run.
  void ShowSplashWhileStarting(SplashSpec splash) { splash_spec_ = std::move(splash); }
  // The splash while it is shown; null otherwise.
  Win32Splash* Splash() const { return splash_.get(); }

  // InitInstance, the Win32 loop carrying the framework's until the quit message,
  // ExitInstance; returns the exit code.
  int Run(framework::App& app, ProgramWindows windows);

  // Shows the main window's model: made when the model was created (again), gone when it was
  // destroyed.
  void SyncMain();
  // The main window while it is shown; null otherwise.
  Win32Dialog* MainWindow() const { return main_.get(); }

  // Called on the UI thread after each turn of the framework loop while Run runs.
  void SetTurnObserver(std::function<void()> observer) { turn_observer_ = std::move(observer); }

 private:
  void OnWindowRequest(framework::WindowRequest request);

  ProgramWindows windows_;
  Win32MessageBoxes message_boxes_;
  Win32FolderPicker folder_picker_;
  Win32ColorPicker color_picker_;
  Win32ModalDialogs modal_;
  std::unique_ptr<Win32Dialog> main_;
  std::function<void()> turn_observer_;
  bool syncing_ = false;
  HICON icon_ = nullptr;
  std::string_view icon_name_;
  std::optional<SplashSpec> splash_spec_;
  std::unique_ptr<Win32Splash> splash_;
};

}  // namespace win32gui
