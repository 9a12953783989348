#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/html_help.h"
#include "framework/message_loop.h"
#include "framework/modal_dialog.h"
#include "framework/resource_context.h"
#include "platform/ambrel.h"
#include "platform/collation.h"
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
#include "unfold/engine/marlevo_control_ids.h"
#include "unfold/engine/marlevo_program_port.h"
#include "unfold/window/cmarlevo_dlg.h"
#include "unfold/window/target_list_access.h"

namespace window_test {

namespace ids = marlevo_ids;

// The program around the window: its error boxes are the window's, the CAD restart ends and
// starts the in-process CAD, and every step is recorded in order.
class TestProgram final : public CMarlevoProgramPort {
 public:
  explicit TestProgram(cad::inprocess::InProcessCad& cad) : cad_(cad) {}

  void ShowMessage(int string_id) override {
    if (window != nullptr) {
      window->ShowMessage(string_id);
    }
  }
  void EndProgram() override { ++end_program_calls; }
  bool ShutDownCad() override {
    steps.push_back("ShutDownCad after " + std::to_string(cad_.CallCount(kFileEntry)));
    cad_.Vanish();
    return shut_down_result;
  }
  bool RelaunchCad(bool hidden) override {
    steps.push_back(hidden ? "RelaunchCad hidden" : "RelaunchCad shown");
    if (!relaunch_result) {
      return false;
    }
    cad_.LaunchCad(4243);
    if (after_relaunch) {
      after_relaunch();
    }
    return true;
  }

  static constexpr const char* kFileEntry = "UnfoldBatchService.SetFileEntry";

  CMarlevoDlg* window = nullptr;
  int end_program_calls = 0;
  // What the new CAD does as it comes up, e.g. open a main window of its own.
  std::function<void()> after_relaunch;
  std::vector<std::string> steps;
  bool shut_down_result = true;
  bool relaunch_result = true;

 private:
  cad::inprocess::InProcessCad& cad_;
};

// The target list as the run control sees it, scripted by the test.
class FakeTargetList final : public CTargetListAccess {
 public:
  std::vector<CTargetEntry> CheckedTargetEntries() const override { return entries; }
  bool RefreshTargetList(bool background) override {
    calls.push_back(background ? "RefreshTargetList background" : "RefreshTargetList");
    return true;
  }
  bool RefreshFromWindow() override {
    calls.push_back("RefreshFromWindow");
    return true;
  }
  void SortTargetListByDate() override { calls.push_back("SortTargetListByDate"); }
  std::vector<CFolderDisp> SubfolderMaterialTables() const override { return {}; }
  void HandleRefreshTimer(int timer_id) override {
    calls.push_back("HandleRefreshTimer " + std::to_string(timer_id));
  }
  void SetRunNowActive(bool active) override {
    calls.push_back(active ? "RunNowActive on" : "RunNowActive off");
  }

  int Count(std::string_view call) const {
    int count = 0;
    for (const std::string& made : calls) {
      count += made == call ? 1 : 0;
    }
    return count;
  }

  std::vector<CTargetEntry> entries;
  std::vector<std::string> calls;
};

}  // namespace window_test

// Tessaro's main window that runs batches, on real files in a temporary folder (product base folder
// "product", settings folder "settings", program folder "program" with a material table), an
// in-process CAD, recorded boxes, scripted pickers and a scripted target list, on virtual time.
class RunControlFixture : public ::testing::Test {
 protected:
  static platform::ProductConfig ConfigIn(const test_support::TempFolder& temp) {
    platform::ProductConfig config;
    config.base_folder = temp.MakeFolder("product");
    config.settings_folder = temp.MakeFolder("settings");
    return config;
  }

  RunControlFixture() {
    temp_.WriteFile("program/Material.txt", "FILENAME\tMATERIAL\n");
    cad_.AddIn().log_folder = temp_.MakeFolder("logs");
    windows_.AddWindow(cad_.Cad().main_window, {4242, true, false, false, false});
  }

