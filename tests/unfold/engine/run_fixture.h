#pragma once

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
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
#include "unfold/engine/material_tables.h"
#include "unfold/engine/processing_log.h"
#include "unfold/engine/run_pipeline.h"
#include "unfold/engine/unfold_gateway.h"

namespace run_test {

// The settings window of FakeMarlevoWindow, plus what a run asks of the window beyond it.
class RunWindow final : public CMarlevoWindowPort {
 public:
  bool IsChecked(int id) const override { return base.IsChecked(id); }
  void SetChecked(int id, bool checked) override { base.SetChecked(id, checked); }
  std::string Text(int id) const override { return base.Text(id); }
  void SetText(int id, const std::string& text) override { base.SetText(id, text); }
  void SetEnabled(int id, bool on) override { base.SetEnabled(id, on); }
  TargetMode SelectedTargetMode() const override { return base.SelectedTargetMode(); }
  void SelectTargetMode(TargetMode mode) override { base.SelectTargetMode(mode); }
  void SetRepeatMinutes(std::int32_t minutes) override { base.SetRepeatMinutes(minutes); }
  std::uint32_t FaceColour() const override { return base.FaceColour(); }
  void SetFaceColour(std::uint32_t colour) override { base.SetFaceColour(colour); }
  std::vector<OptionRowState> OptionRows(OptionList list) const override {
    return base.OptionRows(list);
  }
  void SetOptionRows(OptionList list, const std::vector<OptionRowState>& rows) override {
    base.SetOptionRows(list, rows);
  }
  std::vector<std::string> FolderHistory() const override { return base.FolderHistory(); }
  void AddToFolderHistory(const std::string& folder) override {
    base.AddToFolderHistory(folder);
    // The target folder's field follows the history, as the real window's does.
    base.SetText(marlevo_ids::kTargetFolder, folder);
  }
  CMacroGroup* MacroGroup(std::int32_t timing) override { return base.MacroGroup(timing); }

  double AcceptedNumber(int id) const override {
    const auto found = accepted.find(id);
    return found == accepted.end() ? CMarlevoWindowPort::AcceptedNumber(id) : found->second;
  }
  void SendToBottomOfWindowOrder() override { ++sent_to_bottom; }
  bool RunRequestedFiles(const std::vector<std::string>& paths) override {
    requested.push_back(paths);
    return true;
  }

  FakeMarlevoWindow base;
  std::map<int, double> accepted;
  int sent_to_bottom = 0;
  std::vector<std::vector<std::string>> requested;
};

// The program around the engine, recording what the engine asks of it.
class RecordingProgram final : public CMarlevoProgramPort {
 public:
  void ShowMessage(int string_id) override { messages.push_back(string_id); }
  void EndProgram() override { ++end_program; }
  bool ShutDownCad() override { return true; }
  bool RelaunchCad(bool /*hidden*/) override { return true; }

  std::vector<int> messages;
  int end_program = 0;
};

// The desktop's viewer: records what was opened and answers as scripted.
class ViewerProcesses final : public platform::Processes {
 public:
  std::optional<platform::ProcessId> Start(const std::string& /*executable*/,
                                           const std::vector<std::string>& /*arguments*/,
                                           platform::ShowState /*show*/) override {
    return std::nullopt;
  }
  bool End(platform::ProcessId /*id*/) override { return false; }
  bool IsRunning(platform::ProcessId /*id*/) override { return false; }
  std::optional<std::vector<std::string>> RunningExecutableNames() override { return std::nullopt; }
  platform::ViewerLaunch OpenWithDefaultViewer(const std::string& path,
                                               platform::ShowState show) override {
    opened.emplace_back(path, show);
    return launch;
  }

  // What every opening answers.
  platform::ViewerLaunch launch{true, std::nullopt};
  std::vector<std::pair<std::string, platform::ShowState>> opened;
};

inline constexpr platform::WindowHandle kCadWindow{0x1001};

}  // namespace run_test

// A run pipeline on real files in a temporary folder (product base folder "product", settings
// "settings", program folder "program"), an in-process CAD, windows, viewer and time of tests.
class RunFixture : public ::testing::Test {
 protected:
  static platform::ProductConfig ConfigIn(const test_support::TempFolder& temp) {
    platform::ProductConfig config;
    config.base_folder = temp.MakeFolder("product");
    config.settings_folder = temp.MakeFolder("settings");
    return config;
  }

  RunFixture() {
    windows_.AddWindow(run_test::kCadWindow, {4242, true, false, false, false});
    cad_.AddIn().log_folder = temp_.MakeFolder("logs");
  }

  // A folder with the given files (relative to the temporary folder); the folder's path.
  std::string FolderWith(const std::string& folder, const std::vector<std::string>& files) {
    const std::string path = temp_.MakeFolder(folder);
    for (const std::string& file : files) {
      temp_.WriteFile(folder + "/" + file, "data");
    }
    return path;
  }

  // Makes the folder the target folder, as the window's history and field hold it.
  void SetTarget(const std::string& folder) { window_.AddToFolderHistory(folder); }

  // The journal with the temporary folder written as "<tmp>"; of one interface when given.
  std::vector<std::string> Journal(std::string_view object = {}) const {
    std::vector<std::string> lines = object.empty() ? cad_.Lines() : cad_.Lines(object);
    for (std::string& line : lines) {
      for (std::size_t at = line.find(temp_.Path()); at != std::string::npos;
           at = line.find(temp_.Path())) {
        line.replace(at, temp_.Path().size(), "<tmp>");
      }
    }
    return lines;
  }
  std::vector<std::string> ServiceLines() const { return Journal("UnfoldBatchService"); }

  // The options of a "Parameter.ini" with this "Options" section.
  void LoadOptions(const std::string& options) {
    engine_.LoadOptions(temp_.WriteFile("options/Parameter.ini", "[Options]\n" + options));
  }

  bool Run(const std::vector<std::string>& paths, bool per_folder = false,
           const std::string& table = "") {
    return run_.RunBatch(paths, std::vector<std::string>(paths.size()), per_folder, table);
  }

  test_support::TempFolder temp_;
  platform::IniProfile profile_;
  platform::PosixFileSystem file_system_;
  platform::Ambrel ambrel_{ConfigIn(temp_)};
  platform::Collator collator_{1033};
  test_support::VirtualClock clock_;
  framework::MessageLoop loop_{clock_};
  framework::ResourceContext resources_{resources::TessaroModule(resources::kEnglish)};
  cad::inprocess::InProcessCad cad_;
  run_test::RecordingProgram program_;
  run_test::ViewerProcesses processes_;
  test_support::FakeOtherWindows windows_;
  run_test::RunWindow window_;
  CMarlevoOpe engine_{{profile_, file_system_, ambrel_, collator_}, &window_};
  CUnfoldGateway gateway_{{cad_, program_, windows_, clock_, loop_, file_system_}};
  CMaterialTables tables_{{file_system_, clock_, processes_, program_, resources_,
                           TextEditorCommand{"editor", {}}, temp_.MakeFolder("program")}};
  CProcessingLog log_{{file_system_, processes_, windows_, clock_, loop_}};
  CRunPipeline run_{{gateway_, tables_, log_, file_system_, windows_, clock_}, engine_};
};
