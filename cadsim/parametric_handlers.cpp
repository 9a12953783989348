// The add-in's parametric service (ParametricService): registration, the window's requests and
// the runs Formiva hands over.
#include "cadsim/answers.h"
#include "cadsim/cad_model.h"

namespace cadsim {

namespace {

using namespace answers;
using cad::wire::Row;

}  // namespace

// Fills the table slots of ParametricService, where Row turns an operation name into the index of
// its slot. The handlers take the model as a parameter instead of capturing this. A run builds up
// in add_in_.parametric: the option setters and AddWorkbook fill the open entry, CommitEntry moves
// it to the committed list, Execute plays that list, and GetResultText reads the texts afterwards.
void CadModel::AddParametricHandlers(HandlerTable& table) {
  // An option of the run; options that were not passed keep their defaults.
  const auto option = [&table](std::size_t row,
                               void (*apply)(ParametricOptions&, const WireValues&)) {
    // The stored handler holds a copy of the function pointer apply and no reference to table,
    // which option needs only while registering. Because apply is a plain function pointer, the
    // lambdas passed to option cannot capture anything.
    table[row] = [apply](CadModel& m, const CallContext&, const WireValues& a) {
      apply(m.add_in_.parametric.options, a);
      return Ok();
    };
  };

  table[Row("ParametricService.SetFormivaRunning")] = [](CadModel& m, const CallContext& c,
                                                         const WireValues& a) {
    m.add_in_.formiva_running = Flag(a, 0);
    // The sender that registers becomes the owner, which GetFormivaRunning compares with later
    // callers. Switching the flag off clears the owner too.
    m.add_in_.formiva_owner = m.add_in_.formiva_running ? c.sender : std::string();
    return Ok();
  };
  table[Row("ParametricService.GetFormivaRunning")] = [](CadModel& m, const CallContext& c,
                                                         const WireValues&) {
    const AddInState& state = m.add_in_;
    // The caller gets the flag in either case, and the event comes on top of it. If A has
    // registered and asks, it gets TRUE and no event; if B then asks, B gets TRUE and A gets
    // OnAnotherFormiva.
    Outcome outcome = Ok({Bool(state.formiva_running)});
    // A further parametric program asks: the registered one hears of it.
    if (state.formiva_running && c.sender != state.formiva_owner) {
      outcome.events = m.EventsFor(state.formiva_owner, "OnAnotherFormiva", {});
    }
    return outcome;
  };
  table[Row("ParametricService.SetFormivaBusy")] = [](CadModel& m, const CallContext&,
                                                      const WireValues& a) {
    m.add_in_.formiva_busy = Flag(a, 0);
    return Ok();
  };
  table[Row("ParametricService.GetFormivaBusy")] = [](CadModel& m, const CallContext&,
                                                      const WireValues&) {
    return Ok({Bool(m.add_in_.formiva_busy)});
  };
  // The flag is set through UnfoldBatchService.SetTessaroRunning; both services work on the same
  // add_in_ state.
  table[Row("ParametricService.GetTessaroRunning")] = [](CadModel& m, const CallContext&,
                                                         const WireValues&) {
    return Ok({Bool(m.add_in_.tessaro_running)});
  };
  table[Row("ParametricService.IsReady")] = [](CadModel& m, const CallContext& c,
                                               const WireValues&) {
    // The answer is worked out from the time of the call, so a program that got FALSE has to ask
    // again.
    return Ok({Bool(m.AddInLoaded(c.now_ms))});
  };
  table[Row("ParametricService.GetHelpLanguage")] = [](CadModel& m, const CallContext&,
                                                       const WireValues&) {
    return Ok({WireValue::Text(m.HelpLanguage())});
  };

  // The window's requests.
  table[Row("ParametricService.GetFolderHistory")] = [](CadModel& m, const CallContext&,
                                                        const WireValues& a) {
    // The second argument tells the two history operations apart: false here, true in
    // SetFolderHistory.
    return m.FolderHistory(m.memory_.parametric, false, a);
  };
  table[Row("ParametricService.SetFolderHistory")] = [](CadModel& m, const CallContext&,
                                                        const WireValues& a) {
    return m.FolderHistory(m.memory_.parametric, true, a);
  };
  // Reads the remembered folder and not the options of the run, so the answer outlives the reset
  // of the options in CommitEntry and Execute.
  table[Row("ParametricService.GetTargetFolder")] = [](CadModel& m, const CallContext&,
                                                       const WireValues&) {
    return Ok({WireValue::Text(m.memory_.parametric.target_folder)});
  };
  table[Row("ParametricService.GetResultCaption")] = [](CadModel& m, const CallContext&,
                                                        const WireValues&) {
    return Ok({WireValue::Text(m.scenario_.result_caption)});
  };
  table[Row("ParametricService.GetUnfoldDrawingHidden")] = [](CadModel& m, const CallContext&,
                                                              const WireValues&) {
    return Ok({WireValue::Int32(m.scenario_.unfold_drawing_hidden)});
  };

  // A run.
  table[Row("ParametricService.SetBackground")] = [](CadModel&, const CallContext&,
                                                     const WireValues&) { return Ok(); };
  // Accepted without keeping the value; nothing in the played run depends on it.
  table[Row("ParametricService.SetOperatorRun")] = [](CadModel&, const CallContext&,
                                                      const WireValues&) { return Ok(); };
  table[Row("ParametricService.SetTargetFolder")] = [](CadModel& m, const CallContext&,
                                                       const WireValues& a) {
    m.add_in_.parametric.options.target_folder = Arg(a, 0).AsText();
    // The add-in remembers the folder of the last run for the next start.
    m.memory_.parametric.target_folder = m.add_in_.parametric.options.target_folder;
    // When saving fails the caller gets a failure, although the options and the memory in this
    // process already hold the new folder.
    return m.SaveMemory() ? Ok() : Failed();
  };
  option(Row("ParametricService.SetFixModelFolder"),
         [](ParametricOptions& o, const WireValues& a) { o.fix_model_folder = Flag(a, 0); });
  option(Row("ParametricService.SetModelFolder"),
         [](ParametricOptions& o, const WireValues& a) { o.model_folder = Arg(a, 0).AsText(); });
  // ProcessWorkbook uses the save folder when this flag is set and SetSaveFolder gave a non-empty
  // text. The two calls may come in either order within an entry.
  option(Row("ParametricService.SetFixSaveFolder"),
         [](ParametricOptions& o, const WireValues& a) { o.fix_save_folder = Flag(a, 0); });
  option(Row("ParametricService.SetSaveFolder"),
         [](ParametricOptions& o, const WireValues& a) { o.save_folder = Arg(a, 0).AsText(); });
  option(Row("ParametricService.SetCreateUnfoldDrawing"),
         [](ParametricOptions& o, const WireValues& a) { o.create_unfold_drawing = Flag(a, 0); });
  option(Row("ParametricService.SetLargeAssemblyMode"),
         [](ParametricOptions& o, const WireValues& a) { o.large_assembly = Flag(a, 0); });
  option(Row("ParametricService.SetDeleteExcelFiles"),
         [](ParametricOptions& o, const WireValues& a) { o.delete_excel = Flag(a, 0); });
  // Has an effect only together with SetDeleteExcelFiles, and then for a workbook that is empty or
  // whose size cannot be read.
  option(Row("ParametricService.SetKeepExcelOnError"),
         [](ParametricOptions& o, const WireValues& a) { o.keep_excel_on_error = Flag(a, 0); });
  table[Row("ParametricService.AddWorkbook")] = [](CadModel& m, const CallContext&,
                                                   const WireValues& a) {
    const std::string path = Arg(a, 0).AsText();
    // An empty path is refused because GetResultText takes the empty path as the request for the
    // general text.
    if (path.empty()) {
      return Failed(cad::kInvalidArgument);
    }
    m.add_in_.parametric.workbooks.push_back(path);
    return Ok();
  };
  table[Row("ParametricService.SetMacroNames")] = [](CadModel& m, const CallContext&,
                                                     const WireValues& a) {
    // The first argument is the key; a second call with the same key replaces the list. The names
    // belong to the run and not to an entry, so CommitEntry leaves them and Execute clears them.
    m.add_in_.parametric.macro_names[Arg(a, 0).AsInteger()] = Arg(a, 1).AsArray();
    return Ok();
  };
  table[Row("ParametricService.SetMacroPaths")] = [](CadModel& m, const CallContext&,
                                                     const WireValues& a) {
    m.add_in_.parametric.macro_paths[Arg(a, 0).AsInteger()] = Arg(a, 1).AsArray();
    return Ok();
  };
  // Closes the open entry and starts a fresh one. Example: SetDeleteExcelFiles(TRUE),
  // AddWorkbook(A), CommitEntry, AddWorkbook(B), Execute plays A with deletion and B with the
  // defaults, so B stays on disk.
  table[Row("ParametricService.CommitEntry")] = [](CadModel& m, const CallContext&,
                                                   const WireValues&) {
    ParametricRun& run = m.add_in_.parametric;
    // CadModel::CommitUnfoldEntry raises the same counter, so it counts the entries of both
    // services together.
    ++m.add_in_.committed_entries;
    // The entry takes copies, so this has to come before the two resets below.
    run.committed.push_back({run.options, run.workbooks});
    run.workbooks.clear();
    run.options = ParametricOptions{};
    return Ok();
  };
  table[Row("ParametricService.Execute")] = [](CadModel& m, const CallContext&, const WireValues&) {
    ParametricRun& run = m.add_in_.parametric;
    std::vector<ParametricEntry> entries = run.committed;
    // Workbooks added after the last CommitEntry still run, as a last entry with the open options.
    // Options set after it without a workbook are dropped. With nothing committed and no workbook,
    // the one empty entry leads to the text "No workbook was given."
    if (!run.workbooks.empty() || entries.empty()) {
      entries.push_back({run.options, run.workbooks});
    }
    // Replaces the results as a whole, so the texts of an earlier run are gone from here on.
    run.results = PlayParametricRun(entries);
    // Everything that was handed over is cleared, also after a failed run, so the next run starts
    // from the defaults; only the results remain.
    run.committed.clear();
    run.workbooks.clear();
    run.macro_names.clear();
    run.macro_paths.clear();
    run.options = ParametricOptions{};
    // The result texts stay readable; the status tells that outputs are missing.
    return run.results.written ? Ok() : Failed();
  };
  table[Row("ParametricService.GetResultText")] = [](CadModel& m, const CallContext&,
                                                     const WireValues& a) {
    const ParametricResults& results = m.add_in_.parametric.results;
    const std::string path = Arg(a, 0).AsText();
    if (path.empty()) {
      return Ok({WireValue::Text(results.general)});
    }
    // The lookup compares the text exactly: the path must be spelled as it was in AddWorkbook,
    // including case and slashes.
    const auto found = results.per_workbook.find(path);
    if (found == results.per_workbook.end()) {
      return Failed(cad::kInvalidArgument);
    }
    return Ok({WireValue::Text(found->second)});
  };
}

}  // namespace cadsim
