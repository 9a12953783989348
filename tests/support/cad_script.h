#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "cadsim/loopback/call_script.h"
#include "shared/cad/status.h"
#include "tests/support/cad_answer.h"

namespace test_support {

// What a test scripts over cadsim's model, by operation ("Port.Method" of cad::wire::kOperations,
// or one of the connector's own, "CadConnector.ResolveCadClass", "CadConnector.GetRunningCad"
// and "CadConnector.GetCadByProcessId"). Calls are counted from 1 per operation, over every
// program and every CAD session, from the script's start. For one call the first rule that
// applies wins: VanishOnCall / FailOnCall, the queued answers, the standing answer, a service
// kind made to fail, the model.
class CadScript final : public cadsim::CallScript {
 public:
  // What a call of the connector itself does instead of its usual answer.
  struct ConnectorDecision {
    bool vanish = false;  // the CAD ends just before
    std::optional<CadAnswer> answer;
  };

  // Throws std::invalid_argument for a name that is no operation, so that a misspelt script line
  // fails the test that wrote it.
  static void CheckName(const std::string& name);
  // Every name that can be scripted.
  static const std::vector<std::string>& Names();

  void SetAnswer(const std::string& name, CadAnswer answer);
  void QueueAnswer(const std::string& name, CadAnswer answer);
  void FailOnCall(const std::string& name, int call_number, cad::Status status);
  void VanishOnCall(const std::string& name, int call_number);
  void OnCall(const std::string& name, std::function<void()> hook);
  void Clear();
  // AddInHub.GetService(kind) fails (kInvalidArgument) from now on; not undone by Clear.
  void FailService(std::int32_t kind);

  int CallCount(const std::string& name) const;
  // The arguments of the last successful call of a "Set..." operation, as journal lines show
  // them.
  std::optional<std::vector<std::string>> LastSet(const std::string& name) const;

  // A call of the connector: counted, and what the script says of it.
  ConnectorDecision ConnectorCall(const std::string& name);
  // The hooks of an operation, run after its call without any lock.
  void RunHooks(const std::string& name);

  // cadsim::CallScript.
  void Arrived(const cad::wire::OperationSpec& operation) override;
  cadsim::Outcome Answer(const cad::wire::OperationSpec& operation, const cadsim::WireValues& args,
                         const std::function<cadsim::Outcome()>& handle) override;
  void Answered(const cad::wire::OperationSpec& operation, cad::Status status) override;

 private:
  struct Rule {
    std::optional<CadAnswer> standing;
    std::deque<CadAnswer> queue;
    std::map<int, cad::Status> failures;  // by call number
    std::set<int> vanish_at;              // call numbers at which the CAD ends first
    std::vector<std::function<void()>> hooks;
  };
  // What the rules say of the number-th call; vanish is set when the CAD ends at it.
  std::optional<CadAnswer> DecideLocked(const std::string& name, int number, bool& vanish);

  mutable std::mutex mutex_;
  std::map<std::string, Rule> rules_;
  std::map<std::string, int> counts_;
  std::map<std::string, std::vector<std::string>> last_set_;
  std::set<std::int32_t> failing_services_;
};

}  // namespace test_support
