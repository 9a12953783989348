#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "cadsim/addin_state.h"
#include "cadsim/addin_state_file.h"
#include "cadsim/cad_view.h"
#include "cadsim/journal.h"
#include "cadsim/parametric_player.h"
#include "cadsim/scenario.h"
#include "cadsim/unfold_player.h"
#include "shared/cad/wire/wire_protocol.h"
#include "shared/cad/wire/wire_value.h"

namespace cadsim {

using cad::wire::WireValue;
using cad::wire::WireValues;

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
// the scenario's faults, hands the call to the handler of its row, and writes
// the journal. It knows no bus and sleeps never; a host (the D-Bus server, the
// loopback host) carries out what an Outcome asks for.
class CadModel {
 public:
  // Whether a sink's bus name belongs to the same process as the caller.
  using SinkCheck = std::function<bool(const std::string& caller, const std::string& sink_bus)>;
  // What the CAD does for one row: the call's arguments in the row's types.
  using Handler =
      std::function<Outcome(CadModel& model, const CallContext& context, const WireValues& args)>;
  // The handlers by row of cad::wire::kOperations.
  using HandlerTable = std::map<std::size_t, Handler>;
  // Stands between a call and its handler (a test's script in the caller's own process): answers
  // the call itself, or through handle (the handler's answer), changed or not. Runs after the
  // scenario's exits and failures; an outcome that exits ends the CAD as the scenario's exit does.
  using AnswerFilter =
      std::function<Outcome(const cad::wire::OperationSpec& operation, const WireValues& args,
                            const std::function<Outcome()>& handle)>;

  CadModel(Scenario scenario, std::uint32_t process_id, Journal& journal);

  void SetSinkCheck(SinkCheck check) { sink_check_ = std::move(check); }
  void SetAnswerFilter(AnswerFilter filter) { answer_filter_ = std::move(filter); }
  // The window that shows the CAD from now on (not owned); nothing: no window.
  void SetView(CadView* view);

  Outcome Call(const CallContext& context, std::string_view port, std::string_view method,
               const WireValues& args);

  // The add-in raises an event on its own (OnAnotherTessaro or OnAnotherFormiva): on the sinks
  // that the program it concerns advised, journaled as the events its calls raise.
  std::vector<SinkCall> RaiseEvent(const std::string& method, const WireValues& args);

  const AddInMemory& Memory() const { return memory_; }
  const Scenario& GetScenario() const { return scenario_; }
  const AddInState& AddIn() const { return add_in_; }
  const CadState& Cad() const { return cad_; }
  // For a host in the caller's own process that changes the CAD between calls (a test). The
  // memory is not saved by a change made here; the next saving call saves it.
  Scenario& EditScenario() { return scenario_; }
  AddInMemory& EditMemory() { return memory_; }
  AddInState& EditAddIn() { return add_in_; }
  CadState& EditCad() { return cad_; }

  // Every row the CAD answers has one.
  static const HandlerTable& Handlers();

 private:
  static void AddCadHandlers(HandlerTable& table);
  static void AddUnfoldHandlers(HandlerTable& table);
  static void AddParametricHandlers(HandlerTable& table);

  Outcome Dispatch(const CallContext& context, const cad::wire::OperationSpec* operation,
                   const WireValues& args);
  Outcome CommitUnfoldEntry(const std::string& folder);
  void JournalEvents(const std::vector<SinkCall>& events);
  Outcome FolderHistory(ServiceMemory& memory, bool set, const WireValues& args);
  std::vector<SinkCall> EventsFor(const std::string& owner, const std::string& method,
                                  const WireValues& args) const;
  bool AddInLoaded(std::int64_t now_ms) const;
  std::string HelpLanguage() const;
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
  AnswerFilter answer_filter_;
  CadView* view_ = nullptr;
  std::string view_file_;
  AddInStateFile state_file_;
  AddInMemory memory_;
  std::map<std::string, int> call_counts_;
  CadState cad_;
  AddInState add_in_;
  UnfoldPlayer unfold_player_;
};

}  // namespace cadsim
