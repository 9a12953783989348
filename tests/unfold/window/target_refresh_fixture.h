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

#include "framework/html_help.h"
#include "framework/message_loop.h"
#include "framework/modal_dialog.h"
#include "framework/resource_context.h"
#include "platform/ambrel.h"
#include "platform/clock.h"
#include "platform/collation.h"
#include "platform/ini_profile.h"
#include "platform/posix/posix_file_system.h"
#include "resources/program_modules.h"
#include "shared/cad/inprocess/in_process_cad.h"
#include "tests/support/fake_other_windows.h"
#include "tests/support/fake_pickers.h"
#include "tests/support/fake_processes.h"
#include "tests/support/recording_message_boxes.h"
#include "tests/support/temp_folder.h"
#include "unfold/engine/marlevo_control_ids.h"
#include "unfold/engine/marlevo_program_port.h"
#include "unfold/window/cmarlevo_dlg.h"
#include "unfold/window/marlevo_dlg_ports.h"
#include "unfold/window/marlevo_target_list.h"
#include "unfold/window/refresh_worker_runner.h"

namespace refresh_test {

// The real file system, except that writing files of one name can be made to fail, as in a
// folder only for reading.
class ProbeFailingFileSystem final : public platform::FileSystem {
 public:
  // Writes of files with this name fail; empty: none fail.
  void FailWritesOf(std::string name) { failing_name_ = std::move(name); }

  bool Exists(const std::string& path) override { return real_.Exists(path); }
  bool IsDirectory(const std::string& path) override { return real_.IsDirectory(path); }
  std::optional<std::uint64_t> Size(const std::string& path) override { return real_.Size(path); }
  std::optional<platform::FileTime> LastWriteTime(const std::string& path) override {
    return real_.LastWriteTime(path);
  }
  bool DeleteFile(const std::string& path) override { return real_.DeleteFile(path); }
  bool CreateEmptyFile(const std::string& path) override {
    return !Fails(path) && real_.CreateEmptyFile(path);
  }
  std::optional<std::string> ReadWholeFile(const std::string& path) override {
    return real_.ReadWholeFile(path);
  }
  bool AppendBytes(const std::string& path, std::string_view bytes) override {
    return !Fails(path) && real_.AppendBytes(path, bytes);
  }
  std::vector<platform::FileEntry> FindFiles(const std::string& folder,
                                             std::string_view pattern) override {
    return real_.FindFiles(folder, pattern);
  }
  std::optional<platform::LocalTime> FileTimeToLocalTime(platform::FileTime time) override {
    return real_.FileTimeToLocalTime(time);
  }
  std::optional<platform::FileTime> LocalTimeToFileTime(const platform::LocalTime& time) override {
    return real_.LocalTimeToFileTime(time);
  }

 private:
  bool Fails(const std::string& path) const {
    return !failing_name_.empty() && path.size() >= failing_name_.size() &&
           path.compare(path.size() - failing_name_.size(), failing_name_.size(), failing_name_) ==
               0;
  }

  platform::PosixFileSystem real_;
  std::string failing_name_;
};

// The program around the window, recording what is asked of it.
class RecordingProgram final : public CMarlevoProgramPort {
 public:
  void ShowMessage(int string_id) override { messages.push_back(string_id); }
  void EndProgram() override { ++end_program_calls; }
  bool ShutDownCad() override { return true; }
  bool RelaunchCad(bool) override { return true; }

  std::vector<int> messages;
  int end_program_calls = 0;
};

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

// A main window with every port, on real files in a temporary folder (product base folder
// "product", settings folder "settings", target folders made by the tests), an in-process CAD
// and recording boxes, texts from Tessaro's English tables; time from a clock of type ClockT.
template <typename ClockT>
class TargetRefreshFixture : public ::testing::Test {
 protected:
  static platform::ProductConfig ConfigIn(const test_support::TempFolder& temp) {
    platform::ProductConfig config;
    config.base_folder = temp.MakeFolder("product");
    config.settings_folder = temp.MakeFolder("settings");
    return config;
  }

  void OpenWindow() {
    MarlevoOpeCadPorts cad_ports{cad_,       program_, windows_,
                                 clock_,     loop_,    processes_,
                                 resources_, editor_,  temp_.MakeFolder("program")};
    MarlevoDlgPorts ports{cad_ports, {boxes_, folder_picker_, color_picker_, modal_}, help_};
    window_ = std::make_unique<CMarlevoDlg>(
        loop_, resources_, MarlevoOpePorts{profile_, file_system_, ambrel_, collator_}, ports);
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

  test_support::TempFolder temp_;
  platform::IniProfile profile_;
  ProbeFailingFileSystem file_system_;
  platform::Ambrel ambrel_{ConfigIn(temp_)};
  platform::Collator collator_{1033};
  ClockT clock_;
  framework::MessageLoop loop_{clock_};
  framework::ResourceContext resources_{resources::TessaroModule(resources::kEnglish)};
  cad::inprocess::InProcessCad cad_;
  RecordingProgram program_;
  test_support::FakeOtherWindows windows_;
  test_support::FakeProcesses processes_;
  TextEditorCommand editor_{"editor", {}};
  test_support::RecordingMessageBoxes boxes_;
  test_support::FakeFolderPicker folder_picker_;
  test_support::FakeColorPicker color_picker_;
  framework::ActingModalDialogs modal_;
  framework::ViewerHtmlHelp help_{processes_, file_system_};
  std::unique_ptr<CMarlevoDlg> window_;
};

}  // namespace refresh_test
