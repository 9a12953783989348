// The add-in's unfold service (UnfoldBatchService): registration, the window's requests and the
// batches Tessaro hands over.
#include <algorithm>
#include <ctime>
#include <fstream>

#include "cadsim/answers.h"
#include "cadsim/cad_model.h"

namespace cadsim {

namespace {

using namespace answers;
using cad::wire::Row;

// Gives the local time in a fixed form such as "2024/03/05 14:07:09", 19 characters, which fits
// the buffer. CommitUnfoldEntry passes it to the player with each record.
std::string LocalTimeText() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  // localtime returns a pointer to shared storage, so the parts are copied at once. If it returns
  // null, the zeroed parts give "1900/01/00 00:00:00".
  if (const std::tm* local = std::localtime(&now)) {
    parts = *local;
  }
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y/%m/%d %H:%M:%S", &parts);
  return buffer;
}

// Configuration names of a part: the side file "<part path>.configs", one
// name a line; no side file, no configurations.
std::vector<std::string> ReadConfigurations(const std::string& path) {
  std::vector<std::string> names;
  // If the side file is missing, the first getline fails and the list stays empty; no separate
  // check is needed.
  std::ifstream file(path + ".configs", std::ios::binary);
  std::string line;
  while (std::getline(file, line)) {
    // The file is read in binary mode, so Windows line ends leave a '\r' to strip. Leading blanks
    // stay part of the name.
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) {
      line.pop_back();
    }
    // Blank lines are left out, so they neither add to the count nor shift the indexes that
    // GetConfigurationName uses.
    if (!line.empty()) {
      names.push_back(line);
    }
  }
  return names;
}

}  // namespace

