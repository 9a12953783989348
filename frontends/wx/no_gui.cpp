// The front end of a build without the GUI: there is never a display to open.

#include "frontends/wx/gui_front_end.h"

namespace wxgui {

bool GuiBuilt() {
  return false;
}

std::unique_ptr<GuiFrontEnd> OpenGuiFrontEnd(GuiProgram /*program*/, int& /*argc*/,
                                             char** /*argv*/) {
  return nullptr;
}

}  // namespace wxgui
