#include "cadsim/cad_model.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "shared/cad/dbus/wire_protocol.h"

namespace cadsim {

namespace {

namespace wire = cad::dbus;

constexpr std::int16_t kTrue = -1;
constexpr std::int16_t kFalse = 0;
constexpr std::int32_t kNoInterface = static_cast<std::int32_t>(0x80004002u);

const WireValue& Arg(const WireValues& args, std::size_t index) {
  static const WireValue kMissing;
  return index < args.size() ? args[index] : kMissing;
}

// The programs pass -1 for TRUE; any other non-zero value is taken as TRUE too.
bool Flag(const WireValues& args, std::size_t index) {
  return Arg(args, index).AsInteger() != 0;
}

WireValue Bool(bool value) {
  return WireValue::Int16(value ? kTrue : kFalse);
}

Outcome Ok(WireValues outputs = {}) {
  Outcome outcome;
  outcome.outputs = std::move(outputs);
  return outcome;
}

Outcome Failed(std::int32_t status = wire::kStatusFail) {
  Outcome outcome;
  outcome.status = status;
  return outcome;
}

std::string LocalTimeText() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  if (const std::tm* local = std::localtime(&now)) {
    parts = *local;
  }
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y/%m/%d %H:%M:%S", &parts);
  return buffer;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// Configuration names of a part: the side file "<part path>.configs", one
// name a line; no side file, no configurations.
std::vector<std::string> ReadConfigurations(const std::string& path) {
  std::vector<std::string> names;
  std::ifstream file(path + ".configs", std::ios::binary);
  std::string line;
  while (std::getline(file, line)) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) {
      line.pop_back();
    }
    if (!line.empty()) {
      names.push_back(line);
    }
  }
  return names;
}

}  // namespace

CadModel::CadModel(Scenario scenario, std::uint32_t process_id, Journal& journal)
    : scenario_(std::move(scenario)),
      process_id_(process_id),
      journal_(journal),
      state_file_(scenario_.settings_folder),
      memory_(state_file_.Load()),
      visible_(scenario_.visible) {}

Outcome CadModel::Call(const CallContext& context, std::string_view port, std::string_view method,
                       const WireValues& args) {
  const std::string op = std::string(port) + "." + std::string(method);
  const int number = ++call_counts_[op];

  JournalEntry entry;
  entry.op = op;
  entry.args = cad::dbus::ToJson(args);
  entry.caller = context.sender;

  const bool is_commit =
      op == "UnfoldBatchService.CommitEntry" || op == "ParametricService.CommitEntry";
  const bool exits =
      std::any_of(scenario_.exits.begin(), scenario_.exits.end(),
                  [&](const CallMatch& match) { return match.Matches(op, number); }) ||
      (is_commit && scenario_.exit_after_entries >= 0 &&
       committed_entries_ >= scenario_.exit_after_entries);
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
  if (failure != scenario_.failures.end()) {
    outcome = Failed(failure->status);
  } else {
    outcome = Dispatch(context, op, args);
  }
  for (const auto& hang : scenario_.hangs) {
    if (hang.match.Matches(op, number)) {
      outcome.hang_seconds = hang.seconds;
      entry.fault = "hang " + std::to_string(hang.seconds) + " s";
    }
  }

  entry.status = std::to_string(outcome.status);
  entry.out = cad::dbus::ToJson(outcome.outputs);
  journal_.Write(entry);
  UpdateView(op, outcome.status);
  for (const auto& event : outcome.events) {
    JournalEntry raised;
    raised.op = "AddInEvents." + event.method;
    raised.args = cad::dbus::ToJson(event.args);
    raised.status = "0";
    raised.to = event.bus_name;
    raised.raised = true;
    journal_.Write(raised);
  }
  return outcome;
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
  const bool shown = visible_ && (!hidden_state_ || scenario_.stays_visible);
  view_->SetShown(shown);
  if (restore && shown && show_state_) {
    view_->SetMinimized(false);
  }
}

