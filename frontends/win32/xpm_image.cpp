#include "frontends/win32/xpm_image.h"

#include <charconv>
#include <map>
#include <string>

namespace win32gui {
namespace {

// The quoted strings of the text, in order (C comments and the array syntax around them are
// skipped with everything else outside quotes).
std::vector<std::string_view> QuotedStrings(std::string_view text) {
  std::vector<std::string_view> strings;
  std::size_t at = 0;
  while (at < text.size()) {
    if (text.compare(at, 2, "/*") == 0) {
      const std::size_t end = text.find("*/", at + 2);
      at = end == std::string_view::npos ? text.size() : end + 2;
      continue;
    }
    if (text[at] == '"') {
      const std::size_t end = text.find('"', at + 1);
      if (end == std::string_view::npos) {
        break;
      }
      strings.push_back(text.substr(at + 1, end - at - 1));
      at = end + 1;
      continue;
    }
    ++at;
  }
  return strings;
}

std::optional<int> ReadNumber(std::string_view& text) {
  while (!text.empty() && text.front() == ' ') {
    text.remove_prefix(1);
  }
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || value < 0) {
    return std::nullopt;
  }
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return value;
}

std::optional<std::uint32_t> ReadColour(std::string_view spec) {
  const std::size_t key = spec.find(" c ");
  if (key == std::string_view::npos) {
    return std::nullopt;
  }
  std::string_view value = spec.substr(key + 3);
  while (!value.empty() && value.front() == ' ') {
    value.remove_prefix(1);
  }
  while (!value.empty() && value.back() == ' ') {
    value.remove_suffix(1);
  }
  if (value == "None" || value == "none") {
    return 0u;
  }
  if (value.size() != 7 || value.front() != '#') {
    return std::nullopt;
  }
  std::uint32_t rgb = 0;
  const auto [end, error] = std::from_chars(value.data() + 1, value.data() + 7, rgb, 16);
  if (error != std::errc() || end != value.data() + 7) {
    return std::nullopt;
  }
  return 0xff000000u | rgb;
}

}  // namespace

std::optional<XpmImage> DecodeXpm(std::string_view text) {
  const std::vector<std::string_view> strings = QuotedStrings(text);
  if (strings.empty()) {
    return std::nullopt;
  }
  std::string_view header = strings.front();
  const std::optional<int> width = ReadNumber(header);
  const std::optional<int> height = ReadNumber(header);
  const std::optional<int> colours = ReadNumber(header);
  const std::optional<int> chars = ReadNumber(header);
  if (!width || !height || !colours || !chars || *width == 0 || *height == 0 ||
      *width > kMaxXpmSide || *height > kMaxXpmSide || *chars < 1 || *chars > 2 || *colours < 1 ||
      strings.size() != 1 + static_cast<std::size_t>(*colours + *height)) {
    return std::nullopt;
  }
  const auto per_pixel = static_cast<std::size_t>(*chars);
  std::map<std::string_view, std::uint32_t> palette;
  for (int i = 0; i < *colours; ++i) {
    const std::string_view spec = strings[1 + static_cast<std::size_t>(i)];
    const std::optional<std::uint32_t> colour =
        spec.size() > per_pixel ? ReadColour(spec.substr(per_pixel - 1)) : std::nullopt;
    if (!colour) {
      return std::nullopt;
    }
    palette[spec.substr(0, per_pixel)] = *colour;
  }
  XpmImage image;
  image.width = *width;
  image.height = *height;
  image.pixels.reserve(static_cast<std::size_t>(*width) * static_cast<std::size_t>(*height));
  for (int y = 0; y < *height; ++y) {
    const std::string_view row = strings[1 + static_cast<std::size_t>(*colours + y)];
    if (row.size() != per_pixel * static_cast<std::size_t>(*width)) {
      return std::nullopt;
    }
    for (int x = 0; x < *width; ++x) {
      const auto found =
          palette.find(row.substr(per_pixel * static_cast<std::size_t>(x), per_pixel));
      if (found == palette.end()) {
        return std::nullopt;
      }
      image.pixels.push_back(found->second);
    }
  }
  return image;
}

}  // namespace win32gui
