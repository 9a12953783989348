#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cadsim/cad_model.h"
#include "cadsim/journal.h"
#include "cadsim/loopback/call_script.h"
#include "cadsim/scenario.h"
#include "shared/cad/addin_events.h"
#include "shared/cad/status.h"
#include "shared/cad/wire/wire_protocol.h"
#include "shared/cad/wire/wire_value.h"

namespace cadsim {

// Hands an event of the add-in to the program's loop (framework::MessageLoop::PostIncomingCall);
// empty: the event is delivered on the calling thread as soon as the call has been answered.
using PostEvent = std::function<void(std::function<void()>)>;

struct LoopbackOptions {
  std::uint32_t process_id = 4242;
  // The time since the CAD started, for the scenario's delays; empty: always 0.
  std::function<std::int64_t()> now_ms;
  // A call the scenario makes hang longer than its bound answers kTimeout, as the bus does.
  std::chrono::seconds short_call_timeout{25};
  std::chrono::seconds long_call_timeout{30 * 60};
};

// cadsim's model in the caller's own process: one CAD session at a time, its journal kept in
// memory, and the programs' event sinks served by peer name and path. Calls from several threads
// are taken one at a time; events are delivered outside the lock.
class LoopbackCad {
 public:
  LoopbackCad(Scenario scenario, LoopbackOptions options);

  // A caller's name on this CAD, like a connection's unique bus name: ":loopback.<n>".
  std::string NewPeer();
  // The session the CAD runs now; 0 when it does not run.
  std::uint64_t Session() const;
  std::uint32_t ProcessId() const;

  // One call of a program (peer) on an object of the session: the model's status and out values,
  // or kDisconnected once that session has ended (closed, exited, vanished).
  cad::Status Call(const std::string& peer, std::uint64_t session, std::string_view path,
                   const cad::wire::OperationSpec& operation, const cad::wire::WireValues& in,
                   cad::wire::WireValues& out);

  // Serves a program's sink under its peer name: the path the add-in is told. Serving ends with
  // StopServing(path).
  std::string Serve(const std::string& peer, std::shared_ptr<cad::AddInEvents> sink,
                    PostEvent post);
  void StopServing(const std::string& path);

  // A new CAD process with the add-in's memory read again; the objects of the old one answer
  // kDisconnected. The scenario is the one the old process had at the end (Model() may have
  // changed it). With a process id: the new process has that one.
  void Launch();
  void Launch(std::uint32_t process_id);
  // The CAD process ends.
  void Vanish();
  std::vector<JournalEntry> Entries() const;
  void ClearJournal();

  // The add-in raises an event of its own on the sinks of the program it concerns (the model's
  // RaiseEvent), delivered as the events its calls raise; how many sinks it went to. Nothing
  // while no session runs.
  int RaiseEvent(const std::string& method, const WireValues& args);

  // Every call from now on goes through the script (nothing: none).
  void SetScript(std::shared_ptr<CallScript> script);
  // The model of the running (or last) session, to be read and changed from the test's thread
  // between calls; valid until the next Launch.
  CadModel& Model() { return *model_; }
  const CadModel& Model() const { return *model_; }

 private:
  struct ServedSink {
    std::string peer;
    std::weak_ptr<cad::AddInEvents> sink;
    PostEvent post;
  };
  struct Delivery {
    std::shared_ptr<cad::AddInEvents> sink;
    PostEvent post;
    const cad::wire::OperationSpec* event;
    cad::wire::WireValues args;
  };

  cad::Status Answer(const std::string& peer, std::uint64_t session, std::string_view path,
                     const cad::wire::OperationSpec& operation, const cad::wire::WireValues& in,
                     cad::wire::WireValues& out, CallScript* script);
  void LaunchLocked();
  void InstallScriptLocked();
  void Deliver(std::vector<Delivery> deliveries);
  std::vector<Delivery> DeliveriesLocked(const std::vector<SinkCall>& events) const;

  Scenario scenario_;
  LoopbackOptions options_;
  mutable std::mutex mutex_;
  Journal journal_;
  std::unique_ptr<CadModel> model_;
  std::shared_ptr<CallScript> script_;
  std::uint64_t session_ = 0;
  std::uint64_t last_session_ = 0;
  int next_peer_ = 1;
  int next_sink_ = 1;
  std::map<std::string, ServedSink> sinks_;  // by path
};

}  // namespace cadsim
