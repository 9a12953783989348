#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/ambrel.h"
#include "platform/collation.h"
#include "platform/ini_profile.h"
#include "platform/posix/posix_file_system.h"
#include "tests/support/temp_folder.h"
#include "tests/unfold/engine/fake_marlevo_window.h"
#include "unfold/engine/cmarlevo_ope.h"

// An engine on real files in a temporary folder, with a product base folder "product" and a
// product settings folder "settings" inside it, and a fake main window.
class EngineFixture : public ::testing::Test {
 protected:
  static platform::ProductConfig ConfigIn(const test_support::TempFolder& temp) {
    platform::ProductConfig config;
    config.base_folder = temp.MakeFolder("product");
    config.settings_folder = temp.MakeFolder("settings");
    return config;
  }

  // Writes "Parameter.ini" into the folder (relative to the temporary folder); its path.
  std::string WriteParameters(std::string_view folder, std::string_view text) const {
    return temp_.WriteFile(std::string(folder) + "/Parameter.ini", text);
  }

  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  test_support::TempFolder temp_;
  platform::IniProfile profile_;
  platform::PosixFileSystem file_system_;
  platform::Ambrel ambrel_{ConfigIn(temp_)};
  platform::Collator collator_{1033};
  FakeMarlevoWindow window_;
  CMarlevoOpe engine_{{profile_, file_system_, ambrel_, collator_}, &window_};
};
