/*
 * Decides how each call to the simulated CAD is answered and keeps the CAD's session, its sinks
 * and the script of prepared answers. DecideLocked counts the call, applies the rules stored under
 * its key and returns a CallContext, which then picks each out value from the scripted answer or
 * from the simulated state. A generation number ties objects to the CAD session they came from, so
 * those of an ended session answer as disconnected. Methods ending in Locked take no lock
 * themselves and rely on the caller holding mutex_, whereas RunHooks locks it on its own.
 */
#include "shared/cad/inprocess/core.h"

#include <stdexcept>

namespace cad::inprocess {

// The pointer leads into this context's answer and is good only as long as the context. An answer
// may hold fewer values than the operation has; the missing ones give nullptr and are filled by
// the callers below.
const Variant* CallContext::Out(std::size_t index) const {
  if (answer_ && index < answer_->outs.size()) {
    return &answer_->outs[index];
  }
  return nullptr;
}

// A scripted value wins even when the status is a failure. Without one, a success gives the
// state's value and a failure gives FALSE. Text and Int follow the same order with a default BStr
// and 0.
VariantBool CallContext::Bool(std::size_t index, VariantBool state_value) const {
  if (const Variant* out = Out(index)) {
    return out->AsBool();
  }
  return Ok() ? state_value : kVariantFalse;
}

BStr CallContext::Text(std::size_t index, const BStr& state_value) const {
  if (const Variant* out = Out(index)) {
    return out->AsText();
  }
  return Ok() ? state_value : BStr();
}

std::int32_t CallContext::Int(std::size_t index, std::int32_t state_value) const {
  if (const Variant* out = Out(index)) {
    return out->AsInt32();
  }
  return Ok() ? state_value : 0;
}

// Joins the names as in the list below: "CadFrame" and "SetVisible" would give
// "CadFrame.SetVisible", which CheckKey refuses because that operation belongs to CadApplication.
std::string Core::Key(std::string_view object, std::string_view operation) {
  std::string key(object);
  key += '.';
  key += operation;
  return key;
}

// The keys a script may name. Besides the operations that go over the bus, it holds those of
// CadConnector, which the wire table does not have. A new operation must be added here before
// CheckKey accepts it.
const std::vector<std::string>& Core::Operations() {
  static const std::vector<std::string> kOperations = {
      "CadConnector.ResolveCadClass",
      "CadConnector.GetRunningCad",
      "CadConnector.GetCadByProcessId",
      "CadApplication.IsReady",
      "CadApplication.GetProcessId",
      "CadApplication.GetLanguage",
      "CadApplication.GetAddIn",
      "CadApplication.GetFrame",
      "CadApplication.GetVisible",
      "CadApplication.SetVisible",
      "CadApplication.SetShowState",
      "CadApplication.Close",
      "CadApplication.RunMacro",
      "CadFrame.GetWindowHandle",
      "CadFrame.SetHiddenState",
      "SheetMetalAddIn.QueryAddInHub",
      "AddInHub.GetService",
      "AddInHub.Advise",
      "AddInHub.Unadvise",
      "AddInService.QueryUnfoldBatchService",
      "AddInService.QueryParametricService",
      "AddInEvents.OnAnotherTessaro",
      "AddInEvents.OnAnotherFormiva",
      "UnfoldBatchService.GetTessaroRunning",
      "UnfoldBatchService.SetTessaroRunning",
      "UnfoldBatchService.GetTessaroBusy",
      "UnfoldBatchService.SetTessaroBusy",
      "UnfoldBatchService.GetFormivaRunning",
      "UnfoldBatchService.SetStartedWithArguments",
      "UnfoldBatchService.SetArguments",
      "UnfoldBatchService.GetHelpLanguage",
      "UnfoldBatchService.IsMaterialNameValid",
      "UnfoldBatchService.GetTargetFolder",
      "UnfoldBatchService.SetTargetFolder",
      "UnfoldBatchService.GetFolderHistory",
      "UnfoldBatchService.SetFolderHistory",
      "UnfoldBatchService.SetOwnerWindow",
      "UnfoldBatchService.ShowParameterDialog",
      "UnfoldBatchService.GetConfigurationCount",
      "UnfoldBatchService.GetConfigurationName",
      "UnfoldBatchService.SetBackground",
      "UnfoldBatchService.SetOperatorRun",
      "UnfoldBatchService.SetTimingMacros",
      "UnfoldBatchService.SetWorkFolder",
      "UnfoldBatchService.SetFileNameAsPartName",
      "UnfoldBatchService.SetSaveFolder",
      "UnfoldBatchService.SetDefineAttributes",
      "UnfoldBatchService.SetStopWhenNoMaterial",
      "UnfoldBatchService.SetAnalyzeThickness",
      "UnfoldBatchService.SetMaterialNameSources",
      "UnfoldBatchService.SetFrontFaceSearches",
      "UnfoldBatchService.SetDeleteOriginals",
      "UnfoldBatchService.SetKeepLog",
      "UnfoldBatchService.SetKeepImportsOnError",
      "UnfoldBatchService.SetUnfoldOptions",
      "UnfoldBatchService.SetStartTime",
      "UnfoldBatchService.ResetEntry",
      "UnfoldBatchService.BeginBatch",
      "UnfoldBatchService.EndBatch",
      "UnfoldBatchService.SetFileEntry",
      "UnfoldBatchService.SetLastEntry",
      "UnfoldBatchService.CommitEntry",
      "UnfoldBatchService.SetNoFileImport",
      "UnfoldBatchService.GetLogFolder",
      "ParametricService.SetFormivaRunning",
      "ParametricService.GetFormivaRunning",
      "ParametricService.SetFormivaBusy",
      "ParametricService.GetFormivaBusy",
      "ParametricService.GetTessaroRunning",
      "ParametricService.IsReady",
      "ParametricService.GetHelpLanguage",
      "ParametricService.GetFolderHistory",
      "ParametricService.SetFolderHistory",
      "ParametricService.GetTargetFolder",
      "ParametricService.GetResultCaption",
      "ParametricService.GetUnfoldDrawingHidden",
      "ParametricService.SetBackground",
      "ParametricService.SetOperatorRun",
      "ParametricService.SetTargetFolder",
      "ParametricService.SetFixModelFolder",
      "ParametricService.SetModelFolder",
      "ParametricService.SetFixSaveFolder",
      "ParametricService.SetSaveFolder",
      "ParametricService.SetCreateUnfoldDrawing",
      "ParametricService.SetLargeAssemblyMode",
      "ParametricService.SetDeleteExcelFiles",
      "ParametricService.SetKeepExcelOnError",
      "ParametricService.AddWorkbook",
      "ParametricService.SetMacroNames",
      "ParametricService.SetMacroPaths",
      "ParametricService.CommitEntry",
      "ParametricService.Execute",
      "ParametricService.GetResultText",
  };
  return kOperations;
}

// The rule setters below store whatever key they get, so a misspelt one would make a rule that no
// call ever meets. This check turns such a key into an exception.
void Core::CheckKey(const std::string& key) {
  for (const std::string& operation : Operations()) {
    if (operation == key) {
      return;
    }
  }
  throw std::invalid_argument("no such CAD operation: " + key);
}

// The order of the steps sets the precedence: vanishing, disconnection, a failure for this call
// number, the next queued answer, the lasting answer, and last a plain success that leaves the
// values to the state.
CallContext Core::DecideLocked(const std::string& key, std::uint64_t generation) {
  // Numbers start at 1, and calls that end as disconnected are counted too.
  const int call_number = ++call_counts_[key];
  Rule* rule = nullptr;
  if (auto it = rules_.find(key); it != rules_.end()) {
    rule = &it->second;
  }
  // Comes before the generation check, so that a bound object's call that makes the CAD vanish is
  // itself answered as disconnected.
  if (rule != nullptr && rule->vanish_at.count(call_number) > 0) {
    EndCadLocked();
  }
  // Starting a new CAD does not revive old objects, as their generation no longer matches. Unbound
  // calls skip this check. Returning here leaves queued answers for later calls.
  if (generation != kUnbound && (generation != generation_ || !cad_.running)) {
    return CallContext(kDisconnected, std::nullopt);
  }
  if (rule != nullptr) {
    // A numbered failure uses up no queued answer: with A and B queued and a failure on call 2,
    // calls 1 to 3 give A, the failure and B.
    if (auto it = rule->failures.find(call_number); it != rule->failures.end()) {
      return CallContext(it->second, std::nullopt);
    }
    if (!rule->queue.empty()) {
      Answer answer = std::move(rule->queue.front());
      rule->queue.pop_front();
      // Read before the answer is moved, because the order in which the arguments below are
      // evaluated is not fixed.
      const Status status = answer.status;
      return CallContext(status, std::move(answer));
    }
    if (rule->sticky) {
      // Stays in the rule and answers every later call that gets this far.
      return CallContext(rule->sticky->status, rule->sticky);
    }
  }
  return CallContext(kOk, std::nullopt);
}

void Core::RunHooks(const std::string& key) {
  // The hooks are copied under the lock and run without it, so a hook can use functions that lock
  // mutex_, and can add hooks or clear the script without disturbing this loop. A hook added
  // meanwhile first runs the next time.
  std::vector<std::function<void()>> hooks;
  {
    std::lock_guard lock(mutex_);
    if (auto it = rules_.find(key); it != rules_.end()) {
      hooks = it->second.hooks;
    }
  }
  for (const auto& hook : hooks) {
    hook();
  }
}

void Core::EndCadLocked() {
  cad_.running = false;
  // Cuts off all objects bound to the session now ending.
  ++generation_;
  sinks_.clear();
  // What the add-in holds only in memory goes with its CAD.
  add_in_.tessaro_running = kVariantFalse;
  add_in_.tessaro_busy = kVariantFalse;
  add_in_.formiva_running = kVariantFalse;
  add_in_.formiva_busy = kVariantFalse;
  add_in_.started_with_arguments = kVariantFalse;
  add_in_.arguments.clear();
  add_in_.batch_open = false;
  // Entries already committed, workbooks and macros are not cleared here, nor are rules and call
  // counts.
  add_in_.pending_entry.clear();
}

void Core::StartCadLocked(std::uint32_t process_id) {
  // A running CAD is ended first so that its flags and sinks do not pass to the new one. The
  // generation then rises twice, for example from 1 to 3.
  if (cad_.running) {
    EndCadLocked();
  }
  ++generation_;
  cad_.running = true;
  cad_.process_id = process_id;
}

std::uint32_t Core::AdviseLocked(std::shared_ptr<AddInEvents> sink) {
  // The counter is not set back when a CAD ends, so an old cookie does not match a sink of the
  // next session.
  const std::uint32_t cookie = next_cookie_++;
  sinks_[cookie] = std::move(sink);
  return cookie;
}

// False for a cookie that is unknown, already removed, or dropped when its CAD ended.
bool Core::UnadviseLocked(std::uint32_t cookie) {
  return sinks_.erase(cookie) > 0;
}

// Replaces an earlier lasting answer for the key; queued answers still go first.
void Core::SetAnswerLocked(const std::string& key, Answer answer) {
  rules_[key].sticky = std::move(answer);
}

void Core::QueueAnswerLocked(const std::string& key, Answer answer) {
  rules_[key].queue.push_back(std::move(answer));
}

// The number counts from the key's first call, not from the moment the rule is set: after three
// calls, the next one is number 4. A second status for the same number replaces the first.
void Core::FailOnCallLocked(const std::string& key, int call_number, Status status) {
  rules_[key].failures[call_number] = status;
}

void Core::VanishOnCallLocked(const std::string& key, int call_number) {
  rules_[key].vanish_at.insert(call_number);
}

void Core::AddHookLocked(const std::string& key, std::function<void()> hook) {
  rules_[key].hooks.push_back(std::move(hook));
}

// Call counts stay, so numbers in rules set afterwards go on from the calls already made.
void Core::ClearScriptLocked() {
  rules_.clear();
}

int Core::CallCountLocked(const std::string& key) const {
  auto it = call_counts_.find(key);
  return it == call_counts_.end() ? 0 : it->second;
}

// No value means that nothing was recorded for the key, which differs from a recorded empty list.
std::optional<std::vector<std::string>> Core::LastSetLocked(const std::string& key) const {
  auto it = last_set_.find(key);
  if (it == last_set_.end()) {
    return std::nullopt;
  }
  return it->second;
}

// The copies share ownership, so a caller can let go of the lock before calling the sinks, and one
// unadvised meanwhile stays alive until the list is gone.
std::vector<std::shared_ptr<AddInEvents>> Core::SinksLocked() const {
  std::vector<std::shared_ptr<AddInEvents>> sinks;
  for (const auto& [cookie, sink] : sinks_) {
    sinks.push_back(sink);
  }
  return sinks;
}

}  // namespace cad::inprocess
