#include "cadsim/loopback/loopback_cad.h"

#include "shared/cad/wire/event_delivery.h"

namespace cadsim {

namespace wire = cad::wire;

namespace {

// Whether the object at path has the operation, as the bus registers them.
bool Serves(std::string_view path, const wire::OperationSpec& operation) {
  if (operation.port == "AddInService") {
    return path == wire::kUnfoldServicePath || path == wire::kParametricServicePath;
  }
  return wire::AnswersWithStatus(operation.port) && path == wire::ObjectPathOf(operation.port);
}

}  // namespace

LoopbackCad::LoopbackCad(Scenario scenario, LoopbackOptions options)
    : scenario_(std::move(scenario)), options_(std::move(options)) {
  // Needs no lock here, as no other thread can know the object yet.
  LaunchLocked();
}

std::string LoopbackCad::NewPeer() {
  std::lock_guard lock(mutex_);
  return ":loopback." + std::to_string(next_peer_++);
}

std::uint64_t LoopbackCad::Session() const {
  std::lock_guard lock(mutex_);
  return session_;
}

cad::Status LoopbackCad::Call(const std::string& peer, std::uint64_t session, std::string_view path,
                              const wire::OperationSpec& operation, const wire::WireValues& in,
                              wire::WireValues& out) {
  std::shared_ptr<CallScript> script;
  {
    std::lock_guard lock(mutex_);
    script = script_;
  }
  const cad::Status status = Answer(peer, session, path, operation, in, out, script.get());
  if (script) {
    script->Answered(operation, status);
  }
  return status;
}

cad::Status LoopbackCad::Answer(const std::string& peer, std::uint64_t session,
                                std::string_view path, const wire::OperationSpec& operation,
                                const wire::WireValues& in, wire::WireValues& out,
                                CallScript* script) {
  std::vector<Delivery> deliveries;
  cad::Status status = cad::kOk;
  {
    std::lock_guard lock(mutex_);
    if (script != nullptr) {
      script->Arrived(operation);
    }
    if (session == 0 || session != session_) {
      return cad::kDisconnected;
    }
    if (!Serves(path, operation)) {
      return cad::kNoInterface;
    }
    CallContext context;
    context.sender = peer;
    context.object_path = std::string(path);
    context.now_ms = options_.now_ms ? options_.now_ms() : 0;
    Outcome outcome = model_->Call(context, operation.port, operation.method, in);
    if (outcome.exit_abruptly) {
      session_ = 0;
      return cad::kDisconnected;
    }
    if (outcome.exit_after_answer) {
      session_ = 0;
    }
    const auto bound =
        operation.long_running ? options_.long_call_timeout : options_.short_call_timeout;
    if (outcome.hang_seconds > 0 && std::chrono::seconds(outcome.hang_seconds) > bound) {
      return cad::kTimeout;
    }
    status = outcome.status;
    out = std::move(outcome.outputs);
    deliveries = DeliveriesLocked(outcome.events);
  }
  Deliver(std::move(deliveries));
  return status;
}

void LoopbackCad::Deliver(std::vector<Delivery> deliveries) {
  // Like the add-in, which queues its events for the programs' loops after answering.
  for (Delivery& delivery : deliveries) {
    auto deliver = [sink = std::move(delivery.sink), event = delivery.event,
                    args = std::move(delivery.args)] { wire::DeliverEvent(*sink, *event, args); };
    if (delivery.post) {
      delivery.post(std::move(deliver));
    } else {
      deliver();
    }
  }
}

int LoopbackCad::RaiseEvent(const std::string& method, const WireValues& args) {
  std::vector<Delivery> deliveries;
  {
    std::lock_guard lock(mutex_);
    if (session_ == 0) {
      return 0;
    }
    deliveries = DeliveriesLocked(model_->RaiseEvent(method, args));
  }
  const int count = static_cast<int>(deliveries.size());
  Deliver(std::move(deliveries));
  return count;
}

void LoopbackCad::SetScript(std::shared_ptr<CallScript> script) {
  std::lock_guard lock(mutex_);
  script_ = std::move(script);
  InstallScriptLocked();
}

void LoopbackCad::InstallScriptLocked() {
  if (!script_) {
    model_->SetAnswerFilter({});
    return;
  }
  model_->SetAnswerFilter([script = script_.get()](const wire::OperationSpec& operation,
                                                   const WireValues& args,
                                                   const std::function<Outcome()>& handle) {
    return script->Answer(operation, args, handle);
  });
}

std::vector<LoopbackCad::Delivery> LoopbackCad::DeliveriesLocked(
    const std::vector<SinkCall>& events) const {
  std::vector<Delivery> deliveries;
  for (const SinkCall& event : events) {
    const wire::OperationSpec* spec = wire::FindOperation("AddInEvents", event.method);
    const auto found = sinks_.find(event.path);
    if (spec == nullptr || found == sinks_.end() || found->second.peer != event.bus_name) {
      continue;  // a sink no longer served: the event is lost, as on the bus
    }
    // The table holds sinks weakly; one whose program has released it is skipped, and a live one
    // is kept alive until delivery.
    if (auto sink = found->second.sink.lock()) {
      deliveries.push_back({std::move(sink), found->second.post, spec, event.args});
    }
  }
  return deliveries;
}

std::string LoopbackCad::Serve(const std::string& peer, std::shared_ptr<cad::AddInEvents> sink,
                               PostEvent post) {
  std::lock_guard lock(mutex_);
  // The counter only grows, so a late event for a stopped path cannot reach a newer sink.
  std::string path = "/Loopback/Sink" + std::to_string(next_sink_++);
  sinks_[path] = {peer, std::move(sink), std::move(post)};
  return path;
}

void LoopbackCad::StopServing(const std::string& path) {
  std::lock_guard lock(mutex_);
  sinks_.erase(path);
}

void LoopbackCad::Launch() {
  std::lock_guard lock(mutex_);
  LaunchLocked();
}

std::uint32_t LoopbackCad::ProcessId() const {
  std::lock_guard lock(mutex_);
  return options_.process_id;
}

void LoopbackCad::Launch(std::uint32_t process_id) {
  std::lock_guard lock(mutex_);
  options_.process_id = process_id;
  LaunchLocked();
}

void LoopbackCad::LaunchLocked() {
  if (model_) {
    scenario_ = model_->GetScenario();
  }
  model_ = std::make_unique<CadModel>(scenario_, options_.process_id, journal_);
  InstallScriptLocked();
  // Every peer is a process of its own.
  model_->SetSinkCheck(
      [](const std::string& caller, const std::string& sink) { return caller == sink; });
  session_ = ++last_session_;
}

void LoopbackCad::Vanish() {
  std::lock_guard lock(mutex_);
  // Only the session ends; the journal stays readable, and the old model remains until the next
  // launch replaces it.
  session_ = 0;
}

std::vector<JournalEntry> LoopbackCad::Entries() const {
  std::lock_guard lock(mutex_);
  return journal_.Entries();
}

void LoopbackCad::ClearJournal() {
  std::lock_guard lock(mutex_);
  // Assigned in place, because the model writes to this very object; numbering starts again at 1.
  journal_ = Journal();
}

}  // namespace cadsim
