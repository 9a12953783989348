#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "shared/cad/bstr.h"
#include "shared/cad/variant.h"
#include "shared/cad/variant_bool.h"
#include "shared/cad/window_handle.h"

namespace cad::inprocess {

// What the simulated CAD knows. Defaults: a CAD that runs, is ready, visible,
// speaks "english" and has loaded the add-in. Change fields between calls.
struct CadState {
  bool class_registered = true;  // ResolveCadClass succeeds
  bool running = true;           // found by GetRunningCad and by process id
  std::uint32_t process_id = 4242;
  VariantBool ready = kVariantTrue;
  BStr language = "english";
  bool add_in_loaded = true;  // GetAddIn with the add-in's class id answers
  bool has_frame = true;
  WindowHandle main_window{0x1001};
  VariantBool visible = kVariantTrue;
  VariantBool show_state = kVariantTrue;
  VariantBool hidden_state = kVariantFalse;
  // RunMacro answers TRUE for these macro file paths, FALSE for others.
  std::set<std::string> macros_answering_true;
};

// One entry that UnfoldBatchService.CommitEntry accepted.
struct CommittedEntry {
  std::string path;           // "" for the entry without a file
  std::string configuration;  // "" for none
  std::string folder;         // the folder passed with the commit
  bool last = false;          // SetLastEntry(TRUE) came before it
  bool no_file_import = false;

  friend bool operator==(const CommittedEntry&, const CommittedEntry&) = default;
};

// What the simulated add-in knows. Registration and busy flags, arguments and
// the run under way belong to one CAD session and are cleared when the CAD
// ends; folder histories, target folders and the log folder survive, as the
// add-in keeps them on disk.
struct AddInState {
  std::set<std::int32_t> service_kinds = {1, 3};  // GetService answers these

  // Shared by both services.
  VariantBool tessaro_running = kVariantFalse;
  VariantBool tessaro_busy = kVariantFalse;
  VariantBool formiva_running = kVariantFalse;
  VariantBool formiva_busy = kVariantFalse;
  BStr help_language = "english";

  // Unfold service: requests of the window.
  VariantBool started_with_arguments = kVariantFalse;
  VariantArray arguments;
  std::map<std::int16_t, BStr> unfold_folder_history;
  BStr unfold_target_folder;
  // nullopt: every name is valid.
  std::optional<std::set<std::string>> valid_material_names;
  // Configuration names of part files, by path.
  std::map<std::string, std::vector<std::string>> configurations;
  std::string counted_configurations_path;
  std::int32_t owner_window = 0;
  int parameter_dialog_shows = 0;
  // nullopt: the log is written into the work folder of the run.
  std::optional<std::string> log_folder;

  // Unfold service: the run under way (cleared by SetTessaroBusy(TRUE)).
  BStr work_folder;
  VariantArray timing_macros;
  bool batch_open = false;
  std::int32_t batch_entry_count = 0;
  VariantArray pending_entry;
  bool last_entry = false;
  bool no_file_import = false;
  std::vector<CommittedEntry> committed;

  // Parametric service.
  VariantBool parametric_ready = kVariantTrue;
  std::map<std::int16_t, BStr> parametric_folder_history;
  BStr parametric_target_folder;
  BStr result_caption = "Result";
  std::int32_t unfold_drawing_hidden = 0;
  // The run under way (cleared by SetFormivaBusy(TRUE)).
  std::vector<std::string> workbooks;
  std::map<std::int32_t, VariantArray> macro_names;
  std::map<std::int32_t, VariantArray> macro_paths;
  int committed_workbooks = 0;
  int executions = 0;
  // Result texts by workbook path; a workbook without one answers
  // default_result_text, the empty path answers general_result_text.
  std::map<std::string, std::string> result_texts;
  std::string default_result_text = "OK";
  BStr general_result_text = "";
};

}  // namespace cad::inprocess
