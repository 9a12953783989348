/*
 * Polls for the stages a starting CAD goes through: its object, its readiness, the add-in and a
 * visible main window. Each wait is a loop of bounded rounds that sleeps on the given clock and so
 * blocks the calling thread. The first two also stop early when the process has gone, and the
 * window wait pumps messages between its sleeps. Nothing is kept between calls.
 */
#include "shared/startup/cad_waits.h"

#include "framework/message_loop.h"
#include "platform/clock.h"
#include "platform/other_windows.h"
#include "shared/cad/bstr.h"
#include "shared/cad/cad_application.h"
#include "shared/cad/cad_connector.h"
#include "shared/cad/cad_frame.h"
#include "shared/cad/cad_identifiers.h"
#include "shared/cad/sheet_metal_addin.h"

namespace startup {

std::shared_ptr<cad::CadApplication> WaitForCadObject(cad::CadConnector& connector,
                                                      platform::Processes& processes,
                                                      platform::Clock& clock,
                                                      platform::ProcessId process_id,
                                                      std::uint32_t pause_ms,
                                                      const std::function<void()>& between_rounds) {
  // The bound counts pauses, not the time spent in the calls: 600000 / 100 gives 6000 rounds. A
  // pause of 0 is divided as 1, which avoids a division by zero.
  const std::uint32_t rounds = kCadStartBoundMs / (pause_ms == 0 ? 1 : pause_ms);
  for (std::uint32_t round = 0; round < rounds; ++round) {
    clock.Sleep(pause_ms);
    std::shared_ptr<cad::CadApplication> cad;
    const cad::Status status = connector.GetCadByProcessId(process_id, cad);
    // Runs in the successful round too, before the result is looked at. The test is needed because
    // calling an empty std::function throws.
    if (between_rounds) {
      between_rounds();
    }
    if (cad::IsOk(status) && cad != nullptr) {
      return cad;
    }
    if (!processes.IsRunning(process_id)) {
      return nullptr;
    }
  }
  return nullptr;
}

bool WaitUntilCadReady(cad::CadApplication& cad, platform::Processes& processes,
                       platform::Clock& clock, platform::ProcessId process_id) {
  constexpr std::uint32_t kPauseMs = 100;
  for (std::uint32_t round = 0; round < kCadStartBoundMs / kPauseMs; ++round) {
    cad::VariantBool ready;
    // A failed call counts as not ready yet and is tried again in the next round.
    if (cad::IsOk(cad.IsReady(ready)) && ready.IsTrue()) {
      return true;
    }
    if (!processes.IsRunning(process_id)) {
      return false;
    }
    clock.Sleep(kPauseMs);
  }
  return false;
}

bool WaitForAddIn(cad::CadApplication& cad, platform::Clock& clock, int retries,
                  std::uint32_t pause_ms) {
  const cad::BStr class_id{std::string(cad::kSheetMetalAddInClassId)};
  {
    std::shared_ptr<cad::SheetMetalAddIn> add_in;
    const cad::Status status = cad.GetAddIn(class_id, add_in);
    if (cad::IsOk(status) || add_in != nullptr) {
      return true;
    }
  }
  // With retries 0 only the try above is made; otherwise the sleeps add up to at most retries
  // times pause_ms.
  for (int retry = 0; retry < retries; ++retry) {
    clock.Sleep(pause_ms);
    std::shared_ptr<cad::SheetMetalAddIn> add_in;
    const cad::Status status = cad.GetAddIn(class_id, add_in);
    if (cad::IsOk(status) && add_in != nullptr) {
      return true;
    }
  }
  return false;
}

cad::WindowHandle CadMainWindow(cad::CadApplication& cad) {
  std::shared_ptr<cad::CadFrame> frame;
  if (!cad::IsOk(cad.GetFrame(frame)) || frame == nullptr) {
    return platform::kNoWindow;
  }
  cad::WindowHandle window = platform::kNoWindow;
  if (!cad::IsOk(frame->GetWindowHandle(window))) {
    return platform::kNoWindow;
  }
  return window;
}

void WaitUntilWindowVisible(platform::OtherWindows& windows, framework::MessageLoop& loop,
                            platform::Clock& clock, cad::WindowHandle window, int rounds,
                            std::uint32_t pause_ms) {
  for (int round = 0; round < rounds; ++round) {
    // A handle the window system does not know can never become visible.
    if (!windows.Exists(window)) {
      return;
    }
    // Pumping keeps the program's own windows alive during the wait, but handlers run here may
    // change the caller's state.
    loop.PumpPendingMessages();
    clock.Sleep(pause_ms);
    if (windows.IsVisible(window)) {
      return;
    }
  }
}

}  // namespace startup