void CadModel::AddUnfoldHandlers(HandlerTable& table) {
  // A setting of the batch: kept as handed over, and given to the job by apply.
  const auto setting = [&table](std::size_t row, void (*apply)(UnfoldJob&, const WireValues&)) {
    table[row] = [row, apply](CadModel& m, const CallContext&, const WireValues& a) {
      m.add_in_.unfold.settings[std::string(cad::wire::kOperations[row].method)] = a;
      apply(m.add_in_.unfold.job, a);
      return Ok();
    };
  };
  const auto kept = [](UnfoldJob&, const WireValues&) {};

  table[Row("UnfoldBatchService.GetTessaroRunning")] = [](CadModel& m, const CallContext&,
                                                          const WireValues&) {
    return Ok({Bool(m.add_in_.tessaro_running)});
  };
  table[Row("UnfoldBatchService.SetTessaroRunning")] = [](CadModel& m, const CallContext& c,
                                                          const WireValues& a) {
    m.add_in_.tessaro_running = Flag(a, 0);
    m.add_in_.tessaro_owner = m.add_in_.tessaro_running ? c.sender : std::string();
    return Ok();
  };
  table[Row("UnfoldBatchService.GetTessaroBusy")] = [](CadModel& m, const CallContext&,
                                                       const WireValues&) {
    return Ok({Bool(m.add_in_.tessaro_busy)});
  };
  table[Row("UnfoldBatchService.SetTessaroBusy")] = [](CadModel& m, const CallContext&,
                                                       const WireValues& a) {
    m.add_in_.tessaro_busy = Flag(a, 0);
    return Ok();
  };
  table[Row("UnfoldBatchService.GetFormivaRunning")] = [](CadModel& m, const CallContext&,
                                                          const WireValues&) {
    return Ok({Bool(m.add_in_.formiva_running)});
  };
  table[Row("UnfoldBatchService.SetStartedWithArguments")] = [](CadModel& m, const CallContext&,
                                                                const WireValues& a) {
    m.add_in_.started_with_arguments = Flag(a, 0);
    return Ok();
  };
  table[Row("UnfoldBatchService.SetArguments")] = [](CadModel& m, const CallContext& c,
                                                     const WireValues& a) {
    AddInState& state = m.add_in_;
    state.arguments = Arg(a, 0).AsArray();
    Outcome outcome;
    // A further unfold program hands over its arguments: the registered one
    // hears of it (the registered one telling the add-in its own arguments
    // must not call itself back).
    if (state.tessaro_running && c.sender != state.tessaro_owner) {
      outcome.events =
          m.EventsFor(state.tessaro_owner, "OnAnotherTessaro",
                      {Bool(state.started_with_arguments), WireValue::List(state.arguments)});
    }
    return outcome;
  };
  table[Row("UnfoldBatchService.GetHelpLanguage")] = [](CadModel& m, const CallContext&,
                                                        const WireValues&) {
    return Ok({WireValue::Text(m.HelpLanguage())});
  };

  // The window's requests.
  table[Row("UnfoldBatchService.IsMaterialNameValid")] = [](CadModel& m, const CallContext&,
                                                            const WireValues& a) {
    const std::string name = Arg(a, 0).AsText();
    const auto& materials = m.scenario_.materials;
    const bool valid = materials.empty()
                           ? !name.empty()
                           : std::find(materials.begin(), materials.end(), name) != materials.end();
    return Ok({Bool(valid)});
  };
  table[Row("UnfoldBatchService.GetTargetFolder")] = [](CadModel& m, const CallContext&,
                                                        const WireValues&) {
    return Ok({WireValue::Text(m.memory_.unfold.target_folder)});
  };
  table[Row("UnfoldBatchService.SetTargetFolder")] = [](CadModel& m, const CallContext&,
                                                        const WireValues& a) {
    m.memory_.unfold.target_folder = Arg(a, 0).AsText();
    return m.SaveMemory() ? Ok() : Failed();
  };
  table[Row("UnfoldBatchService.GetFolderHistory")] = [](CadModel& m, const CallContext&,
                                                         const WireValues& a) {
    return m.FolderHistory(m.memory_.unfold, false, a);
  };
  table[Row("UnfoldBatchService.SetFolderHistory")] = [](CadModel& m, const CallContext&,
                                                         const WireValues& a) {
    return m.FolderHistory(m.memory_.unfold, true, a);
  };
  setting(Row("UnfoldBatchService.SetOwnerWindow"), kept);
  setting(Row("UnfoldBatchService.ShowParameterDialog"), kept);
  table[Row("UnfoldBatchService.GetConfigurationCount")] = [](CadModel& m, const CallContext&,
                                                              const WireValues& a) {
    auto& names = m.add_in_.unfold.configuration_names;
    names = ReadConfigurations(Arg(a, 0).AsText());
    return Ok({WireValue::Int32(static_cast<std::int32_t>(names.size()))});
  };
  table[Row("UnfoldBatchService.GetConfigurationName")] = [](CadModel& m, const CallContext&,
                                                             const WireValues& a) {
    const auto& names = m.add_in_.unfold.configuration_names;
    const auto index = Arg(a, 0).AsInteger();
    if (index < 0 || index >= static_cast<std::int64_t>(names.size())) {
      return Failed(cad::kInvalidArgument);
    }
    return Ok({WireValue::Text(names[static_cast<std::size_t>(index)])});
  };

  // The job settings of a batch.
  setting(Row("UnfoldBatchService.SetBackground"), kept);
  setting(Row("UnfoldBatchService.SetOperatorRun"), kept);
  setting(Row("UnfoldBatchService.SetTimingMacros"), kept);
  setting(Row("UnfoldBatchService.SetWorkFolder"),
          [](UnfoldJob& job, const WireValues& a) { job.work_folder = Arg(a, 0).AsText(); });
  setting(Row("UnfoldBatchService.SetFileNameAsPartName"), kept);
  setting(Row("UnfoldBatchService.SetSaveFolder"),
          [](UnfoldJob& job, const WireValues& a) { job.save_folder = Arg(a, 0).AsText(); });
  setting(Row("UnfoldBatchService.SetDefineAttributes"),
          [](UnfoldJob& job, const WireValues& a) { job.define_attributes = Flag(a, 0); });
  setting(Row("UnfoldBatchService.SetStopWhenNoMaterial"), kept);
  setting(Row("UnfoldBatchService.SetAnalyzeThickness"), kept);
  setting(Row("UnfoldBatchService.SetMaterialNameSources"),
          [](UnfoldJob& job, const WireValues& a) { job.fixed_material = Arg(a, 3).AsText(); });
  setting(Row("UnfoldBatchService.SetFrontFaceSearches"), kept);
  setting(Row("UnfoldBatchService.SetDeleteOriginals"),
          [](UnfoldJob& job, const WireValues& a) { job.delete_originals = Flag(a, 0); });
  setting(Row("UnfoldBatchService.SetKeepLog"),
          [](UnfoldJob& job, const WireValues& a) { job.keep_log = Flag(a, 0); });
  setting(Row("UnfoldBatchService.SetKeepImportsOnError"), kept);
  setting(Row("UnfoldBatchService.SetUnfoldOptions"), [](UnfoldJob& job, const WireValues& a) {
    job.add_suffix = Flag(a, 2);
    job.suffix = Arg(a, 3).AsText();
  });
  setting(Row("UnfoldBatchService.SetStartTime"), kept);

  // The entries of a batch.
  table[Row("UnfoldBatchService.ResetEntry")] = [](CadModel& m, const CallContext&,
                                                   const WireValues&) {
    m.add_in_.unfold.entry.reset();
    return Ok();
  };
  table[Row("UnfoldBatchService.BeginBatch")] = [](CadModel& m, const CallContext&,
                                                   const WireValues&) {
    m.unfold_player_.BeginBatch();
    m.add_in_.unfold.entry.reset();
    m.add_in_.unfold.committed.clear();
    return Ok();
  };
  table[Row("UnfoldBatchService.EndBatch")] = [](CadModel& m, const CallContext&,
                                                 const WireValues&) {
    m.add_in_.unfold.entry.reset();
    m.add_in_.unfold.no_file_import = false;
    return Ok();
  };
  table[Row("UnfoldBatchService.SetFileEntry")] = [](CadModel& m, const CallContext&,
                                                     const WireValues& a) {
    const auto& pair = Arg(a, 0).AsArray();
    if (pair.empty() || !pair[0].IsText() || pair[0].AsText().empty()) {
      return Failed(cad::kInvalidArgument);
    }
    m.add_in_.unfold.entry =
        UnfoldEntry{pair[0].AsText(), pair.size() > 1 ? pair[1].AsText() : std::string()};
    return Ok();
  };
  table[Row("UnfoldBatchService.SetLastEntry")] = [](CadModel& m, const CallContext&,
                                                     const WireValues& a) {
    m.add_in_.unfold.last_entry = Flag(a, 0);
    return Ok();
  };
  table[Row("UnfoldBatchService.SetNoFileImport")] = [](CadModel& m, const CallContext&,
                                                        const WireValues& a) {
    m.add_in_.unfold.no_file_import = Flag(a, 0);
    return Ok();
  };
  table[Row("UnfoldBatchService.CommitEntry")] = [](CadModel& m, const CallContext&,
                                                    const WireValues& a) {
    return m.CommitUnfoldEntry(Arg(a, 1).AsText());
  };
  table[Row("UnfoldBatchService.GetLogFolder")] = [](CadModel& m, const CallContext&,
                                                     const WireValues&) {
    const std::string folder = m.LogFolder();
    return folder.empty() ? Failed() : Ok({WireValue::Text(folder)});
  };
}

