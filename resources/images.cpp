#include "resources/images.h"

#include <string>

#include "resources/embedded_files.h"

namespace resources {

std::optional<std::string_view> ImageXpm(std::string_view name) {
  if (name.empty() || name.find('/') != std::string_view::npos) {
    return std::nullopt;
  }
  return EmbeddedFile("images/" + std::string(name) + ".xpm");
}

std::string_view ImageNameOfId(int resource_id) {
  switch (resource_id) {
    case kTessaroIconId:
      return kTessaroIcon;
    case kFormivaIconId:
      return kFormivaIcon;
    default:
      return {};
  }
}

}  // namespace resources
