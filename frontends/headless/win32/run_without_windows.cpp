#include "frontends/headless/run_without_windows.h"

#include "framework/app.h"
#include "frontends/win32/win32_loop_bridge.h"

namespace headless {

int RunWithoutWindows(framework::App& app) {
  // COM hands the CAD's events and answers to this thread through its messages: the
  // framework's loop runs inside the Win32 one even without a window.
  if (app.Start()) {
    win32gui::Win32LoopBridge bridge(app.Loop(), [] {});
    bridge.Run();
  }
  return app.Finish();
}

}  // namespace headless
