#pragma once

#include <wx/window.h>

#include "platform/other_windows.h"

namespace wxgui {

// The window system's handle of a shown top-level window (its X window on X11); none while it
// has no native window of its own yet, or on a display that is not X11.
platform::WindowHandle NativeWindowOf(wxWindow& window);

}  // namespace wxgui
