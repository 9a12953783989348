#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/message_loop.h"
#include "framework/modal_dialog.h"
#include "framework/resource_context.h"
#include "parametric/engine/formiva_control_ids.h"
#include "parametric/window/cformiva_dlg.h"
#include "platform/ambrel.h"
#include "platform/collation.h"
#include "platform/file_registry.h"
#include "platform/ini_profile.h"
#include "platform/posix/posix_file_system.h"
#include "resources/program_modules.h"
#include "shared/cad/inprocess/in_process_cad.h"
#include "tests/support/fake_other_windows.h"
#include "tests/support/fake_pickers.h"
#include "tests/support/fake_processes.h"
#include "tests/support/recording_help.h"
#include "tests/support/recording_message_boxes.h"
#include "tests/support/temp_folder.h"
#include "tests/support/virtual_clock.h"

// Formiva's main window on real files in a temporary folder: the product folder "product"
// (named by the registry stand-in), the settings folder "settings/", an in-process CAD whose
// main window the fake window system knows, virtual time and Formiva's English tables.
class WindowFixture : public ::testing::Test {
 protected:
  static constexpr platform::WindowHandle kCadWindow{0x1001};

  WindowFixture() { other_windows_.AddWindow(kCadWindow, {}); }

  static platform::ProductConfig ConfigIn(const test_support::TempFolder& temp,
                                          bool with_product_key = true) {
    platform::ProductConfig config;
    config.base_folder = temp.MakeFolder("base");
    config.settings_folder = temp.MakeFolder("settings") + "/";
    if (with_product_key) {
      config.product_key = "SOFTWARE\\Korvane\\KorvaneSheetMetal";
      config.product_key_values = {{"Path", temp.MakeFolder("product")}};
    }
    return config;
  }

  FormivaDlgPorts Ports() { return PortsWith(ambrel_); }
  FormivaDlgPorts PortsWith(const platform::Ambrel& ambrel) {
    return {{profile_, file_system_, ambrel, registry_, collator_, cad_, other_windows_,
             message_boxes_, resources_, [this] { ++end_program_calls_; }},
            {message_boxes_, folder_picker_, color_picker_, modal_},
            help_,
            processes_,
            {"editor", {}},
            clock_};
  }

  // A created main window, set up from the in-process CAD.
  std::unique_ptr<CFormivaDlg> NewWindow() {
    auto window = std::make_unique<CFormivaDlg>(loop_, Ports());
    EXPECT_TRUE(window->CreateMainWindow());
    return window;
  }

  // Writes "ParametricParameter.ini" into the folder (relative to the temporary folder) and
  // returns the folder's full path.
  std::string WriteSettings(std::string_view folder, std::string_view text) const {
    temp_.WriteFile(std::string(folder) + "/ParametricParameter.ini", text);
    return temp_.PathOf(folder);
  }

  // Empty workbook files in a folder (relative to the temporary folder); the folder's path.
  std::string WriteWorkbooks(std::string_view folder, const std::vector<std::string>& names) const {
    for (const std::string& name : names) {
      temp_.WriteFile(std::string(folder) + "/" + name, "x");
    }
    return temp_.MakeFolder(folder);
  }

  static framework::ListView& List(CFormivaDlg& window) {
    return window.ListAt(formiva_ids::kWorkbookList);
  }

  // Column texts of the rows, top to bottom.
  static std::vector<std::string> Column(CFormivaDlg& window, int column) {
    std::vector<std::string> texts;
    const framework::ListView& list = List(window);
    for (int row = 0; row < list.ItemCount(); ++row) {
      texts.push_back(list.ItemText(row, column));
    }
    return texts;
  }

  // File names of the rows with their check marks, "+" checked, "-" not.
  static std::vector<std::string> Checks(CFormivaDlg& window) {
    std::vector<std::string> texts;
    const framework::ListView& list = List(window);
    for (int row = 0; row < list.ItemCount(); ++row) {
      texts.push_back(list.ItemText(row, 0) + (list.IsChecked(row) ? "+" : "-"));
    }
    return texts;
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
  test_support::FakeFolderPicker folder_picker_;
  test_support::FakeColorPicker color_picker_;
  framework::ActingModalDialogs modal_;
  test_support::RecordingHelp help_;
  test_support::FakeProcesses processes_;
  test_support::VirtualClock clock_;
  framework::MessageLoop loop_{clock_};
  framework::ResourceContext resources_{resources::FormivaModule(resources::kEnglish)};
  int end_program_calls_ = 0;
};
