#pragma once

#include <memory>

#include "frontends/wx/gui_front_end.h"
#include "frontends/wx/splash_window.h"
#include "frontends/wx/window_set.h"
#include "frontends/wx/wx_message_boxes.h"
#include "frontends/wx/wx_modal_dialogs.h"
#include "frontends/wx/wx_pickers.h"
#include "shared/report/run_progress.h"

namespace wxgui {

// The GUI front end on a started toolkit.
class WxFrontEnd final : public GuiFrontEnd {
 public:
  explicit WxFrontEnd(GuiProgram program);
  ~WxFrontEnd() override;

  framework::MessageBoxes& MessageBoxes() override { return message_boxes_; }
  framework::FolderPicker& FolderPicker() override { return folder_picker_; }
  framework::ColorPicker& ColorPicker() override { return color_picker_; }
  framework::ModalDialogs& ModalDialogs() override { return modal_; }
  report::RunReport& Progress() override { return progress_; }
  int Run(framework::App& app, AppWindows windows) override;

  WindowSet& Windows() { return windows_; }
  int OpenMessageBoxes() const { return message_boxes_.OpenBoxes(); }
  // The splash while it is shown; null otherwise.
  SplashWindow* Splash() const { return splash_; }

  // Called on the UI thread after each turn of the framework loop while Run runs (tests look
  // at the windows there).
  void SetTurnObserver(std::function<void()> observer) { turn_observer_ = std::move(observer); }

 private:
  void ShowSplash();
  void DestroySplash();
  void AfterTurn(framework::App& app);

  GuiProgram program_;
  WindowSet windows_;
  WxMessageBoxes message_boxes_;
  WxFolderPicker folder_picker_;
  WxColorPicker color_picker_;
  WxModalDialogs modal_;
  report::RunProgress progress_;
  SplashWindow* splash_ = nullptr;
  std::function<void()> turn_observer_;
};

}  // namespace wxgui