  MarlevoDlgPorts WindowPorts() {
    return {{cad_, program_, windows_, clock_, loop_, processes_, resources_,
             TextEditorCommand{"editor", {}}, temp_.PathOf("program")},
            {boxes_, folder_picker_, color_picker_, modal_},
            help_};
  }

  // Creates the window; before it opens, the start-up may hand it arguments.
  void Open(const std::vector<std::string>& arguments = {}) {
    dlg_ = std::make_unique<CMarlevoDlg>(
        loop_, resources_, MarlevoOpePorts{profile_, file_system_, ambrel_, collator_},
        WindowPorts());
    program_.window = dlg_.get();
    dlg_->SetTargetList(&list_);
    dlg_->EnterRequestMode(!arguments.empty(), arguments);
    ASSERT_TRUE(dlg_->OpenMainWindow());
    dlg_->ShowWindow(framework::ShowState::kNormal);
    // The window opens with the folder box focused; leaving it commits the folder, as the
    // operator's first click anywhere would. What opening did is kept apart.
    dlg_->KillFocus(dlg_->FocusedId());
    open_calls_ = list_.calls;
    list_.calls.clear();
    boxes_.Clear();
  }

  // A target folder with these files, made the current one; its path.
  std::string TargetWith(const std::vector<std::string>& files, const std::string& name = "t") {
    const std::string folder = temp_.MakeFolder(name);
    for (const std::string& file : files) {
      temp_.WriteFile(name + "/" + file, "data");
    }
    dlg_->AddToFolderHistory(folder);
    return folder;
  }

  // Every file of the target folder as a checked row.
  void CheckRows(const std::string& folder, const std::vector<std::string>& files) {
    list_.entries.clear();
    for (const std::string& file : files) {
      list_.entries.push_back({folder + "/" + file, ""});
    }
  }

  // The files handed to the add-in, with the temporary folder written as "<tmp>"; a "|" marks
  // the start of each batch.
  std::vector<std::string> HandedFiles() const {
    std::vector<std::string> handed;
    for (std::string line : cad_.Lines("UnfoldBatchService")) {
      if (line.rfind("UnfoldBatchService.BeginBatch", 0) == 0) {
        handed.push_back("|");
      }
      if (line.rfind("UnfoldBatchService.SetFileEntry", 0) != 0) {
        continue;
      }
      for (std::size_t at = line.find(temp_.Path()); at != std::string::npos;
           at = line.find(temp_.Path())) {
        line.replace(at, temp_.Path().size(), "<tmp>");
      }
      handed.push_back(line.substr(std::string("UnfoldBatchService.SetFileEntry").size()));
    }
    return handed;
  }

  int BatchCount() const { return cad_.CallCount("UnfoldBatchService.BeginBatch"); }

  test_support::TempFolder temp_;
  platform::IniProfile profile_;
  platform::PosixFileSystem file_system_;
  platform::Ambrel ambrel_{ConfigIn(temp_)};
  platform::Collator collator_{1033};
  test_support::VirtualClock clock_;
  framework::MessageLoop loop_{clock_};
  framework::ResourceContext resources_{resources::TessaroModule(resources::kEnglish)};
  cad::inprocess::InProcessCad cad_;
  window_test::TestProgram program_{cad_};
  test_support::FakeOtherWindows windows_;
  test_support::FakeProcesses processes_;
  test_support::RecordingMessageBoxes boxes_;
  test_support::FakeFolderPicker folder_picker_;
  test_support::FakeColorPicker color_picker_;
  framework::ActingModalDialogs modal_;
  test_support::RecordingHelp help_;
  window_test::FakeTargetList list_;
  std::unique_ptr<CMarlevoDlg> dlg_;
  // The target list calls made while the window opened.
  std::vector<std::string> open_calls_;
};
