/*
 * Makes the product's folders inside a test's temporary folder, fills in the configuration that
 * names them, and reads files back in forms that suit comparison. The two adapted readers build on
 * ReadFile, so for an unreadable file they too return an empty text.
 */
#include "tests/support/product_fixture.h"

#include <string_view>

#include "platform/paths.h"

namespace test_support {

platform::ProductConfig ProductConfigIn(const TempFolder& temp, const ProductFolders& folders) {
  platform::ProductConfig config;
  config.base_folder = temp.MakeFolder(folders.base);
  std::string settings = folders.settings;
  // The separator is taken off to make the folder and put back in the platform's form: "settings/"
  // gives a path ending in "settings" plus kPathSeparator.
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
  return ReadBytes(path);
}

std::string ProductFixture::ReadFileWithoutCarriageReturns(const std::string& path) {
  std::string text = ReadFile(path);
  std::erase(text, '\r');
  return text;
}

std::string ProductFixture::ReadFileWithFolder(const std::string& path, const std::string& folder) {
  static constexpr std::string_view kMark = "@FOLDER@";
  std::string text = ReadFile(path);
  // Continuing behind the inserted folder keeps its own text from being searched for the mark.
  for (std::size_t at = text.find(kMark); at != std::string::npos;
       at = text.find(kMark, at + folder.size())) {
    text.replace(at, kMark.size(), folder);
  }
  return text;
}

}  // namespace test_support
