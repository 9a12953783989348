#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/message_loop.h"
#include "resources/program_modules.h"
#include "tests/support/test_cad.h"
#include "tests/support/window_rig.h"
#include "tests/unfold/engine/fake_marlevo_program.h"
#include "unfold/engine/marlevo_control_ids.h"
#include "unfold/window/cmarlevo_dlg.h"
#include "unfold/window/marlevo_dlg_ports.h"
#include "unfold/window/marlevo_target_list.h"
#include "unfold/window/refresh_worker_runner.h"

namespace refresh_test {

// Runs each background refresh as a task of the window's own loop, so that tests on virtual
// time see the same steps without a second thread.
class PostedRefreshRunner final : public CRefreshWorkerRunner {
 public:
  explicit PostedRefreshRunner(framework::MessageLoop& loop) : loop_(loop) {}

  void Start(std::function<void()> work) override {
    running_ = true;
    ++starts_;
    loop_.PostTask([this, work = std::move(work)] {
      work();
      running_ = false;
    });
  }
  bool IsRunning() const override { return running_; }
  void Join(const std::function<void()>& pump) override {
    for (int round = 0; running_ && round < 1000; ++round) {
      pump();
    }
  }

  int Starts() const { return starts_; }

 private:
  framework::MessageLoop& loop_;
  bool running_ = false;
  int starts_ = 0;
};

// A main window with every port on the window rig, with its own target list and a program that
// records what is asked of it; time from a clock of type ClockT.
template <typename ClockT>
class TargetRefreshFixture : public test_support::WindowRigOn<ClockT> {
 protected:
  using Rig = test_support::WindowRigOn<ClockT>;
  using Rig::ambrel_;
  using Rig::cad_;
  using Rig::clock_;
  using Rig::collator_;
  using Rig::editor_;
  using Rig::file_system_;
  using Rig::help_;
  using Rig::loop_;
  using Rig::message_boxes_;
  using Rig::other_windows_;
  using Rig::processes_;
  using Rig::profile_;
  using Rig::resources_;
  using Rig::temp_;

  TargetRefreshFixture() : Rig(resources::TessaroModule(resources::kEnglish)) {}

  void OpenWindow() {
    MarlevoOpeCadPorts cad_ports{cad_,       program_, other_windows_,
                                 clock_,     loop_,    processes_,
                                 resources_, editor_,  temp_.MakeFolder("program")};
    window_ = std::make_unique<CMarlevoDlg>(
        loop_, resources_, MarlevoOpePorts{profile_, file_system_, ambrel_, collator_},
        MarlevoDlgPorts{cad_ports, this->FrontEnd(), help_});
    ASSERT_TRUE(window_->OpenMainWindow());
    ASSERT_NE(window_->OwnTargetList(), nullptr);
  }

  CMarlevoTargetList& Targets() { return *window_->OwnTargetList(); }
  CTargetList& List() { return Targets().List(); }

  // A target folder with these files, made the current one with IGES files selected.
  std::string UseTarget(std::string_view name, const std::vector<std::string>& files) {
    const std::string folder = temp_.MakeFolder(name);
    for (const std::string& file : files) {
      temp_.WriteFile(std::string(name) + "/" + file, "x");
    }
    window_->AddToFolderHistory(folder);
    window_->SetChecked(marlevo_ids::kIges, true);
    return folder;
  }

  // The configurations the add-in finds in a part (relative to the temporary folder): its side
  // file, one name a line.
  void GiveConfigurations(std::string_view part, const std::vector<std::string>& names) {
    std::string lines;
    for (const std::string& name : names) {
      lines += name + "\n";
    }
    temp_.WriteFile(std::string(part) + ".configs", lines);
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const CTargetRow& row : window_->OwnTargetList()->List().Rows()) {
      names.push_back(row.configuration.empty() ? row.file_name
                                                : row.file_name + "|" + row.configuration);
    }
    return names;
  }

  std::vector<bool> Checks() const {
    std::vector<bool> checks;
    for (const CTargetRow& row : window_->OwnTargetList()->List().Rows()) {
      checks.push_back(row.checked);
    }
    return checks;
  }

  FakeMarlevoProgram program_;
  std::unique_ptr<CMarlevoDlg> window_;
};

}  // namespace refresh_test
