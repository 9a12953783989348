#pragma once

#include <wx/bitmap.h>
#include <wx/iconbndl.h>

#include <string_view>

namespace wxgui {

// An image of the resources by name (resources/images.h); an invalid bitmap for an unknown or
// damaged one.
wxBitmap ImageBitmap(std::string_view name);

// A program icon in the sizes a window manager asks for (title bar, task bar, minimised).
wxIconBundle ProgramIcons(std::string_view name);

}  // namespace wxgui
