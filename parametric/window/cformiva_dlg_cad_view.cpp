// Restoring the main window from the taskbar while runs work in the background: the CAD,
// which background runs keep out of sight, is brought back to view with the window.

#include <memory>

#include "parametric/engine/formiva_control_ids.h"
#include "parametric/window/cformiva_dlg.h"
#include "platform/clock.h"
#include "shared/cad/cad_application.h"
#include "shared/cad/cad_connector.h"
#include "shared/cad/cad_frame.h"
#include "shared/cad/status.h"

namespace {

// The CAD may take a moment to come up: tries this often, with this pause after each.
constexpr int kViewAttempts = 2;
constexpr std::uint32_t kViewPauseMs = 1000;

}  // namespace

void CFormivaDlg::OnRestoreCommand(int command) {
  DefaultSysCommand(command);
  if (Dialog::IsChecked(formiva_ids::kProcessBackground)) {
    BringCadIntoView();
  }
}

void CFormivaDlg::BringCadIntoView() {
  std::shared_ptr<cad::CadApplication> application;
  if (cad::IsOk(ports_.engine.cad.GetRunningCad(application)) && application) {
    platform::OtherWindows& windows = ports_.engine.other_windows;
    for (int attempt = 0; attempt < kViewAttempts; ++attempt) {
      application->SetShowState(cad::kVariantTrue);
      application->SetVisible(cad::kVariantTrue);
      cad::WindowHandle cad_window = platform::kNoWindow;
      std::shared_ptr<cad::CadFrame> frame;
      if (cad::IsOk(application->GetFrame(frame)) && frame) {
        frame->SetHiddenState(cad::kVariantFalse);
        frame->GetWindowHandle(cad_window);
      }
      if (cad_window != platform::kNoWindow) {
        if (windows.IsMinimized(cad_window)) {
          windows.Restore(cad_window);
        } else {
          windows.SetTopMost(cad_window, true);
          windows.SetTopMost(cad_window, false);
        }
      }
      if (Loop() != nullptr) {
        Loop()->PumpPendingMessages();
      }
      ports_.clock.Sleep(kViewPauseMs);
      cad::VariantBool visible;
      if (cad::IsOk(application->GetVisible(visible)) && visible.IsTrue() &&
          cad_window != platform::kNoWindow && windows.IsVisible(cad_window)) {
        break;
      }
    }
  }
  // Topmost and back again: the window comes in front of the CAD.
  BringToFront();
}
