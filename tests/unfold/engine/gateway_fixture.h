#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/message_loop.h"
#include "framework/resource_context.h"
#include "platform/ambrel.h"
#include "platform/collation.h"
#include "platform/ini_profile.h"
#include "platform/posix/posix_file_system.h"
#include "platform/processes.h"
#include "resources/program_modules.h"
#include "shared/cad/inprocess/in_process_cad.h"
#include "tests/support/fake_other_windows.h"
#include "tests/support/temp_folder.h"
#include "tests/support/virtual_clock.h"
#include "tests/unfold/engine/fake_marlevo_window.h"
#include "unfold/engine/cmarlevo_ope.h"
#include "unfold/engine/marlevo_program_port.h"

// The program around the engine, recording what the engine asks of it.
class FakeMarlevoProgram final : public CMarlevoProgramPort {
 public:
  void ShowMessage(int string_id) override { messages.push_back(string_id); }
  void EndProgram() override { ++end_program_calls; }
  bool ShutDownCad() override {
    calls.push_back("ShutDownCad");
    return shut_down_result;
  }
  bool RelaunchCad(bool hidden) override {
    calls.push_back(hidden ? "RelaunchCad hidden" : "RelaunchCad shown");
    return relaunch_result;
  }

  std::vector<int> messages;
  int end_program_calls = 0;
  std::vector<std::string> calls;
  bool shut_down_result = true;
  bool relaunch_result = true;
};

// Processes that only record what would be started.
class RecordingProcesses final : public platform::Processes {
 public:
  struct Started {
    std::string executable;
    std::vector<std::string> arguments;
    platform::ShowState show = platform::ShowState::kNormal;
  };

  std::optional<platform::ProcessId> Start(const std::string& executable,
                                           const std::vector<std::string>& arguments,
                                           platform::ShowState show) override {
    started.push_back({executable, arguments, show});
    return next_id++;
  }
  bool End(platform::ProcessId) override { return false; }
  bool IsRunning(platform::ProcessId) override { return false; }
  std::optional<std::vector<std::string>> RunningExecutableNames() override {
    return std::vector<std::string>{};
  }
  platform::ViewerLaunch OpenWithDefaultViewer(const std::string&, platform::ShowState) override {
    return {};
  }

  std::vector<Started> started;
  platform::ProcessId next_id = 100;
};

// An engine that reaches an in-process CAD, on real files in a temporary folder with a product
// base folder "product", a settings folder "settings" and a program folder "program", texts
// from Tessaro's English table and an editor "editor" with the argument "--new".
class GatewayFixture : public ::testing::Test {
 protected:
  static platform::ProductConfig ConfigIn(const test_support::TempFolder& temp) {
    platform::ProductConfig config;
    config.base_folder = temp.MakeFolder("product");
    config.settings_folder = temp.MakeFolder("settings");
    return config;
  }

  MarlevoOpeCadPorts CadPorts() {
    return {cad_,       program_,   windows_, clock_,         loop_,
            processes_, resources_, editor_,  program_folder_};
  }

  // The lines of the add-in's unfold service only.
  std::vector<std::string> ServiceLines() const { return cad_.Lines("UnfoldBatchService"); }

  test_support::TempFolder temp_;
  platform::IniProfile profile_;
  platform::PosixFileSystem file_system_;
  platform::Ambrel ambrel_{ConfigIn(temp_)};
  platform::Collator collator_{1033};
  FakeMarlevoWindow window_;
  cad::inprocess::InProcessCad cad_;
  FakeMarlevoProgram program_;
  test_support::FakeOtherWindows windows_;
  test_support::VirtualClock clock_;
  framework::MessageLoop loop_{clock_};
  RecordingProcesses processes_;
  framework::ResourceContext resources_{resources::TessaroModule(resources::kEnglish)};
  TextEditorCommand editor_{"editor", {"--new"}};
  std::string program_folder_ = temp_.MakeFolder("program");
  CMarlevoOpe engine_{{profile_, file_system_, ambrel_, collator_}, &window_, CadPorts()};
};
