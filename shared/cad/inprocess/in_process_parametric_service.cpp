/*
 * Answers the parametric service's calls in memory: the operation name, the arguments as text and
 * a callback go to core_->Invoke, and the callback works on the AddInState behind core_->AddIn().
 * State changes happen only while call.Ok() holds, and getters pass the stored value through the
 * CallContext before adding it as the result. Options that no getter here reads go through Record
 * and change no state. SetFormivaBusy with a true value clears the workbooks, macros and commit
 * count, so it has to come before they are handed over; GetResultText later answers from the
 * workbooks added since.
 */
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "shared/cad/inprocess/core.h"
#include "shared/cad/inprocess/in_process_objects.h"
#include "shared/cad/value_text.h"

namespace cad::inprocess {
namespace {
// Both services use operation names such as GetTargetFolder, so this name tells Invoke whose
// operation it is.
constexpr const char* kObject = "ParametricService";
}  // namespace

// The empty callback leaves AddInState alone, so a setter built on this only passes its name and
// argument texts to Invoke and returns the resulting Status.
Status InProcessParametricService::Record(const char* operation,
                                          std::vector<std::string> arguments) {
  return core_->Invoke(kObject, operation, std::move(arguments), generation_, [](CallContext&) {});
}

Status InProcessParametricService::SetFormivaRunning(VariantBool running) {
  return core_->Invoke(kObject, "SetFormivaRunning", {ValueText(running)}, generation_,
                       [&](CallContext& call) {
                         if (call.Ok()) {
                           core_->AddIn().formiva_running = running;
                         }
                       });
}

Status InProcessParametricService::GetFormivaRunning(VariantBool& running) {
  return core_->Invoke(kObject, "GetFormivaRunning", {}, generation_, [&](CallContext& call) {
    // The stored flag goes through call.Bool instead of straight to the caller, so the context
    // decides the final value. AddResult must come afterwards to take the value the caller really
    // receives.
    running = call.Bool(0, core_->AddIn().formiva_running);
    call.AddResult(ValueText(running));
  });
}

Status InProcessParametricService::SetFormivaBusy(VariantBool busy) {
  return core_->Invoke(kObject, "SetFormivaBusy", {ValueText(busy)}, generation_,
                       [&](CallContext& call) {
                         if (!call.Ok()) {
                           return;
                         }
                         AddInState& state = core_->AddIn();
                         state.formiva_busy = busy;
                         // Setting busy to false keeps the workbooks, so GetResultText still
                         // recognises them once the run is over. The result_texts and the
                         // executions counter survive both values.
                         if (busy.IsTrue()) {
                           // A new run begins: forget what the last one handed over.
                           state.workbooks.clear();
                           state.macro_names.clear();
                           state.macro_paths.clear();
                           state.committed_workbooks = 0;
                         }
                       });
}

Status InProcessParametricService::GetFormivaBusy(VariantBool& busy) {
  return core_->Invoke(kObject, "GetFormivaBusy", {}, generation_, [&](CallContext& call) {
    busy = call.Bool(0, core_->AddIn().formiva_busy);
    call.AddResult(ValueText(busy));
  });
}

Status InProcessParametricService::GetTessaroRunning(VariantBool& running) {
  return core_->Invoke(kObject, "GetTessaroRunning", {}, generation_, [&](CallContext& call) {
    running = call.Bool(0, core_->AddIn().tessaro_running);
    call.AddResult(ValueText(running));
  });
}

Status InProcessParametricService::IsReady(VariantBool& ready) {
  return core_->Invoke(kObject, "IsReady", {}, generation_, [&](CallContext& call) {
    ready = call.Bool(0, core_->AddIn().parametric_ready);
    call.AddResult(ValueText(ready));
  });
}

Status InProcessParametricService::GetHelpLanguage(BStr& language) {
  return core_->Invoke(kObject, "GetHelpLanguage", {}, generation_, [&](CallContext& call) {
    language = call.Text(0, core_->AddIn().help_language);
    call.AddResult(ValueText(language));
  });
}

Status InProcessParametricService::GetFolderHistory(std::int16_t index, BStr& folder) {
  return core_->Invoke(kObject, "GetFolderHistory", {ValueText(index)}, generation_,
                       [&](CallContext& call) {
                         const auto& history = core_->AddIn().parametric_folder_history;
                         // Indexes are map keys, not positions: with folders stored under 0 and 3,
                         // index 1 is merely absent and offers a default BStr instead of failing
                         // the call.
                         const auto it = history.find(index);
                         folder = call.Text(0, it == history.end() ? BStr() : it->second);
                         call.AddResult(ValueText(folder));
                       });
}

Status InProcessParametricService::SetFolderHistory(std::int16_t index, const BStr& folder) {
  return core_->Invoke(kObject, "SetFolderHistory", {ValueText(index), ValueText(folder)},
                       generation_, [&](CallContext& call) {
                         if (call.Ok()) {
                           // The first call for an index creates its slot and later ones overwrite
                           // it; setting index 2 twice leaves only the second folder.
                           core_->AddIn().parametric_folder_history[index] = folder;
                         }
                       });
}

Status InProcessParametricService::GetTargetFolder(BStr& folder) {
  return core_->Invoke(kObject, "GetTargetFolder", {}, generation_, [&](CallContext& call) {
    folder = call.Text(0, core_->AddIn().parametric_target_folder);
    call.AddResult(ValueText(folder));
  });
}

Status InProcessParametricService::GetResultCaption(BStr& caption) {
  return core_->Invoke(kObject, "GetResultCaption", {}, generation_, [&](CallContext& call) {
    caption = call.Text(0, core_->AddIn().result_caption);
    call.AddResult(ValueText(caption));
  });
}

Status InProcessParametricService::GetUnfoldDrawingHidden(std::int32_t& hidden) {
  return core_->Invoke(kObject, "GetUnfoldDrawingHidden", {}, generation_, [&](CallContext& call) {
    hidden = call.Int(0, core_->AddIn().unfold_drawing_hidden);
    call.AddResult(ValueText(hidden));
  });
}

Status InProcessParametricService::SetBackground(VariantBool background) {
  return Record("SetBackground", {ValueText(background)});
}

Status InProcessParametricService::SetOperatorRun(VariantBool operator_run) {
  return Record("SetOperatorRun", {ValueText(operator_run)});
}

Status InProcessParametricService::SetTargetFolder(const BStr& folder) {
  return core_->Invoke(kObject, "SetTargetFolder", {ValueText(folder)}, generation_,
                       [&](CallContext& call) {
                         if (call.Ok()) {
                           core_->AddIn().parametric_target_folder = folder;
                         }
                       });
}

Status InProcessParametricService::SetFixModelFolder(VariantBool on) {
  return Record("SetFixModelFolder", {ValueText(on)});
}

Status InProcessParametricService::SetModelFolder(const BStr& folder) {
  return Record("SetModelFolder", {ValueText(folder)});
}

Status InProcessParametricService::SetFixSaveFolder(VariantBool on) {
  return Record("SetFixSaveFolder", {ValueText(on)});
}

Status InProcessParametricService::SetSaveFolder(const BStr& folder) {
  return Record("SetSaveFolder", {ValueText(folder)});
}

Status InProcessParametricService::SetCreateUnfoldDrawing(VariantBool on) {
  return Record("SetCreateUnfoldDrawing", {ValueText(on)});
}

Status InProcessParametricService::SetLargeAssemblyMode(VariantBool on) {
  return Record("SetLargeAssemblyMode", {ValueText(on)});
}

Status InProcessParametricService::SetDeleteExcelFiles(VariantBool on) {
  return Record("SetDeleteExcelFiles", {ValueText(on)});
}

Status InProcessParametricService::SetKeepExcelOnError(VariantBool on) {
  return Record("SetKeepExcelOnError", {ValueText(on)});
}

Status InProcessParametricService::AddWorkbook(const BStr& path) {
  return core_->Invoke(kObject, "AddWorkbook", {ValueText(path)}, generation_,
                       [&](CallContext& call) {
                         if (call.Ok()) {
                           // Paths are appended in call order without a duplicate check.
                           // GetResultText compares the text as given, so a result has to be asked
                           // for with the same spelling.
                           core_->AddIn().workbooks.push_back(path.Text());
                         }
                       });
}

Status InProcessParametricService::SetMacroNames(std::int32_t timing, const VariantArray& names) {
  return core_->Invoke(kObject, "SetMacroNames", {ValueText(timing), ValueText(names)}, generation_,
                       [&](CallContext& call) {
                         if (call.Ok()) {
                           // Each timing has its own list: a second call for one timing replaces
                           // its names and leaves the others untouched. Paths live in a separate
                           // map, and nothing here compares the two.
                           core_->AddIn().macro_names[timing] = names;
                         }
                       });
}

Status InProcessParametricService::SetMacroPaths(std::int32_t timing, const VariantArray& paths) {
  return core_->Invoke(kObject, "SetMacroPaths", {ValueText(timing), ValueText(paths)}, generation_,
                       [&](CallContext& call) {
                         if (call.Ok()) {
                           core_->AddIn().macro_paths[timing] = paths;
                         }
                       });
}

Status InProcessParametricService::CommitEntry() {
  return core_->Invoke(kObject, "CommitEntry", {}, generation_, [&](CallContext& call) {
    if (call.Ok()) {
      // Counts without looking at the workbook list: two commits after SetFormivaBusy(true) give
      // 2, and the next true value returns the count to 0.
      ++core_->AddIn().committed_workbooks;
    }
  });
}

Status InProcessParametricService::Execute() {
  return core_->Invoke(kObject, "Execute", {}, generation_, [&](CallContext& call) {
    if (call.Ok()) {
      // Only counts the request and produces no result text. The count carries on across runs
      // because SetFormivaBusy does not reset it.
      ++core_->AddIn().executions;
    }
  });
}

Status InProcessParametricService::GetResultText(const BStr& path, BStr& text) {
  return core_->Invoke(
      kObject, "GetResultText", {ValueText(path)}, generation_, [&](CallContext& call) {
        const AddInState& state = core_->AddIn();
        BStr known;
        // The order of the tests decides the answer: a text stored for this path wins, then an
        // empty path means the general text, then an added workbook gets the default text. An
        // added path without its own text thus yields default_result_text, but reaches the last
        // branch once SetFormivaBusy(true) has emptied the list.
        if (const auto it = state.result_texts.find(path.Text()); it != state.result_texts.end()) {
          known = it->second;
        } else if (path.Text().empty()) {
          known = state.general_result_text;
        } else if (std::find(state.workbooks.begin(), state.workbooks.end(), path.Text()) !=
                   state.workbooks.end()) {
          known = state.default_result_text;
        } else if (call.Ok() && !call.HasOut(0)) {
          // A path the add-in was never given has no result.
          call.Fail(kInvalidArgument);
        }
        // Also runs after Fail, with known still default-constructed, so the caller's text is
        // assigned on that path too.
        text = call.Text(0, known);
        call.AddResult(ValueText(text));
      });
}

}  // namespace cad::inprocess
