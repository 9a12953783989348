#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/processes.h"
#include "unfold/engine/marlevo_program_port.h"

namespace e2e {

// The program around Tessaro's engine: records the messages and the ends it is asked for.
class RecordingProgram final : public CMarlevoProgramPort {
 public:
  void ShowMessage(int string_id) override { messages.push_back(string_id); }
  void EndProgram() override { ++end_program; }
  bool ShutDownCad() override { return false; }
  bool RelaunchCad(bool /*hidden*/) override { return false; }

  std::vector<int> messages;
  int end_program = 0;
};

// The desktop as a run sees it: the run log's viewer is recorded, never started, and no other
// process is started or ended.
class RecordingViewer final : public platform::Processes {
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
                                               platform::ShowState /*show*/) override {
    opened.push_back(path);
    return {true, std::nullopt};
  }

  std::vector<std::string> opened;
};

}  // namespace e2e
