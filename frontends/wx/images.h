#pragma once

#include <wx/bitmap.h>
#include <wx/iconbndl.h>

#include <string_view>

namespace wxgui {

// An image of the resources by name (resources/images.h); an invalid bitmap for an unknown or
// damaged one.
wxBitmap ImageBitmap(std::string_view name);

// The name of the image a picture's resource id stands for (the two program icons); empty for
// other ids.
std::string_view ImageNameOfId(int resource_id);

// A program icon in the sizes a window manager asks for (title bar, task bar, minimised).
wxIconBundle ProgramIcons(std::string_view name);

}  // namespace wxgui
