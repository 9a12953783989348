#include "cadsim/cad_model.h"

#include <algorithm>

#include "cadsim/answers.h"

namespace cadsim {

using namespace answers;

CadModel::CadModel(Scenario scenario, std::uint32_t process_id, Journal& journal)
    : scenario_(std::move(scenario)),
      process_id_(process_id),
      journal_(journal),
      state_file_(scenario_.settings_folder),
      memory_(state_file_.Load()) {
  cad_.visible = scenario_.visible;
}

const CadModel::HandlerTable& CadModel::Handlers() {
  static const HandlerTable kHandlers = [] {
    HandlerTable table;
    AddCadHandlers(table);
    AddUnfoldHandlers(table);
    AddParametricHandlers(table);
    return table;
  }();
  return kHandlers;
}

Outcome CadModel::Call(const CallContext& context, std::string_view port, std::string_view method,
                       const WireValues& args) {
  const std::string op = std::string(port) + "." + std::string(method);
  const int number = ++call_counts_[op];

  JournalEntry entry;
  entry.op = op;
  entry.args = cad::wire::ToJson(args);
  entry.values = args;
  entry.caller = context.sender;

  const bool is_commit =
      op == "UnfoldBatchService.CommitEntry" || op == "ParametricService.CommitEntry";
  const bool exits =
      std::any_of(scenario_.exits.begin(), scenario_.exits.end(),
                  [&](const CallMatch& match) { return match.Matches(op, number); }) ||
      (is_commit && scenario_.exit_after_entries >= 0 &&
       add_in_.committed_entries >= scenario_.exit_after_entries);
  if (exits) {
    entry.fault = "exit";
    journal_.Write(entry);
    Outcome outcome;
    outcome.exit_abruptly = true;
    return outcome;
  }

  Outcome outcome;
  const auto failure =
      std::find_if(scenario_.failures.begin(), scenario_.failures.end(),
                   [&](const FailRule& rule) { return rule.match.Matches(op, number); });
  const cad::wire::OperationSpec* operation = cad::wire::FindOperation(port, method);
  if (failure != scenario_.failures.end()) {
    outcome = Failed(failure->status);
  } else if (answer_filter_ && operation != nullptr) {
    outcome = answer_filter_(*operation, args, [&] { return Dispatch(context, operation, args); });
    if (outcome.exit_abruptly) {
      entry.fault = "exit";
      journal_.Write(entry);
      return outcome;
    }
  } else {
    outcome = Dispatch(context, operation, args);
  }
  for (const auto& hang : scenario_.hangs) {
    if (hang.match.Matches(op, number)) {
      outcome.hang_seconds = hang.seconds;
      entry.fault = "hang " + std::to_string(hang.seconds) + " s";
    }
  }

  entry.status = std::to_string(outcome.status);
  entry.out = cad::wire::ToJson(outcome.outputs);
  journal_.Write(entry);
  UpdateView(op, outcome.status);
  JournalEvents(outcome.events);
  return outcome;
}

void CadModel::JournalEvents(const std::vector<SinkCall>& events) {
  for (const auto& event : events) {
    JournalEntry raised;
    raised.op = "AddInEvents." + event.method;
    raised.args = cad::wire::ToJson(event.args);
    raised.values = event.args;
    raised.status = "0";
    raised.to = event.bus_name;
    raised.raised = true;
    journal_.Write(raised);
  }
}

std::vector<SinkCall> CadModel::RaiseEvent(const std::string& method, const WireValues& args) {
  const std::string& owner =
      method == "OnAnotherFormiva" ? add_in_.formiva_owner : add_in_.tessaro_owner;
  std::vector<SinkCall> events = EventsFor(owner, method, args);
  JournalEvents(events);
  return events;
}

Outcome CadModel::Dispatch(const CallContext& context, const cad::wire::OperationSpec* operation,
                           const WireValues& args) {
  if (operation == nullptr) {
    return Failed(cad::kInvalidArgument);
  }
  const auto row = static_cast<std::size_t>(operation - cad::wire::kOperations);
  const auto found = Handlers().find(row);
  return found != Handlers().end() ? found->second(*this, context, args)
                                   : Failed(cad::kInvalidArgument);
}

void CadModel::SetView(CadView* view) {
  view_ = view;
  if (view_ != nullptr) {
    ShowViewAsState(false);
    UpdateView("", 0);
  }
}

void CadModel::ShowViewAsState(bool restore) {
  if (view_ == nullptr) {
    return;
  }
  const bool shown = cad_.visible && (!cad_.hidden_state || scenario_.stays_visible);
  view_->SetShown(shown);
  if (restore && shown && cad_.show_state) {
    view_->SetMinimized(false);
  }
}

void CadModel::UpdateView(const std::string& op, std::int32_t status) {
  if (view_ == nullptr) {
    return;
  }
  if (add_in_.unfold.entry) {
    view_file_ = add_in_.unfold.entry->path;
  } else if (!add_in_.parametric.workbooks.empty()) {
    view_file_ = add_in_.parametric.workbooks.back();
  }
  CadViewState state;
  state.tessaro_registered = add_in_.tessaro_running;
  state.tessaro_busy = add_in_.tessaro_busy;
  state.formiva_registered = add_in_.formiva_running;
  state.formiva_busy = add_in_.formiva_busy;
  state.work_folder = add_in_.unfold.job.work_folder;
  state.entries_done = add_in_.committed_entries;
  state.file = view_file_;
  state.last_call = op.empty() ? std::string() : op + " -> " + std::to_string(status);
  view_->ShowState(state);
}

bool CadModel::AddInLoaded(std::int64_t now_ms) const {
  return !scenario_.addin_missing && now_ms >= scenario_.addin_delay_ms;
}

std::string CadModel::HelpLanguage() const {
  return scenario_.help_language.empty() ? scenario_.language : scenario_.help_language;
}

std::vector<SinkCall> CadModel::EventsFor(const std::string& owner, const std::string& method,
                                          const WireValues& args) const {
  std::vector<SinkCall> events;
  for (const auto& sink : add_in_.sinks) {
    if (sink.advised_by == owner) {
      events.push_back({sink.bus_name, sink.path, method, args});
    }
  }
  return events;
}

std::string CadModel::LogFolder() const {
  return scenario_.log_folder.empty() ? add_in_.unfold.job.work_folder : scenario_.log_folder;
}

bool CadModel::SaveMemory() {
  return state_file_.Save(memory_);
}

Outcome CadModel::FolderHistory(ServiceMemory& memory, bool set, const WireValues& args) {
  const int index = static_cast<int>(Arg(args, 0).AsInteger());
  if (set) {
    memory.folder_history[index] = Arg(args, 1).AsText();
    // What the add-in cannot keep is a failure, not a success that a restart would undo.
    return SaveMemory() ? Ok() : Failed();
  }
  const auto found = memory.folder_history.find(index);
  return Ok({WireValue::Text(found == memory.folder_history.end() ? "" : found->second)});
}

}  // namespace cadsim
