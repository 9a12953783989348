#include "tests/support/cad_script.h"

#include <stdexcept>
#include <utility>

#include "shared/cad/cad_identifiers.h"
#include "shared/cad/wire/wire_conversion.h"
#include "shared/cad/wire/wire_protocol.h"
#include "tests/support/wire_text.h"

namespace test_support {

namespace wire = cad::wire;

namespace {

constexpr const char* kConnectorNames[] = {
    "CadConnector.ResolveCadClass", "CadConnector.GetRunningCad", "CadConnector.GetCadByProcessId"};

wire::WireValue ZeroOf(char letter) {
  switch (letter) {
    case 'B':
    case 'n':
      return wire::WireValue::Int16(0);
    case 'i':
      return wire::WireValue::Int32(0);
    case 'u':
      return wire::WireValue::UInt32(0);
    case 't':
      return wire::WireValue::UInt64(0);
    case 'd':
      return wire::WireValue::Double(0.0);
    case 'A':
      return wire::WireValue::List({});
    case 'o':
      return wire::WireValue::Text("");
    default:
      return wire::WireValue::Null();
  }
}

wire::WireValue FromScript(char letter, const cad::Variant& value) {
  switch (letter) {
    case 'B':
      return wire::ToWire(value.AsBool());
    case 'n':
      return wire::WireValue::Int16(static_cast<std::int16_t>(value.AsInt32()));
    case 'i':
      return wire::WireValue::Int32(value.AsInt32());
    case 'u':
      return wire::WireValue::UInt32(static_cast<std::uint32_t>(value.AsInt32()));
    case 't':
      return wire::WireValue::UInt64(static_cast<std::uint32_t>(value.AsInt32()));
    case 'd':
      return wire::WireValue::Double(value.AsDouble());
    case 'A':
      return wire::ToWire(value.Items());
    default:
      return wire::ToWire(value.AsText());
  }
}

// The object a call that the script lets succeed gives, when the model gave none.
std::string ObjectPathFor(const wire::OperationSpec& operation, const wire::WireValues& args) {
  const std::string name = wire::OperationName(operation);
  if (name == "CadApplication.GetFrame") {
    return std::string(wire::kFramePath);
  }
  if (name == "AddInHub.GetService") {
    const bool parametric = !args.empty() && args[0].AsInteger() == cad::kParametricServiceKind;
    return std::string(parametric ? wire::kParametricServicePath : wire::kUnfoldServicePath);
  }
  if (name == "AddInService.QueryUnfoldBatchService") {
    return std::string(wire::kUnfoldServicePath);
  }
  if (name == "AddInService.QueryParametricService") {
    return std::string(wire::kParametricServicePath);
  }
  return std::string(wire::kAddInPath);
}

// The scripted answer in the operation's out types: scripted values first, then the model's on
// success, else zero values.
wire::WireValues ScriptedOuts(const wire::OperationSpec& operation, const wire::WireValues& args,
                              const CadAnswer& answer, const wire::WireValues& model) {
  wire::WireValues outs;
  const bool ok = cad::Succeeded(answer.status);
  for (std::size_t i = 0; i < operation.outputs.size(); ++i) {
    const char letter = operation.outputs[i];
    if (letter == 'o') {
      if (!ok || answer.no_object) {
        outs.push_back(ZeroOf(letter));
      } else if (i < model.size() && !model[i].AsText().empty()) {
        outs.push_back(model[i]);
      } else {
        outs.push_back(wire::WireValue::Text(ObjectPathFor(operation, args)));
      }
    } else if (i < answer.outs.size()) {
      outs.push_back(FromScript(letter, answer.outs[i]));
    } else if (ok && i < model.size()) {
      outs.push_back(model[i]);
    } else {
      outs.push_back(ZeroOf(letter));
    }
  }
  return outs;
}

}  // namespace

const std::vector<std::string>& CadScript::Names() {
  static const std::vector<std::string> kNames = [] {
    std::vector<std::string> names(std::begin(kConnectorNames), std::end(kConnectorNames));
    for (const wire::OperationSpec& operation : wire::Operations()) {
      names.push_back(wire::OperationName(operation));
    }
    return names;
  }();
  return kNames;
}

void CadScript::CheckName(const std::string& name) {
  for (const std::string& known : Names()) {
    if (known == name) {
      return;
    }
  }
  throw std::invalid_argument("no such CAD operation: " + name);
}

void CadScript::SetAnswer(const std::string& name, CadAnswer answer) {
  CheckName(name);
  std::lock_guard lock(mutex_);
  rules_[name].standing = std::move(answer);
}

void CadScript::QueueAnswer(const std::string& name, CadAnswer answer) {
  CheckName(name);
  std::lock_guard lock(mutex_);
  rules_[name].queue.push_back(std::move(answer));
}

void CadScript::FailOnCall(const std::string& name, int call_number, cad::Status status) {
  CheckName(name);
  std::lock_guard lock(mutex_);
  rules_[name].failures[call_number] = status;
}

void CadScript::VanishOnCall(const std::string& name, int call_number) {
  CheckName(name);
  std::lock_guard lock(mutex_);
  rules_[name].vanish_at.insert(call_number);
}

void CadScript::OnCall(const std::string& name, std::function<void()> hook) {
  CheckName(name);
  std::lock_guard lock(mutex_);
  rules_[name].hooks.push_back(std::move(hook));
}

void CadScript::Clear() {
  std::lock_guard lock(mutex_);
  rules_.clear();
}

void CadScript::FailService(std::int32_t kind) {
  std::lock_guard lock(mutex_);
  failing_services_.insert(kind);
}

int CadScript::CallCount(const std::string& name) const {
  CheckName(name);
  std::lock_guard lock(mutex_);
  const auto found = counts_.find(name);
  return found == counts_.end() ? 0 : found->second;
}

std::optional<std::vector<std::string>> CadScript::LastSet(const std::string& name) const {
  CheckName(name);
  std::lock_guard lock(mutex_);
  const auto found = last_set_.find(name);
  if (found == last_set_.end()) {
    return std::nullopt;
  }
  return found->second;
}

std::optional<CadAnswer> CadScript::DecideLocked(const std::string& name, int number,
                                                 bool& vanish) {
  vanish = false;
  const auto found = rules_.find(name);
  if (found == rules_.end()) {
    return std::nullopt;
  }
  Rule& rule = found->second;
  if (rule.vanish_at.count(number) > 0) {
    vanish = true;
    return std::nullopt;
  }
  if (const auto failure = rule.failures.find(number); failure != rule.failures.end()) {
    return CadAnswer{failure->second, {}, false};
  }
  if (!rule.queue.empty()) {
    CadAnswer answer = std::move(rule.queue.front());
    rule.queue.pop_front();
    return answer;
  }
  return rule.standing;
}

CadScript::ConnectorDecision CadScript::ConnectorCall(const std::string& name) {
  std::lock_guard lock(mutex_);
  ConnectorDecision decision;
  decision.answer = DecideLocked(name, ++counts_[name], decision.vanish);
  return decision;
}

void CadScript::RunHooks(const std::string& name) {
  std::vector<std::function<void()>> hooks;
  {
    std::lock_guard lock(mutex_);
    if (const auto found = rules_.find(name); found != rules_.end()) {
      hooks = found->second.hooks;
    }
  }
  for (const auto& hook : hooks) {
    hook();
  }
}

void CadScript::Arrived(const wire::OperationSpec& operation) {
  std::lock_guard lock(mutex_);
  ++counts_[wire::OperationName(operation)];
}

cadsim::Outcome CadScript::Answer(const wire::OperationSpec& operation,
                                  const cadsim::WireValues& args,
                                  const std::function<cadsim::Outcome()>& handle) {
  const std::string name = wire::OperationName(operation);
  bool vanish = false;
  std::optional<CadAnswer> answer;
  bool service_fails = false;
  {
    std::lock_guard lock(mutex_);
    answer = DecideLocked(name, counts_[name], vanish);
    service_fails = name == "AddInHub.GetService" && !args.empty() &&
                    failing_services_.count(static_cast<std::int32_t>(args[0].AsInteger())) > 0;
  }
  cadsim::Outcome outcome;
  if (vanish) {
    outcome.exit_abruptly = true;
    return outcome;
  }
  if (!answer && service_fails) {
    answer = CadAnswer{cad::kInvalidArgument, {}, false};
  }
  if (!answer || cad::Succeeded(answer->status)) {
    outcome = handle();
  }
  if (answer) {
    outcome.outputs = ScriptedOuts(operation, args, *answer, outcome.outputs);
    outcome.status = answer->status;
  }
  if (cad::Succeeded(outcome.status) && !outcome.exit_abruptly &&
      operation.method.substr(0, 3) == "Set") {
    std::lock_guard lock(mutex_);
    last_set_[name] = WireTexts(operation.inputs, args);
  }
  return outcome;
}

void CadScript::Answered(const wire::OperationSpec& operation, cad::Status /*status*/) {
  RunHooks(wire::OperationName(operation));
}

}  // namespace test_support
