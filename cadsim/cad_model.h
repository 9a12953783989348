#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cadsim/addin_state_file.h"
#include "cadsim/cad_view.h"
#include "cadsim/journal.h"
#include "cadsim/parametric_player.h"
#include "cadsim/scenario.h"
#include "cadsim/unfold_player.h"
#include "shared/cad/dbus/wire_value.h"

namespace cadsim {

using cad::dbus::WireValue;
using cad::dbus::WireValues;

struct CallContext {
  std::string sender;       // the caller's unique bus name
  std::int64_t now_ms = 0;  // time since the stand-in started
  std::string object_path;  // the object called (AddInService lives on two)
};

// An event the add-in raises on a program's sink after answering the call.
struct SinkCall {
  std::string bus_name;
  std::string path;
  std::string method;  // "OnAnotherTessaro" or "OnAnotherFormiva"
  WireValues args;
};

struct Outcome {
  std::int32_t status = 0;
  WireValues outputs;
  std::vector<SinkCall> events;
  bool exit_abruptly = false;      // end the process without answering
  bool exit_after_answer = false;  // answer, then end (CadApplication.Close)
  int hang_seconds = 0;            // answer only after this long
};

// The CAD and its sheet-metal add-in as the programs see them through the
// operations of wire_protocol.h: every call goes through Call(), which applies
// the scenario's faults, does the operation, and writes the journal. It knows
// no bus and sleeps never; the server carries out what an Outcome asks for.
class CadModel {
 public:
  // Whether a sink's bus name belongs to the same process as the caller.
  using SinkCheck = std::function<bool(const std::string& caller, const std::string& sink_bus)>;

  CadModel(Scenario scenario, std::uint32_t process_id, Journal& journal);

  void SetSinkCheck(SinkCheck check) { sink_check_ = std::move(check); }
  // The window that shows the CAD from now on (not owned); nothing: no window.
  void SetView(CadView* view);

  Outcome Call(const CallContext& context, std::string_view port, std::string_view method,
               const WireValues& args);

  const AddInMemory& Memory() const { return memory_; }
  const Scenario& GetScenario() const { return scenario_; }

 private:
  struct Sink {
    std::uint32_t cookie = 0;
    std::string advised_by;
    std::string bus_name;
    std::string path;
  };

  Outcome Dispatch(const CallContext& context, const std::string& op, const WireValues& args);
  Outcome CallApplication(const CallContext& context, std::string_view method,
                          const WireValues& args);
  Outcome CallHub(const CallContext& context, std::string_view method, const WireValues& args);
  Outcome CallUnfold(const CallContext& context, std::string_view method, const WireValues& args);
  Outcome CallParametric(const CallContext& context, std::string_view method,
                         const WireValues& args);
  Outcome CommitUnfoldEntry();
  Outcome FolderHistory(ServiceMemory& memory, bool set, const WireValues& args);
  std::vector<SinkCall> EventsFor(const std::string& owner, const std::string& method,
                                  const WireValues& args) const;
  bool AddInLoaded(std::int64_t now_ms) const;
  std::string LogFolder() const;
  bool SaveMemory();
  // Shows or hides the view's window as the CAD's visibility and hidden state say; with
  // restore, a window shown again also takes the show state (not minimised unless it was set
  // so), whatever state it was hidden in.
  void ShowViewAsState(bool restore);
  void UpdateView(const std::string& op, std::int32_t status);

  Scenario scenario_;
  std::uint32_t process_id_;
  Journal& journal_;
  SinkCheck sink_check_;
  CadView* view_ = nullptr;
  std::string view_file_;
  AddInStateFile state_file_;
  AddInMemory memory_;
  std::map<std::string, int> call_counts_;

  // CAD
  bool visible_;
  bool show_state_ = true;
  bool hidden_state_ = false;

  // Registration
  bool tessaro_running_ = false;
  bool tessaro_busy_ = false;
  bool formiva_running_ = false;
  bool formiva_busy_ = false;
  std::string tessaro_owner_;
  std::string formiva_owner_;
  bool started_with_arguments_ = false;
  WireValues arguments_;
  std::vector<Sink> sinks_;
  std::uint32_t next_cookie_ = 1;

  // Unfold batch
  std::map<std::string, WireValues> unfold_settings_;  // every setting as handed over
  UnfoldJob job_;
  std::optional<UnfoldEntry> entry_;
  bool no_file_import_ = false;
  int committed_entries_ = 0;
  UnfoldPlayer unfold_player_;
  std::vector<std::string> configuration_names_;

  // Parametric batch
  ParametricOptions parametric_options_;
  std::vector<std::string> workbooks_;
  std::vector<ParametricEntry> committed_workbooks_;
  std::map<std::int64_t, WireValues> macro_names_;
  std::map<std::int64_t, WireValues> macro_paths_;
  ParametricResults results_;
};

}  // namespace cadsim
