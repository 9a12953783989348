/*
 * Runs a framework application inside the toolkit's main loop. Run shows the splash, starts the
 * application and connects the two loops through a LoopBridge, whose callback AfterTurn drops the
 * splash, syncs the windows and leaves the main loop on a quit request. A BusyPump hooked into the
 * framework's loop syncs the windows as well. OpenGuiFrontEnd starts the toolkit first and returns
 * a wrapper that stops it again at the end.
 */
#include "frontends/wx/wx_front_end.h"

#include <wx/app.h>

#include "framework/app.h"
#include "framework/text_resource_module.h"
#include "frontends/wx/busy_pump.h"
#include "frontends/wx/images.h"
#include "frontends/wx/loop_bridge.h"
#include "frontends/wx/toolkit.h"

namespace wxgui {

// The members are built in the header's order: program_ before windows_, which needs its icon, and
// windows_ before the boxes and pickers that refer to it.
WxFrontEnd::WxFrontEnd(GuiProgram program)
    : program_(std::move(program)),
      windows_(ProgramIcons(program_.icon)),
      message_boxes_(windows_),
      folder_picker_(windows_),
      color_picker_(windows_),
      modal_(windows_),
      progress_([this](const std::string& note) { windows_.SetMainTitleNote(note); }) {}

WxFrontEnd::~WxFrontEnd() {
  DestroySplash();
  windows_.CloseAll();
}

void WxFrontEnd::ShowSplash() {
  // The splash is optional: with the flag off, no module, a dialog id of 0 or no such template,
  // the start goes on without one.
  if (!program_.show_splash || program_.module == nullptr || program_.splash_dialog == 0) {
    return;
  }
  const framework::DialogTemplate* definition = program_.module->FindDialog(program_.splash_dialog);
  if (definition == nullptr) {
    return;
  }
  splash_ = new SplashWindow(*definition, program_.splash_version_label, program_.title,
                             program_.version_text, program_.icon);
  splash_->Show();
  splash_->Update();
  // Painted before the start-up keeps the UI thread busy.
  wxTheApp->Yield(true);
}

// Clearing the pointer makes repeated calls harmless; AfterTurn, Run and the destructor all call
// this.
void WxFrontEnd::DestroySplash() {
  if (splash_ != nullptr) {
    splash_->Hide();
    splash_->Destroy();
    splash_ = nullptr;
  }
}

void WxFrontEnd::AfterTurn(framework::App& app) {
  // The start-up runs in the first idle call and ends with or without a main window: the
  // splash goes before the main window shows.
  if (app.FirstIdleDone()) {
    DestroySplash();
  }
  // Synced before the observer runs, so that it sees windows that match their models. The quit
  // check comes last, so the final turn is still shown.
  windows_.SyncAll();
  if (turn_observer_) {
    turn_observer_();
  }
  if (app.Loop().QuitRequested()) {
    wxTheApp->ExitMainLoop();
  }
}

// The window callbacks are set before anything can sync. When Start fails the loop is skipped, but
// Finish is still called and gives the exit code.
int WxFrontEnd::Run(framework::App& app, AppWindows windows) {
  windows_.SetMainWindow(std::move(windows.main_window));
  windows_.SetTemplates(std::move(windows.find_template));
  ShowSplash();
  if (app.Start()) {
    LoopBridge bridge(app.Loop(), [this, &app] { AfterTurn(app); });
    BusyPump busy([this] { windows_.SyncAll(); });
    app.Loop().SetPumpHook([&busy] { busy.Pass(); });
    bridge.Start();
    wxTheApp->MainLoop();
    bridge.Stop();
    // The hook refers to busy, which dies at the end of this block, so it must be cleared here.
    app.Loop().SetPumpHook(nullptr);
  }
  DestroySplash();
  const int exit_code = app.Finish();
  // Finish may still change models, so they are synced once more before the windows close.
  // Dropping the callback afterwards keeps a later SyncAll from asking for a main window.
  windows_.SyncAll();
  windows_.CloseAll();
  windows_.SetMainWindow(nullptr);
  return exit_code;
}

bool GuiBuilt() {
  return true;
}

namespace {

// Ends the toolkit with the front end that started it.
class ToolkitFrontEnd final : public GuiFrontEnd {
 public:
  explicit ToolkitFrontEnd(GuiProgram program)
      : front_end_(std::make_unique<WxFrontEnd>(std::move(program))) {}
  // The reset is explicit because members are destroyed after the destructor's body: otherwise the
  // toolkit would stop while the front end still had windows.
  ~ToolkitFrontEnd() override {
    front_end_.reset();
    StopToolkit();
  }
  framework::MessageBoxes& MessageBoxes() override { return front_end_->MessageBoxes(); }
  framework::FolderPicker& FolderPicker() override { return front_end_->FolderPicker(); }
  framework::ColorPicker& ColorPicker() override { return front_end_->ColorPicker(); }
  framework::ModalDialogs& ModalDialogs() override { return front_end_->ModalDialogs(); }
  report::RunReport& Progress() override { return front_end_->Progress(); }
  int Run(framework::App& app, AppWindows windows) override {
    return front_end_->Run(app, std::move(windows));
  }

 private:
  std::unique_ptr<WxFrontEnd> front_end_;
};

}  // namespace

// Returns null when the toolkit cannot start, so the caller must check. The arguments are left
// untouched.
std::unique_ptr<GuiFrontEnd> OpenGuiFrontEnd(GuiProgram program, int& /*argc*/, char** /*argv*/) {
  if (!StartToolkit()) {
    return nullptr;
  }
  return std::make_unique<ToolkitFrontEnd>(std::move(program));
}

}  // namespace wxgui
