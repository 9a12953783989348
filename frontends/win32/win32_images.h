#pragma once

#include <string_view>

#include "frontends/win32/win32_api.h"
#include "frontends/win32/xpm_image.h"

namespace win32gui {

// An image of the resources by name (resources/images.h), decoded; nothing for an unknown or
// damaged one.
std::optional<XpmImage> ResourceImage(std::string_view name);

// Draws the image centred in the rectangle, its transparent pixels left as they are.
void DrawImage(HDC dc, const RECT& rect, const XpmImage& image);

// A program icon made from a resource image; null for an unknown or damaged one. The caller
// destroys it (DestroyIcon).
HICON MakeIcon(std::string_view name);

// The three sort images of the list headers (resources::kSortImages, in their index order) as
// an image list; null when they could not be made. The caller destroys it.
HIMAGELIST MakeSortImages();

}  // namespace win32gui
