#include "cadsim/window/windowed_run.h"

#include <wx/app.h>
#include <wx/init.h>
#include <wx/timer.h>

#include <cstdlib>

#include "cadsim/cad_model.h"
#include "cadsim/dbus_server.h"
#include "cadsim/window/cad_window.h"

namespace cadsim {
namespace {

// How often the window's loop looks at the bus: short enough that a call waits no longer
// than a person would notice, long enough to leave an idle stand-in idle.
constexpr int kServeEveryMs = 5;

bool DisplayNamed() {
  const char* display = std::getenv("DISPLAY");
  return display != nullptr && *display != '\0';
}

// Ends the toolkit on every way out.
struct Toolkit {
  Toolkit() = default;
  ~Toolkit() { wxEntryCleanup(); }
  Toolkit(const Toolkit&) = delete;
  Toolkit& operator=(const Toolkit&) = delete;
};

}  // namespace

std::optional<int> RunWithWindow(CadModel& model,
                                 const std::function<std::unique_ptr<DbusServer>()>& make_server,
                                 bool start_minimized) {
  // The toolkit ends the process when it cannot open the display: asked only when one is named.
  if (!DisplayNamed()) {
    return std::nullopt;
  }
  static char name[] = "cadsim";
  static char* arguments[] = {name, nullptr};
  int count = 1;
  wxApp::SetInstance(new wxApp);
  if (!wxEntryStart(count, arguments)) {
    return std::nullopt;
  }
  Toolkit toolkit;
  wxTheApp->SetExitOnFrameDelete(false);
  auto* window = new CadWindow;
  if (start_minimized) {
    window->Iconize(true);
  }
  model.SetView(window);
  std::unique_ptr<DbusServer> server;
  try {
    server = make_server();
  } catch (...) {
    model.SetView(nullptr);
    window->Destroy();
    throw;
  }
  wxTimer timer;
  timer.Bind(wxEVT_TIMER, [&server](wxTimerEvent&) {
    if (!server->Serve(0)) {
      wxTheApp->ExitMainLoop();
    }
  });
  timer.Start(kServeEveryMs);
  wxTheApp->MainLoop();
  timer.Stop();
  model.SetView(nullptr);
  window->Destroy();
  return server->Finish();
}

}  // namespace cadsim