Outcome CadModel::CommitUnfoldEntry(const std::string& folder) {
  UnfoldRun& run = add_in_.unfold;
  const std::string log_folder = LogFolder();
  if (!run.no_file_import && !run.entry) {
    return Failed(cad::kInvalidArgument);
  }
  ++add_in_.committed_entries;
  CommittedUnfoldEntry committed;
  if (!run.no_file_import) {
    committed.path = run.entry->path;
    committed.configuration = run.entry->configuration;
  }
  committed.folder = folder;
  committed.last = run.last_entry;
  committed.no_file_import = run.no_file_import;
  run.committed.push_back(std::move(committed));
  run.last_entry = false;
  // Without a work folder or a log folder there is nowhere to log: a failure, never the logs
  // in whatever folder the CAD was started in.
  if (log_folder.empty()) {
    run.entry.reset();
    return Failed();
  }
  if (run.no_file_import) {
    return unfold_player_.RecordNoFileImport(run.job, log_folder, LocalTimeText()) ? Ok()
                                                                                   : Failed();
  }
  const UnfoldResult result =
      unfold_player_.Process(run.job, *run.entry, log_folder, LocalTimeText());
  run.entry.reset();
  // A file that could not be unfolded is the add-in's to report in its log;
  // the hand-off itself went through. An output or log it could not write
  // (a full or read-only folder) is a failure the program must learn of.
  return result.written ? Ok() : Failed();
}

}  // namespace cadsim