void CadModel::UpdateView(const std::string& op, std::int32_t status) {
  if (view_ == nullptr) {
    return;
  }
  if (entry_) {
    view_file_ = entry_->path;
  } else if (!workbooks_.empty()) {
    view_file_ = workbooks_.back();
  }
  CadViewState state;
  state.tessaro_registered = tessaro_running_;
  state.tessaro_busy = tessaro_busy_;
  state.formiva_registered = formiva_running_;
  state.formiva_busy = formiva_busy_;
  state.work_folder = job_.work_folder;
  state.entries_done = committed_entries_;
  state.file = view_file_;
  state.last_call = op.empty() ? std::string() : op + " -> " + std::to_string(status);
  view_->Update(state);
}

Outcome CadModel::Dispatch(const CallContext& context, const std::string& op,
                           const WireValues& args) {
  const auto dot = op.find('.');
  const std::string_view port = std::string_view(op).substr(0, dot);
  const std::string_view method = std::string_view(op).substr(dot + 1);
  if (port == "CadApplication" || port == "CadFrame" || port == "SheetMetalAddIn") {
    return CallApplication(context, method, args);
  }
  if (port == "AddInHub") {
    return CallHub(context, method, args);
  }
  if (port == "AddInService") {
    const bool unfold = context.object_path == wire::kUnfoldServicePath;
    const bool wanted = method == "QueryUnfoldBatchService" ? unfold : !unfold;
    return wanted ? Ok({WireValue::Text(context.object_path)}) : Failed(kNoInterface);
  }
  if (port == "UnfoldBatchService") {
    return CallUnfold(context, method, args);
  }
  if (port == "ParametricService") {
    return CallParametric(context, method, args);
  }
  return Failed(wire::kStatusInvalidArgument);
}

bool CadModel::AddInLoaded(std::int64_t now_ms) const {
  return !scenario_.addin_missing && now_ms >= scenario_.addin_delay_ms;
}

Outcome CadModel::CallApplication(const CallContext& context, std::string_view method,
                                  const WireValues& args) {
  if (method == "IsReady") {
    return Ok({Bool(context.now_ms >= scenario_.ready_delay_ms)});
  }
  if (method == "GetProcessId") {
    return Ok({WireValue::UInt32(process_id_)});
  }
  if (method == "GetLanguage") {
    return Ok({WireValue::Text(scenario_.language)});
  }
  if (method == "GetAddIn") {
    if (!EqualIgnoringCase(Arg(args, 0).AsText(), wire::kSheetMetalAddInClassId) ||
        !AddInLoaded(context.now_ms)) {
      return Failed();
    }
    return Ok({WireValue::Text(wire::kAddInPath)});
  }
  if (method == "GetFrame") {
    return scenario_.has_frame ? Ok({WireValue::Text(wire::kFramePath)}) : Failed();
  }
  if (method == "GetVisible") {
    return Ok({Bool(visible_)});
  }
  if (method == "SetVisible") {
    if (Flag(args, 0) || !scenario_.stays_visible) {
      visible_ = Flag(args, 0);
    }
    ShowViewAsState(true);
    return Ok();
  }
  if (method == "SetShowState") {
    show_state_ = Flag(args, 0);
    // A CAD that stays visible keeps its window as it is.
    if (view_ != nullptr && (show_state_ || !scenario_.stays_visible)) {
      view_->SetMinimized(!show_state_);
    }
    return Ok();
  }
  if (method == "Close") {
    Outcome outcome;
    outcome.exit_after_answer = true;
    return outcome;
  }
  if (method == "RunMacro") {
    std::error_code error;
    const bool exists = std::filesystem::is_regular_file(Arg(args, 0).AsText(), error);
    const bool result = scenario_.macro_result.value_or(exists);
    return Ok({WireValue::Int32(exists ? 0 : 1), Bool(result)});
  }
  if (method == "GetWindowHandle") {
    return Ok({WireValue::UInt64(view_ != nullptr ? view_->WindowId() : scenario_.window_handle)});
  }
  if (method == "SetHiddenState") {
    hidden_state_ = Flag(args, 0);
    ShowViewAsState(true);
    return Ok();
  }
  if (method == "QueryAddInHub") {
    return Ok({WireValue::Text(wire::kAddInPath)});
  }
  return Failed(wire::kStatusInvalidArgument);
}

