#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "framework/message_loop.h"
#include "framework/resource_context.h"
#include "platform/ambrel.h"
#include "platform/collation.h"
#include "platform/ini_profile.h"
#include "platform/posix/posix_file_system.h"
#include "resources/program_modules.h"
#include "tests/support/temp_folder.h"
#include "tests/support/virtual_clock.h"
#include "unfold/window/cmarlevo_dlg.h"

// Main windows on real files in a temporary folder with a product base folder "product" and a
// product settings folder "settings", texts from Tessaro's own English tables.
class WindowFixture : public ::testing::Test {
 protected:
  static platform::ProductConfig ConfigIn(const test_support::TempFolder& temp) {
    platform::ProductConfig config;
    config.base_folder = temp.MakeFolder("product");
    config.settings_folder = temp.MakeFolder("settings");
    return config;
  }

  // A created main window with its defaults.
  std::unique_ptr<CMarlevoDlg> NewWindow() {
    auto window = std::make_unique<CMarlevoDlg>(loop_, resources_, Ports());
    EXPECT_TRUE(window->CreateMainWindow());
    return window;
  }

  MarlevoOpePorts Ports() { return {profile_, file_system_, ambrel_, collator_}; }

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
  test_support::VirtualClock clock_;
  framework::MessageLoop loop_{clock_};
  framework::ResourceContext resources_{resources::TessaroModule(resources::kEnglish)};
};
