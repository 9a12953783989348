#include <optional>

#include "framework/message_loop.h"
#include "platform/ambrel.h"
#include "platform/clock.h"
#include "platform/other_windows.h"
#include "platform/processes.h"
#include "shared/cad/cad_application.h"
#include "shared/cad/cad_connector.h"
#include "shared/cad/cad_frame.h"
#include "shared/startup/cad_waits.h"
#include "shared/startup/cprogram_startup.h"

namespace startup {
namespace {

// Rounds that make an attached, hidden CAD visible before it is asked to close.
constexpr int kMakeVisibleRounds = 2;
// The wait for a CAD and its executables to go, in 1 s steps.
constexpr int kGoneRounds = 100;
constexpr std::uint32_t kOneSecondMs = 1000;
// The wait for the add-in of a restarted CAD, which is kept even without it.
constexpr int kRelaunchAddInRetries = 60;
// The wait for the window of a CAD restarted in the background.
constexpr int kHiddenWindowRounds = 119;
constexpr std::uint32_t kHiddenWindowPauseMs = 500;

}  // namespace

bool CProgramStartup::ShutDownCad() {
  if (launched_cad_ != 0 && launched_cad_ != kEndedCad) {
    ports_.processes.End(launched_cad_);
    launched_cad_ = kEndedCad;
    return WaitUntilCadGone();
  }
  std::shared_ptr<cad::CadApplication> cad = GetRunningCad();
  if (cad == nullptr) {
    return false;
  }
  cad::VariantBool visible;
  if (!(cad::IsOk(cad->GetVisible(visible)) && visible.IsTrue())) {
    // A CAD hidden for background work is shown before it closes, so that it closes as the
    // user would see it.
    for (int round = 0; round < kMakeVisibleRounds; ++round) {
      std::shared_ptr<cad::CadFrame> frame;
      cad->GetFrame(frame);
      if (frame != nullptr) {
        frame->SetHiddenState(cad::kVariantFalse);
      }
      cad->SetVisible(cad::kVariantTrue);
      cad->SetShowState(cad::kVariantTrue);
      ports_.loop.PumpPendingMessages();
      ports_.clock.Sleep(kOneSecondMs);
      cad::WindowHandle window = platform::kNoWindow;
      if (frame != nullptr && !cad::IsOk(frame->GetWindowHandle(window))) {
        window = platform::kNoWindow;
      }
      cad::VariantBool now_visible;
      if (cad::IsOk(cad->GetVisible(now_visible)) && now_visible.IsTrue() &&
          ports_.windows.Exists(window) && ports_.windows.IsVisible(window)) {
        break;
      }
    }
  }
  if (!cad::IsOk(cad->Close())) {
    return false;
  }
  cad.reset();
  launched_cad_ = 0;
  return WaitUntilCadGone();
}

bool CProgramStartup::WaitUntilCadGone() {
  for (int lookup = 1; GetRunningCad() != nullptr; ++lookup) {
    if (lookup == kGoneRounds) {
      return false;
    }
    ports_.clock.Sleep(kOneSecondMs);
  }
  for (const std::string& name : cad_program_.lingering) {
    for (int waits = 0; IsProcessRunning(ports_.processes, name);) {
      ports_.clock.Sleep(kOneSecondMs);
      if (++waits == kGoneRounds) {
        return false;
      }
    }
  }
  return true;
}

bool CProgramStartup::RelaunchCad(bool hidden) {
  if (!cad::IsOk(ports_.cad.ResolveCadClass()) || GetRunningCad() != nullptr) {
    return false;
  }
  RegisterAddInAutoload(ports_.registry);
  const std::string path =
      CadProgramPath(ports_.ambrel.DirAmbrel(platform::Ambrel::kProductBase), cad_program_);
  if (path.empty()) {
    return false;
  }
  const std::optional<platform::ProcessId> started = ports_.processes.Start(
      path, {}, hidden ? platform::ShowState::kMinimizedNoActivate : platform::ShowState::kNormal);
  if (!started) {
    return false;
  }
  // Only a CAD that replaced one this program had started belongs to this program.
  const bool owned = launched_cad_ == kEndedCad;
  std::shared_ptr<cad::CadApplication> cad =
      WaitForCadObject(ports_.cad, ports_.processes, ports_.clock, *started, kOneSecondMs, nullptr);
  if (cad == nullptr) {
    if (owned) {
      ports_.processes.End(*started);
    }
    return false;
  }
  if (owned) {
    std::uint32_t reported = 0;
    launched_cad_ = cad::IsOk(cad->GetProcessId(reported)) && reported != 0 ? reported : *started;
  }
  if (!ApplyLanguage(*cad)) {
    return false;
  }
  // The engine notices a missing add-in at its next use.
  WaitForAddIn(*cad, ports_.clock, kRelaunchAddInRetries, kOneSecondMs);
  if (hidden) {
    const cad::WindowHandle window = CadMainWindow(*cad);
    if (window != platform::kNoWindow) {
      WaitUntilWindowVisible(ports_.windows, ports_.loop, ports_.clock, window, kHiddenWindowRounds,
                             kHiddenWindowPauseMs);
    }
  }
  return true;
}

}  // namespace startup
