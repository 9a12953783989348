#include "frontends/wx/toolkit.h"

#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>

#include <cstdlib>

namespace wxgui {
namespace {

bool started = false;

bool Named(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

}  // namespace

bool DisplayNamed() {
  return Named("DISPLAY") || Named("WAYLAND_DISPLAY");
}

bool StartToolkit() {
  if (started) {
    return true;
  }
  if (!DisplayNamed()) {
    return false;
  }
  // The program's own arguments were read already: the toolkit sees none, so that no file name
  // is taken for one of its options.
  static char name[] = "tessaro-formiva";
  static char* arguments[] = {name, nullptr};
  int count = 1;
  wxApp::SetInstance(new wxApp);
  if (!wxEntryStart(count, arguments)) {
    return false;
  }
  wxTheApp->SetExitOnFrameDelete(false);
  wxInitAllImageHandlers();
  started = true;
  return true;
}

void StopToolkit() {
  if (started) {
    wxEntryCleanup();
    started = false;
  }
}

}  // namespace wxgui