Outcome CadModel::CallHub(const CallContext& context, std::string_view method,
                          const WireValues& args) {
  if (method == "GetService") {
    if (!AddInLoaded(context.now_ms)) {
      return Failed();
    }
    const auto kind = Arg(args, 0).AsInteger();
    if (kind == wire::kUnfoldServiceKind) {
      return Ok({WireValue::Text(wire::kUnfoldServicePath)});
    }
    if (kind == wire::kParametricServiceKind) {
      return Ok({WireValue::Text(wire::kParametricServicePath)});
    }
    return Failed(wire::kStatusInvalidArgument);
  }
  if (method == "Advise") {
    Sink sink;
    sink.advised_by = context.sender;
    sink.bus_name = Arg(args, 0).AsText();
    sink.path = Arg(args, 1).AsText();
    if (sink.bus_name.empty()) {
      sink.bus_name = context.sender;
    }
    if (sink.path.empty() || sink.path[0] != '/' ||
        (sink_check_ && !sink_check_(context.sender, sink.bus_name))) {
      return Failed(wire::kStatusInvalidArgument);
    }
    sink.cookie = next_cookie_++;
    sinks_.push_back(sink);
    return Ok({WireValue::UInt32(sink.cookie)});
  }
  if (method == "Unadvise") {
    const auto cookie = static_cast<std::uint32_t>(Arg(args, 0).AsInteger());
    const auto found = std::find_if(sinks_.begin(), sinks_.end(),
                                    [cookie](const Sink& sink) { return sink.cookie == cookie; });
    if (found == sinks_.end()) {
      return Failed(wire::kStatusInvalidArgument);
    }
    sinks_.erase(found);
    return Ok();
  }
  return Failed(wire::kStatusInvalidArgument);
}

std::vector<SinkCall> CadModel::EventsFor(const std::string& owner, const std::string& method,
                                          const WireValues& args) const {
  std::vector<SinkCall> events;
  for (const auto& sink : sinks_) {
    if (sink.advised_by == owner) {
      events.push_back({sink.bus_name, sink.path, method, args});
    }
  }
  return events;
}

