#include "tests/support/product_fixture.h"

#include <fstream>
#include <sstream>

#include "platform/paths.h"

namespace test_support {

platform::ProductConfig ProductConfigIn(const TempFolder& temp, const ProductFolders& folders) {
  platform::ProductConfig config;
  config.base_folder = temp.MakeFolder(folders.base);
  std::string settings = folders.settings;
  const bool with_separator = !settings.empty() && settings.back() == '/';
  if (with_separator) {
    settings.pop_back();
  }
  config.settings_folder =
      temp.MakeFolder(settings) + (with_separator ? std::string(1, platform::kPathSeparator) : "");
  if (folders.product_path) {
    config.product_key = "SOFTWARE\\Korvane\\KorvaneSheetMetal";
    config.product_key_values = {{"Path", temp.MakeFolder(*folders.product_path)}};
  }
  return config;
}

std::string ProductFixture::ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace test_support
