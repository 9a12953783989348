#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/ambrel.h"
#include "platform/collation.h"
#include "platform/ini_profile.h"
#include "platform/product_config.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_file_system.h"

namespace test_support {

// Where the product's folders lie in a temporary folder, relative to it.
struct ProductFolders {
  std::string base = "product";
  // A settings folder that ends with a separator is named with it.
  std::string settings = "settings";
  // The product key's "Path" value; none: the configuration has no product key.
  std::optional<std::string> product_path;
};

// The product configuration of the folders, which are made.
platform::ProductConfig ProductConfigIn(const TempFolder& temp, const ProductFolders& folders = {});

// The first rung of the tests' fixture ladder: a temporary folder with the product's folders
// in it, the profile and the file system on real files, and a collator for English. The
// engine, window and run rigs build on it.
class ProductFixture : public ::testing::Test {
 protected:
  explicit ProductFixture(const ProductFolders& folders = {})
      : config_(ProductConfigIn(temp_, folders)), ambrel_(config_) {}

  // The whole file, "" when it cannot be read.
  static std::string ReadFile(const std::string& path);
  // The whole file without its carriage returns, to compare a written settings file by lines.
  static std::string ReadFileWithoutCarriageReturns(const std::string& path);
  // An expected file of the tests' data with every "@FOLDER@" in it written as folder.
  static std::string ReadFileWithFolder(const std::string& path, const std::string& folder);

  TempFolder temp_;
  platform::ProductConfig config_;
  platform::IniProfile profile_;
  TestFileSystem file_system_;
  platform::Ambrel ambrel_;
  platform::Collator collator_{1033};
};

}  // namespace test_support
