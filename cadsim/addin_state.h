#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "cadsim/parametric_player.h"
#include "cadsim/unfold_player.h"
#include "shared/cad/wire/wire_value.h"

namespace cadsim {

// The CAD's main window as the programs have set it.
struct CadState {
  bool visible = true;
  bool show_state = true;
  bool hidden_state = false;
};

// A program's event sink that the add-in was told of (AddInHub.Advise).
struct AdvisedSink {
  std::uint32_t cookie = 0;
  std::string advised_by;  // the caller that advised it
  std::string bus_name;
  std::string path;
};

// One entry the add-in took (UnfoldBatchService.CommitEntry after SetFileEntry, or in
// no-file-import mode), as it was handed over.
struct CommittedUnfoldEntry {
  std::string path;  // "" for the entry without a file
  std::string configuration;
  std::string folder;  // the folder passed with the commit
  bool last = false;   // SetLastEntry(TRUE) came before it
  bool no_file_import = false;

  friend bool operator==(const CommittedUnfoldEntry&, const CommittedUnfoldEntry&) = default;
};

// The unfold batch being handed over.
struct UnfoldRun {
  // Every setting as handed over, by method.
  std::map<std::string, cad::wire::WireValues> settings;
  UnfoldJob job;
  std::optional<UnfoldEntry> entry;
  bool no_file_import = false;
  bool last_entry = false;  // SetLastEntry's flag for the next commit
  // The entries committed since the batch began.
  std::vector<CommittedUnfoldEntry> committed;
  // The names of the part counted last (GetConfigurationCount).
  std::vector<std::string> configuration_names;
};

// The parametric run being handed over, and the results of the last one.
struct ParametricRun {
  ParametricOptions options;
  std::vector<std::string> workbooks;
  std::vector<ParametricEntry> committed;
  std::map<std::int64_t, cad::wire::WireValues> macro_names;
  std::map<std::int64_t, cad::wire::WireValues> macro_paths;
  ParametricResults results;
};

// What the add-in holds while its CAD runs; it is gone with the CAD process.
struct AddInState {
  bool tessaro_running = false;
  bool tessaro_busy = false;
  bool formiva_running = false;
  bool formiva_busy = false;
  std::string tessaro_owner;  // the caller that registered each program
  std::string formiva_owner;
  bool started_with_arguments = false;
  cad::wire::WireValues arguments;
  std::vector<AdvisedSink> sinks;
  std::uint32_t next_cookie = 1;
  int committed_entries = 0;  // of both services, since the CAD started
  UnfoldRun unfold;
  ParametricRun parametric;
};

}  // namespace cadsim
