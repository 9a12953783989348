/*
 * Answers the unfold batch service's calls in memory, each through core_->Invoke with a callback
 * that works on AddInState. The central path is the batch: SetTessaroBusy with a true value resets
 * the run, BeginBatch opens the batch, and SetFileEntry and SetLastEntry prepare one entry.
 * CommitEntry turns the prepared values into a CommittedEntry and clears them for the next one,
 * until EndBatch closes the batch. Options that play no part in this go through Record, which
 * stores nothing. GetConfigurationName depends in a similar way on an earlier
 * GetConfigurationCount, whose path it reuses.
 */
#include <string>
#include <utility>
#include <vector>

#include "shared/cad/inprocess/core.h"
#include "shared/cad/inprocess/in_process_objects.h"
#include "shared/cad/value_text.h"

namespace cad::inprocess {
namespace {
constexpr const char* kObject = "UnfoldBatchService";
}  // namespace

// Serves setters whose values no other method here reads. Since AddInState is untouched, their
// order relative to the batch calls makes no difference to what CommitEntry does.
Status InProcessUnfoldBatchService::Record(const char* operation,
                                           std::vector<std::string> arguments) {
  return core_->Invoke(kObject, operation, std::move(arguments), generation_, [](CallContext&) {});
}

Status InProcessUnfoldBatchService::GetTessaroRunning(VariantBool& running) {
  return core_->Invoke(kObject, "GetTessaroRunning", {}, generation_, [&](CallContext& call) {
    running = call.Bool(0, core_->AddIn().tessaro_running);
    call.AddResult(ValueText(running));
  });
}

Status InProcessUnfoldBatchService::SetTessaroRunning(VariantBool running) {
  return core_->Invoke(kObject, "SetTessaroRunning", {ValueText(running)}, generation_,
                       [&](CallContext& call) {
                         if (call.Ok()) {
                           core_->AddIn().tessaro_running = running;
                         }
                       });
}

Status InProcessUnfoldBatchService::GetTessaroBusy(VariantBool& busy) {
  return core_->Invoke(kObject, "GetTessaroBusy", {}, generation_, [&](CallContext& call) {
    busy = call.Bool(0, core_->AddIn().tessaro_busy);
    call.AddResult(ValueText(busy));
  });
}

Status InProcessUnfoldBatchService::SetTessaroBusy(VariantBool busy) {
  return core_->Invoke(kObject, "SetTessaroBusy", {ValueText(busy)}, generation_,
                       [&](CallContext& call) {
                         // Leaving early keeps a failed call from wiping the run data: the flag
                         // and the reset take effect together or not at all.
                         if (!call.Ok()) {
                           return;
                         }
                         AddInState& state = core_->AddIn();
                         state.tessaro_busy = busy;
                         // Target folder, folder history, arguments and log_folder survive the
                         // reset, and a false value clears nothing, so the committed entries
                         // outlast the run. Because this closes the batch and empties work_folder,
                         // BeginBatch and SetWorkFolder have to follow this call, not precede it.
                         if (busy.IsTrue()) {
                           // A new run begins: forget what the last one handed over.
                           state.work_folder = BStr();
                           state.timing_macros.clear();
                           state.batch_open = false;
                           state.batch_entry_count = 0;
                           state.pending_entry.clear();
                           state.last_entry = false;
                           state.no_file_import = false;
                           state.committed.clear();
                         }
                       });
}

Status InProcessUnfoldBatchService::GetFormivaRunning(VariantBool& running) {
  return core_->Invoke(kObject, "GetFormivaRunning", {}, generation_, [&](CallContext& call) {
    running = call.Bool(0, core_->AddIn().formiva_running);
    call.AddResult(ValueText(running));
  });
}

Status InProcessUnfoldBatchService::SetStartedWithArguments(VariantBool started_with_arguments) {
  return core_->Invoke(kObject, "SetStartedWithArguments", {ValueText(started_with_arguments)},
                       generation_, [&](CallContext& call) {
                         if (call.Ok()) {
                           core_->AddIn().started_with_arguments = started_with_arguments;
                         }
                       });
}

// Replaces the whole list but does not touch started_with_arguments, which changes only through
// its own setter and is not derived from the list.
Status InProcessUnfoldBatchService::SetArguments(const VariantArray& arguments) {
  return core_->Invoke(kObject, "SetArguments", {ValueText(arguments)}, generation_,
                       [&](CallContext& call) {
                         if (call.Ok()) {
                           core_->AddIn().arguments = arguments;
                         }
                       });
}

Status InProcessUnfoldBatchService::GetHelpLanguage(BStr& language) {
  return core_->Invoke(kObject, "GetHelpLanguage", {}, generation_, [&](CallContext& call) {
    language = call.Text(0, core_->AddIn().help_language);
    call.AddResult(ValueText(language));
  });
}

Status InProcessUnfoldBatchService::IsMaterialNameValid(const BStr& name, VariantBool& valid) {
  return core_->Invoke(kObject, "IsMaterialNameValid", {ValueText(name)}, generation_,
                       [&](CallContext& call) {
                         const auto& names = core_->AddIn().valid_material_names;
                         // While names is unset, nothing restricts the choice and every name is
                         // valid. A list that is set but empty does the opposite and makes every
                         // name invalid. An unknown name is an ordinary false answer, not a failed
                         // call.
                         const bool known = !names || names->count(name.Text()) > 0;
                         valid = call.Bool(0, VariantBool::From(known));
                         call.AddResult(ValueText(valid));
                       });
}

Status InProcessUnfoldBatchService::GetTargetFolder(BStr& folder) {
  return core_->Invoke(kObject, "GetTargetFolder", {}, generation_, [&](CallContext& call) {
    folder = call.Text(0, core_->AddIn().unfold_target_folder);
    call.AddResult(ValueText(folder));
  });
}

Status InProcessUnfoldBatchService::SetTargetFolder(const BStr& folder) {
  return core_->Invoke(kObject, "SetTargetFolder", {ValueText(folder)}, generation_,
                       [&](CallContext& call) {
                         if (call.Ok()) {
                           // Kept apart from parametric_target_folder, so the two services do not
                           // overwrite each other's target.
                           core_->AddIn().unfold_target_folder = folder;
                         }
                       });
}

Status InProcessUnfoldBatchService::GetFolderHistory(std::int16_t index, BStr& folder) {
  return core_->Invoke(kObject, "GetFolderHistory", {ValueText(index)}, generation_,
                       [&](CallContext& call) {
                         const auto& history = core_->AddIn().unfold_folder_history;
                         const auto it = history.find(index);
                         // An index that was never stored offers a default BStr instead of failing
                         // the call. The parametric service has its own history, so the same index
                         // can hold different folders in each.
                         folder = call.Text(0, it == history.end() ? BStr() : it->second);
                         call.AddResult(ValueText(folder));
                       });
}

Status InProcessUnfoldBatchService::SetFolderHistory(std::int16_t index, const BStr& folder) {
  return core_->Invoke(kObject, "SetFolderHistory", {ValueText(index), ValueText(folder)},
                       generation_, [&](CallContext& call) {
                         if (call.Ok()) {
                           core_->AddIn().unfold_folder_history[index] = folder;
                         }
                       });
}

Status InProcessUnfoldBatchService::SetOwnerWindow(std::int32_t owner_window) {
  return core_->Invoke(kObject, "SetOwnerWindow", {ValueText(owner_window)}, generation_,
                       [&](CallContext& call) {
                         if (call.Ok()) {
                           core_->AddIn().owner_window = owner_window;
                         }
                       });
}

Status InProcessUnfoldBatchService::ShowParameterDialog() {
  return core_->Invoke(kObject, "ShowParameterDialog", {}, generation_, [&](CallContext& call) {
    if (call.Ok()) {
      // Counts how often the dialog was asked for; the callback displays nothing, and
      // SetTessaroBusy does not reset the count.
      ++core_->AddIn().parameter_dialog_shows;
    }
  });
}

Status InProcessUnfoldBatchService::GetConfigurationCount(const BStr& path, std::int32_t& count) {
  return core_->Invoke(
      kObject, "GetConfigurationCount", {ValueText(path)}, generation_, [&](CallContext& call) {
        AddInState& state = core_->AddIn();
        const auto it = state.configurations.find(path.Text());
        // A path without an entry counts as 0 configurations and does not fail the call.
        const auto known =
            it == state.configurations.end() ? 0 : static_cast<std::int32_t>(it->second.size());
        count = call.Int(0, known);
        // Remembers the path for GetConfigurationName, which receives only an index. This happens
        // even for an unknown path, after which no name can be found until another file is
        // counted. A failed call leaves the earlier path in place.
        if (call.Ok()) {
          state.counted_configurations_path = path.Text();
        }
        call.AddResult(ValueText(count));
      });
}

Status InProcessUnfoldBatchService::GetConfigurationName(std::int16_t index, BStr& name) {
  return core_->Invoke(
      kObject, "GetConfigurationName", {ValueText(index)}, generation_, [&](CallContext& call) {
        const AddInState& state = core_->AddIn();
        BStr known;
        // Looks in the file counted last, so GetConfigurationCount has to come first, and counting
        // another path in between changes which names come back.
        const auto it = state.configurations.find(state.counted_configurations_path);
        // Valid indexes run from 0 to size minus 1: with two names, 0 and 1 are found, while 2 and
        // -1 go to the other branch. The sign is tested before the cast because a negative index
        // would become a huge unsigned number.
        if (it != state.configurations.end() && index >= 0 &&
            static_cast<std::size_t>(index) < it->second.size()) {
          known = it->second[static_cast<std::size_t>(index)];
        } else if (call.Ok() && !call.HasOut(0)) {
          call.Fail(kInvalidArgument);
        }
        name = call.Text(0, known);
        call.AddResult(ValueText(name));
      });
}

Status InProcessUnfoldBatchService::SetBackground(VariantBool background) {
  return Record("SetBackground", {ValueText(background)});
}

Status InProcessUnfoldBatchService::SetOperatorRun(VariantBool operator_run) {
  return Record("SetOperatorRun", {ValueText(operator_run)});
}

Status InProcessUnfoldBatchService::SetTimingMacros(const VariantArray& macros) {
  return core_->Invoke(kObject, "SetTimingMacros", {ValueText(macros)}, generation_,
                       [&](CallContext& call) {
                         if (call.Ok()) {
                           // A single array covers all timings here, unlike the parametric service
                           // with its list per timing number, so each call replaces everything set
                           // before.
                           core_->AddIn().timing_macros = macros;
                         }
                       });
}

Status InProcessUnfoldBatchService::SetWorkFolder(const BStr& folder) {
  return core_->Invoke(kObject, "SetWorkFolder", {ValueText(folder)}, generation_,
                       [&](CallContext& call) {
                         if (call.Ok()) {
                           // GetLogFolder falls back to this folder while log_folder is unset.
                           core_->AddIn().work_folder = folder;
                         }
                       });
}

Status InProcessUnfoldBatchService::SetFileNameAsPartName(VariantBool on) {
  return Record("SetFileNameAsPartName", {ValueText(on)});
}

Status InProcessUnfoldBatchService::SetSaveFolder(const BStr& folder) {
  return Record("SetSaveFolder", {ValueText(folder)});
}

Status InProcessUnfoldBatchService::SetDefineAttributes(VariantBool on) {
  return Record("SetDefineAttributes", {ValueText(on)});
}

Status InProcessUnfoldBatchService::SetStopWhenNoMaterial(VariantBool on) {
  return Record("SetStopWhenNoMaterial", {ValueText(on)});
}

Status InProcessUnfoldBatchService::SetAnalyzeThickness(VariantBool on) {
  return Record("SetAnalyzeThickness", {ValueText(on)});
}

Status InProcessUnfoldBatchService::SetMaterialNameSources(const CodeArray& sources,
                                                           const BStr& material_table_path,
                                                           const BStr& property_name,
                                                           const BStr& fixed_name) {
  // All four values are passed whatever sources contains; no check here ties a source to the path
  // or name that goes with it.
  return Record("SetMaterialNameSources", {ValueText(sources), ValueText(material_table_path),
                                           ValueText(property_name), ValueText(fixed_name)});
}

Status InProcessUnfoldBatchService::SetFrontFaceSearches(
    const CodeArray& searches, std::uint32_t face_color, double fillet_size,
    double develop_direction, double triangle_depth, VariantBool get_thickness,
    VariantBool unfold_by_xy) {
  // The texts carry no parameter names, so their order is their only meaning and has to stay that
  // of the parameter list.
  return Record("SetFrontFaceSearches",
                {ValueText(searches), ValueText(face_color), ValueText(fillet_size),
                 ValueText(develop_direction), ValueText(triangle_depth), ValueText(get_thickness),
                 ValueText(unfold_by_xy)});
}

Status InProcessUnfoldBatchService::SetDeleteOriginals(VariantBool on) {
  return Record("SetDeleteOriginals", {ValueText(on)});
}

Status InProcessUnfoldBatchService::SetKeepLog(VariantBool on) {
  return Record("SetKeepLog", {ValueText(on)});
}

Status InProcessUnfoldBatchService::SetKeepImportsOnError(VariantBool on) {
  return Record("SetKeepImportsOnError", {ValueText(on)});
}

Status InProcessUnfoldBatchService::SetUnfoldOptions(VariantBool batch_unfold,
                                                     VariantBool second_flag,
                                                     VariantBool add_suffix, const BStr& suffix) {
  return Record("SetUnfoldOptions", {ValueText(batch_unfold), ValueText(second_flag),
                                     ValueText(add_suffix), ValueText(suffix)});
}

Status InProcessUnfoldBatchService::SetStartTime(const BStr& start_time) {
  return Record("SetStartTime", {ValueText(start_time)});
}

Status InProcessUnfoldBatchService::ResetEntry() {
  return core_->Invoke(kObject, "ResetEntry", {}, generation_, [&](CallContext& call) {
    if (call.Ok()) {
      // Drops the prepared entry without committing it. Entries already committed, the open batch
      // and the no-file mode stay as they are.
      core_->AddIn().pending_entry.clear();
      core_->AddIn().last_entry = false;
    }
  });
}

Status InProcessUnfoldBatchService::BeginBatch(std::int32_t entry_count, VariantBool background,
                                               VariantBool third_flag) {
  return core_->Invoke(kObject, "BeginBatch",
                       {ValueText(entry_count), ValueText(background), ValueText(third_flag)},
                       generation_, [&](CallContext& call) {
                         if (call.Ok()) {
                           // Opens the gate that CommitEntry tests. Entries committed earlier in
                           // the run are kept, and the entry count is stored without CommitEntry
                           // comparing against it.
                           core_->AddIn().batch_open = true;
                           core_->AddIn().batch_entry_count = entry_count;
                         }
                       });
}

Status InProcessUnfoldBatchService::EndBatch() {
  return core_->Invoke(kObject, "EndBatch", {}, generation_, [&](CallContext& call) {
    if (call.Ok()) {
      // Refuses further commits until the next BeginBatch, but keeps the committed list and an
      // entry that is still pending.
      core_->AddIn().batch_open = false;
    }
  });
}

Status InProcessUnfoldBatchService::SetFileEntry(const VariantArray& entry) {
  return core_->Invoke(
      kObject, "SetFileEntry", {ValueText(entry)}, generation_, [&](CallContext& call) {
        // The add-in takes exactly a path and a configuration name.
        if (call.Ok() && (entry.size() != 2 || !entry[0].IsText() || !entry[1].IsText())) {
          call.Fail(kInvalidArgument);
        }
        // Ok is asked again because the check above may just have failed the call, and a bad entry
        // must not replace the pending one.
        if (call.Ok()) {
          core_->AddIn().pending_entry = entry;
        }
      });
}

Status InProcessUnfoldBatchService::SetLastEntry(VariantBool last) {
  return core_->Invoke(kObject, "SetLastEntry", {ValueText(last)}, generation_,
                       [&](CallContext& call) {
                         if (call.Ok()) {
                           // Applies to the next successful commit only, since CommitEntry copies
                           // the flag and sets it back to false. It therefore has to be set before
                           // the commit it belongs to.
                           core_->AddIn().last_entry = last.IsTrue();
                         }
                       });
}

// With the batch open and the no-file mode off, pending_entry must hold 2 elements; a second
// commit without a new SetFileEntry finds 0 and fails with kFail. mode and option go out as call
// arguments but are not kept in the CommittedEntry.
Status InProcessUnfoldBatchService::CommitEntry(std::int32_t mode, const BStr& folder,
                                                std::int32_t option) {
  return core_->Invoke(
      kObject, "CommitEntry", {ValueText(mode), ValueText(folder), ValueText(option)}, generation_,
      [&](CallContext& call) {
        AddInState& state = core_->AddIn();
        // An entry is taken only inside a batch, and only with a file unless
        // the no-file mode is on.
        if (call.Ok() &&
            (!state.batch_open || (!state.no_file_import && state.pending_entry.size() != 2))) {
          call.Fail(kFail);
        }
        // A refused commit keeps the pending entry and the last flag, so the caller can open the
        // batch and commit again without preparing them anew.
        if (!call.Ok()) {
          return;
        }
        CommittedEntry entry;
        // Reading both elements is valid because the check above let only a two-element entry
        // through in this mode. In no-file mode path and configuration keep their initial values,
        // even if an entry was prepared.
        if (!state.no_file_import) {
          entry.path = state.pending_entry[0].AsText().Text();
          entry.configuration = state.pending_entry[1].AsText().Text();
        }
        entry.folder = folder.Text();
        entry.last = state.last_entry;
        entry.no_file_import = state.no_file_import;
        state.committed.push_back(std::move(entry));
        // Each commit uses up its entry and flag, or the next one would repeat the same file.
        // After SetLastEntry(true), the first commit has last set to true and the second to false.
        state.pending_entry.clear();
        state.last_entry = false;
      });
}

Status InProcessUnfoldBatchService::SetNoFileImport(VariantBool on) {
  return core_->Invoke(kObject, "SetNoFileImport", {ValueText(on)}, generation_,
                       [&](CallContext& call) {
                         if (call.Ok()) {
                           // Unlike last_entry, this mode stays on from commit to commit until it
                           // is switched off or SetTessaroBusy(true) resets it; ResetEntry leaves
                           // it alone.
                           core_->AddIn().no_file_import = on.IsTrue();
                         }
                       });
}

Status InProcessUnfoldBatchService::GetLogFolder(BStr& folder) {
  return core_->Invoke(kObject, "GetLogFolder", {}, generation_, [&](CallContext& call) {
    const AddInState& state = core_->AddIn();
    // A log_folder that is set wins even when its text is empty, and work_folder is then not
    // consulted. Otherwise the answer is the folder from SetWorkFolder, so after
    // SetTessaroBusy(true) there is none until that is called again.
    const BStr known = state.log_folder ? BStr(*state.log_folder) : state.work_folder;
    // Without a folder the add-in has written no log to report.
    if (call.Ok() && !call.HasOut(0) && known.Text().empty()) {
      call.Fail(kFail);
    }
    folder = call.Text(0, known);
    call.AddResult(ValueText(folder));
  });
}

}  // namespace cad::inprocess