std::string CadModel::LogFolder() const {
  return scenario_.log_folder.empty() ? job_.work_folder : scenario_.log_folder;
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

Outcome CadModel::CallUnfold(const CallContext& context, std::string_view method,
                             const WireValues& args) {
  if (method == "GetTessaroRunning") {
    return Ok({Bool(tessaro_running_)});
  }
  if (method == "SetTessaroRunning") {
    tessaro_running_ = Flag(args, 0);
    tessaro_owner_ = tessaro_running_ ? context.sender : std::string();
    return Ok();
  }
  if (method == "GetTessaroBusy") {
    return Ok({Bool(tessaro_busy_)});
  }
  if (method == "SetTessaroBusy") {
    tessaro_busy_ = Flag(args, 0);
    return Ok();
  }
  if (method == "GetFormivaRunning") {
    return Ok({Bool(formiva_running_)});
  }
  if (method == "SetStartedWithArguments") {
    started_with_arguments_ = Flag(args, 0);
    return Ok();
  }
  if (method == "SetArguments") {
    arguments_ = Arg(args, 0).AsArray();
    Outcome outcome;
    // A further unfold program hands over its arguments: the registered one
    // hears of it (the registered one telling the add-in its own arguments
    // must not call itself back).
    if (tessaro_running_ && context.sender != tessaro_owner_) {
      outcome.events = EventsFor(tessaro_owner_, "OnAnotherTessaro",
                                 {Bool(started_with_arguments_), WireValue::List(arguments_)});
    }
    return outcome;
  }
  if (method == "GetHelpLanguage") {
    return Ok({WireValue::Text(scenario_.help_language.empty() ? scenario_.language
                                                               : scenario_.help_language)});
  }
  if (method == "IsMaterialNameValid") {
    const std::string name = Arg(args, 0).AsText();
    bool valid = !name.empty();
    if (!scenario_.materials.empty()) {
      valid = std::find(scenario_.materials.begin(), scenario_.materials.end(), name) !=
              scenario_.materials.end();
    }
    return Ok({Bool(valid)});
  }
  if (method == "GetTargetFolder") {
    return Ok({WireValue::Text(memory_.unfold.target_folder)});
  }
  if (method == "SetTargetFolder") {
    memory_.unfold.target_folder = Arg(args, 0).AsText();
    return SaveMemory() ? Ok() : Failed();
  }
  if (method == "GetFolderHistory" || method == "SetFolderHistory") {
    return FolderHistory(memory_.unfold, method == "SetFolderHistory", args);
  }
  if (method == "SetOwnerWindow" || method == "ShowParameterDialog" || method == "SetBackground" ||
      method == "SetOperatorRun" || method == "SetTimingMacros") {
    unfold_settings_[std::string(method)] = args;
    return Ok();
  }
  if (method == "GetConfigurationCount") {
    configuration_names_ = ReadConfigurations(Arg(args, 0).AsText());
    return Ok({WireValue::Int32(static_cast<std::int32_t>(configuration_names_.size()))});
  }
  if (method == "GetConfigurationName") {
    const auto index = Arg(args, 0).AsInteger();
    if (index < 0 || index >= static_cast<std::int64_t>(configuration_names_.size())) {
      return Failed(wire::kStatusInvalidArgument);
    }
    return Ok({WireValue::Text(configuration_names_[static_cast<std::size_t>(index)])});
  }

  // The job settings of a batch.
  if (method == "SetWorkFolder") {
    job_.work_folder = Arg(args, 0).AsText();
  } else if (method == "SetSaveFolder") {
    job_.save_folder = Arg(args, 0).AsText();
  } else if (method == "SetDeleteOriginals") {
    job_.delete_originals = Flag(args, 0);
  } else if (method == "SetKeepLog") {
    job_.keep_log = Flag(args, 0);
  } else if (method == "SetDefineAttributes") {
    job_.define_attributes = Flag(args, 0);
  } else if (method == "SetMaterialNameSources") {
    job_.fixed_material = Arg(args, 3).AsText();
  } else if (method == "SetUnfoldOptions") {
    job_.add_suffix = Flag(args, 2);
    job_.suffix = Arg(args, 3).AsText();
  } else if (method == "ResetEntry") {
    entry_.reset();
    return Ok();
  } else if (method == "BeginBatch") {
    unfold_player_.BeginBatch();
    entry_.reset();
    return Ok();
  } else if (method == "EndBatch") {
    entry_.reset();
    no_file_import_ = false;
    return Ok();
  } else if (method == "SetFileEntry") {
    const auto& pair = Arg(args, 0).AsArray();
    if (pair.empty() || !pair[0].IsText() || pair[0].AsText().empty()) {
      return Failed(wire::kStatusInvalidArgument);
    }
    entry_ = UnfoldEntry{pair[0].AsText(), pair.size() > 1 ? pair[1].AsText() : std::string()};
    return Ok();
  } else if (method == "SetLastEntry") {
    return Ok();
  } else if (method == "SetNoFileImport") {
    no_file_import_ = Flag(args, 0);
    return Ok();
  } else if (method == "CommitEntry") {
    return CommitUnfoldEntry();
  } else if (method == "GetLogFolder") {
    const std::string folder = LogFolder();
    return folder.empty() ? Failed() : Ok({WireValue::Text(folder)});
  } else if (method.substr(0, 3) != "Set") {
    return Failed(wire::kStatusInvalidArgument);
  }
  unfold_settings_[std::string(method)] = args;
  return Ok();
}

Outcome CadModel::CommitUnfoldEntry() {
  const std::string log_folder = LogFolder();
  if (no_file_import_) {
    ++committed_entries_;
    return unfold_player_.RecordNoFileImport(job_, log_folder, LocalTimeText()) ? Ok() : Failed();
  }
  if (!entry_) {
    return Failed(wire::kStatusInvalidArgument);
  }
  ++committed_entries_;
  const UnfoldResult result = unfold_player_.Process(job_, *entry_, log_folder, LocalTimeText());
  entry_.reset();
  // A file that could not be unfolded is the add-in's to report in its log;
  // the hand-off itself went through. An output or log it could not write
  // (a full or read-only folder) is a failure the program must learn of.
  return result.written ? Ok() : Failed();
}

Outcome CadModel::CallParametric(const CallContext& context, std::string_view method,
                                 const WireValues& args) {
  ParametricOptions& options = parametric_options_;
  if (method == "SetFormivaRunning") {
    formiva_running_ = Flag(args, 0);
    formiva_owner_ = formiva_running_ ? context.sender : std::string();
    return Ok();
  }
  if (method == "GetFormivaRunning") {
    Outcome outcome = Ok({Bool(formiva_running_)});
    // A further parametric program asks: the registered one hears of it.
    if (formiva_running_ && context.sender != formiva_owner_) {
      outcome.events = EventsFor(formiva_owner_, "OnAnotherFormiva", {});
    }
    return outcome;
  }
  if (method == "SetFormivaBusy") {
    formiva_busy_ = Flag(args, 0);
    return Ok();
  }
  if (method == "GetFormivaBusy") {
    return Ok({Bool(formiva_busy_)});
  }
  if (method == "GetTessaroRunning") {
    return Ok({Bool(tessaro_running_)});
  }
  if (method == "IsReady") {
    return Ok({Bool(AddInLoaded(context.now_ms))});
  }
  if (method == "GetHelpLanguage") {
    return Ok({WireValue::Text(scenario_.help_language.empty() ? scenario_.language
                                                               : scenario_.help_language)});
  }
  if (method == "SetBackground" || method == "SetOperatorRun") {
    return Ok();
  }
  if (method == "SetTargetFolder") {
    options.target_folder = Arg(args, 0).AsText();
    // The add-in remembers the folder of the last run for the next start.
    memory_.parametric.target_folder = options.target_folder;
    return SaveMemory() ? Ok() : Failed();
  }
  if (method == "GetTargetFolder") {
    return Ok({WireValue::Text(memory_.parametric.target_folder)});
  }
  if (method == "GetFolderHistory" || method == "SetFolderHistory") {
    return FolderHistory(memory_.parametric, method == "SetFolderHistory", args);
  }
  if (method == "SetFixModelFolder") {
    options.fix_model_folder = Flag(args, 0);
  } else if (method == "SetModelFolder") {
    options.model_folder = Arg(args, 0).AsText();
  } else if (method == "SetFixSaveFolder") {
    options.fix_save_folder = Flag(args, 0);
  } else if (method == "SetSaveFolder") {
    options.save_folder = Arg(args, 0).AsText();
  } else if (method == "SetCreateUnfoldDrawing") {
    options.create_unfold_drawing = Flag(args, 0);
  } else if (method == "SetLargeAssemblyMode") {
    options.large_assembly = Flag(args, 0);
  } else if (method == "SetDeleteExcelFiles") {
    options.delete_excel = Flag(args, 0);
  } else if (method == "SetKeepExcelOnError") {
    options.keep_excel_on_error = Flag(args, 0);
  } else if (method == "AddWorkbook") {
    const std::string path = Arg(args, 0).AsText();
    if (path.empty()) {
      return Failed(wire::kStatusInvalidArgument);
    }
    workbooks_.push_back(path);
  } else if (method == "SetMacroNames") {
    macro_names_[Arg(args, 0).AsInteger()] = Arg(args, 1).AsArray();
  } else if (method == "SetMacroPaths") {
    macro_paths_[Arg(args, 0).AsInteger()] = Arg(args, 1).AsArray();
  } else if (method == "CommitEntry") {
    ++committed_entries_;
    committed_workbooks_.push_back({options, workbooks_});
    workbooks_.clear();
    options = ParametricOptions{};
  } else if (method == "Execute") {
    std::vector<ParametricEntry> entries = committed_workbooks_;
    if (!workbooks_.empty() || entries.empty()) {
      entries.push_back({options, workbooks_});
    }
    results_ = PlayParametricRun(entries);
    committed_workbooks_.clear();
    workbooks_.clear();
    macro_names_.clear();
    macro_paths_.clear();
    options = ParametricOptions{};
    // The result texts stay readable; the status tells that outputs are missing.
    if (!results_.written) {
      return Failed();
    }
  } else if (method == "GetResultText") {
    const std::string path = Arg(args, 0).AsText();
    if (path.empty()) {
      return Ok({WireValue::Text(results_.general)});
    }
    const auto found = results_.per_workbook.find(path);
    if (found == results_.per_workbook.end()) {
      return Failed(wire::kStatusInvalidArgument);
    }
    return Ok({WireValue::Text(found->second)});
  } else if (method == "GetResultCaption") {
    return Ok({WireValue::Text(scenario_.result_caption)});
  } else if (method == "GetUnfoldDrawingHidden") {
    return Ok({WireValue::Int32(scenario_.unfold_drawing_hidden)});
  } else {
    return Failed(wire::kStatusInvalidArgument);
  }
  return Ok();
}

}  // namespace cadsim
