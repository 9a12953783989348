#pragma once

#include <wx/window.h>

#include <string>

namespace wxgui {

// Writes what the screen shows of a window (its client area and, with a window manager, no
// frame) to a PNG file once it has painted; false when it could not be written.
bool SaveScreenshot(wxWindow& window, const std::string& path);

}  // namespace wxgui
