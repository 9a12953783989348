#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "parametric/engine/formiva_control_ids.h"
#include "parametric/window/cformiva_dlg.h"
#include "platform/file_registry.h"
#include "resources/program_modules.h"
#include "tests/parametric/engine/formiva_folders.h"
#include "tests/support/test_cad.h"
#include "tests/support/virtual_clock.h"
#include "tests/support/window_rig.h"

// Formiva's main window on the window rig with Formiva's folders and
// English tables, the registry stand-in, and the stand-in CAD in this process whose main window
// the fake window system knows.
class WindowFixture : public test_support::WindowRig {
 protected:
  static constexpr platform::WindowHandle kCadWindow{0x1001};

  WindowFixture() : WindowRigOn(resources::FormivaModule(resources::kEnglish), FormivaFolders()) {
    cad_.Scenario().window_handle = static_cast<std::uint64_t>(kCadWindow);
    other_windows_.AddWindow(kCadWindow, {});
  }

  FormivaDlgPorts Ports() { return PortsWith(ambrel_); }
  FormivaDlgPorts PortsWith(const platform::Ambrel& ambrel) {
    return {{profile_, file_system_, ambrel, registry_, collator_, cad_, other_windows_,
             message_boxes_, resources_, [this] { ++end_program_calls_; }},
            FrontEnd(),
            help_,
            processes_,
            editor_,
            clock_};
  }

  // A created main window, set up from the CAD.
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

  platform::FileRegistry registry_{config_, temp_.PathOf("user-registry.ini")};
  int end_program_calls_ = 0;
};
