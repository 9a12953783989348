#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "framework/resource_context.h"
#include "parametric/engine/cformiva_ope.h"
#include "platform/ambrel.h"
#include "platform/collation.h"
#include "platform/file_registry.h"
#include "platform/ini_profile.h"
#include "platform/posix/posix_file_system.h"
#include "resources/program_modules.h"
#include "shared/cad/inprocess/in_process_cad.h"
#include "tests/parametric/engine/fake_formiva_window.h"
#include "tests/support/fake_other_windows.h"
#include "tests/support/recording_message_boxes.h"
#include "tests/support/temp_folder.h"

// An engine on real files in a temporary folder: the product folder "product" (named by the
// registry stand-in's "Path" value), the settings folder "settings/", a fake main window and
// an in-process CAD.
class EngineFixture : public ::testing::Test {
 protected:
  static constexpr const char* kProductKey = "SOFTWARE\\Korvane\\KorvaneSheetMetal";

  static platform::ProductConfig ConfigIn(const test_support::TempFolder& temp) {
    platform::ProductConfig config;
    config.base_folder = temp.MakeFolder("base");
    config.settings_folder = temp.MakeFolder("settings") + "/";
    config.product_key = kProductKey;
    config.product_key_values = {{"Path", temp.MakeFolder("product")}};
    return config;
  }

  FormivaOpePorts Ports() {
    return {profile_, file_system_,   ambrel_,        registry_,  collator_,
            cad_,     other_windows_, message_boxes_, resources_, [this] { ++end_program_calls_; }};
  }

  // Writes "ParametricParameter.ini" into the folder (relative to the temporary folder) and
  // returns the folder's full path.
  std::string WriteSettings(std::string_view folder, std::string_view text) const {
    temp_.WriteFile(std::string(folder) + "/ParametricParameter.ini", text);
    return temp_.PathOf(folder);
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
  platform::FileRegistry registry_{ConfigIn(temp_), temp_.PathOf("user-registry.ini")};
  platform::Collator collator_{1033};
  cad::inprocess::InProcessCad cad_;
  test_support::FakeOtherWindows other_windows_;
  test_support::RecordingMessageBoxes message_boxes_;
  framework::ResourceContext resources_{resources::FormivaModule(resources::kEnglish)};
  int end_program_calls_ = 0;
  FakeFormivaWindow window_;
  CFormivaOpe engine_{Ports(), &window_};
};
