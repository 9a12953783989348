#pragma once

#include <optional>
#include <string_view>

namespace resources {

// Names of the images shipped as XPM text (images/<name>.xpm). The program
// icons are icon 139 (Tessaro) and icon 128 (Formiva); the three sort images
// are the column-header strip (bitmap 140 in Tessaro, 9002 in Formiva) in
// image-index order: 0 ascending, 1 descending, 2 no sort. Their background
// is transparent.
inline constexpr std::string_view kTessaroIcon = "tessaro_icon";
inline constexpr std::string_view kFormivaIcon = "formiva_icon";
inline constexpr std::string_view kSortImages[3] = {"sort_up", "sort_down", "sort_blank"};

// The resource ids of the program icons, as the dialog templates' pictures name them.
inline constexpr int kTessaroIconId = 139;
inline constexpr int kFormivaIconId = 128;

// The XPM text of an image by name; nothing for an unknown name.
std::optional<std::string_view> ImageXpm(std::string_view name);

// The name of the image a picture's resource id stands for; empty for an id without one.
std::string_view ImageNameOfId(int resource_id);

}  // namespace resources
