#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "resources/program_modules.h"
#include "shared/report/run_outcome.h"
#include "tests/support/test_cad.h"
#include "tests/support/virtual_clock.h"
#include "tests/support/window_rig.h"
#include "tests/unfold/engine/fake_marlevo_program.h"
#include "unfold/engine/marlevo_control_ids.h"
#include "unfold/window/cmarlevo_dlg.h"
#include "unfold/window/target_list_access.h"

namespace window_test {

namespace ids = marlevo_ids;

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

// Tessaro's main window that runs batches, on the window rig (its program folder "program" has
// a material table), with a scripted target list. The program shows its messages in the window,
// and its CAD restart ends and starts cadsim's CAD in the test's process; the add-in logs into
// "logs".
class RunControlFixture : public test_support::WindowRig {
 protected:
  using Rig = test_support::WindowRig;
  static constexpr const char* kFileEntry = "UnfoldBatchService.SetFileEntry";

  RunControlFixture() : Rig(resources::TessaroModule(resources::kEnglish)) {
    temp_.WriteFile("program/Material.txt", "FILENAME\tMATERIAL\n");
    cad_.Scenario().log_folder = temp_.MakeFolder("logs");
    other_windows_.AddWindow(CadWindow(), {4242, true, false, false, false});
    program_.on_message = [this](int string_id) {
      if (dlg_ != nullptr) {
        dlg_->ShowMessage(string_id);
      }
    };
    program_.shut_down_note = [this] {
      return "after " + std::to_string(cad_.CallCount(kFileEntry));
    };
    program_.on_shut_down = [this] { cad_.Vanish(); };
    program_.on_relaunch = [this] {
      cad_.LaunchCad(4243);
      if (after_relaunch_) {
        after_relaunch_();
      }
    };
  }

  // The main window the CAD reports.
  platform::WindowHandle CadWindow() {
    return platform::WindowHandle{cad_.Scenario().window_handle};
  }

  MarlevoDlgPorts WindowPorts() {
    return {{cad_, program_, other_windows_, clock_, loop_, processes_, resources_, editor_,
             temp_.PathOf("program")},
            FrontEnd(),
            help_,
            &outcome_};
  }

  // Creates the window; before it opens, the start-up may hand it arguments.
  void Open(const std::vector<std::string>& arguments = {}) {
    dlg_ = std::make_unique<CMarlevoDlg>(
        loop_, resources_, MarlevoOpePorts{profile_, file_system_, ambrel_, collator_},
        WindowPorts());
    dlg_->SetTargetList(&list_);
    dlg_->EnterRequestMode(!arguments.empty(), arguments);
    ASSERT_TRUE(dlg_->OpenMainWindow());
    dlg_->ShowWindow(framework::ShowState::kNormal);
    // The window opens with the folder box focused; leaving it commits the folder, as the
    // operator's first click anywhere would. What opening did is kept apart.
    dlg_->KillFocus(dlg_->FocusedId());
    open_calls_ = list_.calls;
    list_.calls.clear();
    message_boxes_.Clear();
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

  FakeMarlevoProgram program_;
  // What the runs reported.
  report::RunOutcome outcome_;
  // What the new CAD does as it comes up, e.g. open a main window of its own.
  std::function<void()> after_relaunch_;
  window_test::FakeTargetList list_;
  std::unique_ptr<CMarlevoDlg> dlg_;
  // The target list calls made while the window opened.
  std::vector<std::string> open_calls_;
};
