#pragma once

#include "frontends/wx/gui_front_end.h"

namespace platform {
class Ambrel;
class Registry;
}  // namespace platform

namespace wxgui {

// What the GUI shows of each program: title, icon, and the splash with "Ver." and the
// product's version from its registry key; the splash only for a start without files.
GuiProgram TessaroGui(platform::Registry& registry, const platform::Ambrel& ambrel,
                      bool started_with_files);
GuiProgram FormivaGui(platform::Registry& registry, const platform::Ambrel& ambrel,
                      bool started_with_files);

// "Ver." and the product's "Version" value (at most 512 bytes), or "Ver." alone without one.
std::string SplashVersionText(platform::Registry& registry, const platform::Ambrel& ambrel);

}  // namespace wxgui
