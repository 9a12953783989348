/*
 * Simulates the CAD's main frame on top of the shared CadState: it reports the main window handle
 * and stores the hidden flag, without touching a real window.
 */
#include <cstdint>

#include "shared/cad/inprocess/core.h"
#include "shared/cad/inprocess/in_process_objects.h"
#include "shared/cad/value_text.h"

namespace cad::inprocess {
namespace {
constexpr const char* kObject = "CadFrame";
}  // namespace

Status InProcessCadFrame::GetWindowHandle(WindowHandle& window) {
  return core_->Invoke(kObject, "GetWindowHandle", {}, generation_, [&](CallContext& call) {
    // Int cannot carry a window handle from the state, so only a scripted value goes through it.
    // The unsigned cast turns a scripted -1 into 4294967295.
    if (call.HasOut(0)) {
      window = WindowHandle(static_cast<std::uint32_t>(call.Int(0, 0)));
    } else {
      window = call.Ok() ? core_->Cad().main_window : platform::kNoWindow;
    }
    call.AddResult(ValueText(window));
  });
}

Status InProcessCadFrame::SetHiddenState(VariantBool hidden) {
  return core_->Invoke(kObject, "SetHiddenState", {ValueText(hidden)}, generation_,
                       [&](CallContext& call) {
                         if (call.Ok()) {
                           core_->Cad().hidden_state = hidden;
                         }
                       });
}

}  // namespace cad::inprocess
