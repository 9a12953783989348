/*
 * Looks up embedded images by bare name, refusing empty names and slashes: "sort_up" becomes
 * "images/sort_up.xpm".
 */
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

}  // namespace resources
