/*
 * Answers calls from the session bus with the status and out values of the CadModel. The
 * constructor registers the objects before it requests the names; after that either Run loops over
 * Serve, or another loop calls Serve until it returns false and then calls Finish. A call goes
 * through Handle to HandleCall, which decodes it, asks the model, replies and raises the resulting
 * events. A reply that must come late is parked in deferred_, and Serve limits its sleep to the
 * earliest due time. The state has no lock, so all of this belongs on one thread.
 */
#include "cadsim/dbus_server.h"

#include <poll.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "shared/cad/dbus/dbus_names.h"
#include "shared/cad/dbus/wire_codec.h"

namespace cadsim {

namespace dbus = cad::dbus;
namespace wire = cad::wire;

DbusServer::DbusServer(CadModel& model, std::uint32_t process_id)
    : model_(model),
      connection_(sdbus::createSessionBusConnection()),
      started_(std::chrono::steady_clock::now()) {
  bus_daemon_ = sdbus::createProxy(*connection_, "org.freedesktop.DBus", "/org/freedesktop/DBus");
  Register();
  // The names come last: once a program sees them, every object answers.
  connection_->requestName(std::string(dbus::kCadBusName));
  connection_->requestName(dbus::CadBusNameForProcess(process_id));
  // The check keeps a raw this, so the model must not run it once this server is destroyed.
  model_.SetSinkCheck([this](const std::string& caller, const std::string& sink) {
    return SameProcess(caller, sink);
  });
}

DbusServer::~DbusServer() = default;

void DbusServer::Register() {
  // Ports may share a path, so this finds the object already made for it and adds the next
  // interface there; objects_ holds the ownership.
  std::map<std::string, sdbus::IObject*> by_path;
  for (const auto& spec : wire::Operations()) {
    if (!wire::AnswersWithStatus(spec.port)) {
      continue;  // the event sink lives in the programs
    }
    std::vector<std::string> paths{std::string(wire::ObjectPathOf(spec.port))};
    // One port served at two paths: the handler is the same, and the model tells them apart by
    // context.object_path.
    if (spec.port == "AddInService") {
      paths = {std::string(wire::kUnfoldServicePath), std::string(wire::kParametricServicePath)};
    }
    for (const auto& path : paths) {
      auto& object = by_path[path];
      if (object == nullptr) {
        objects_.push_back(sdbus::createObject(*connection_, path));
        object = objects_.back().get();
      }
      // The leading "i" is the status, which HandleCall writes before the out values: outputs of
      // signature "s" are announced as "is". The handler keeps a reference to spec, so the
      // operation table must outlive the objects.
      object->registerMethod(
          dbus::InterfaceName(spec.port), std::string(spec.method),
          dbus::DbusSignature(spec.inputs), "i" + dbus::DbusSignature(spec.outputs),
          [this, &spec](sdbus::MethodCall call) { Handle(spec, std::move(call)); });
    }
  }
  // A separate loop, because an object may still gain interfaces until the last operation has been
  // seen.
  for (auto& object : objects_) {
    object->finishRegistration();
  }
}

// Different bus names can belong to one process, so the bus daemon is asked for both process ids.
// If either lookup fails, for instance because a name has gone, the answer is false.
bool DbusServer::SameProcess(const std::string& a, const std::string& b) {
  if (a == b) {
    return true;
  }
  try {
    std::uint32_t pid_a = 0;
    std::uint32_t pid_b = 0;
    bus_daemon_->callMethod("GetConnectionUnixProcessID")
        .onInterface("org.freedesktop.DBus")
        .withArguments(a)
        .storeResultsTo(pid_a);
    bus_daemon_->callMethod("GetConnectionUnixProcessID")
        .onInterface("org.freedesktop.DBus")
        .withArguments(b)
        .storeResultsTo(pid_b);
    return pid_a == pid_b;
  } catch (const sdbus::Error&) {
    return false;
  }
}

void DbusServer::Handle(const wire::OperationSpec& spec, sdbus::MethodCall call) {
  // Runs inside sd-bus's C code: only sdbus::Error may leave, which sdbus-c++ answers as an
  // error reply; anything else is turned into one.
  try {
    HandleCall(spec, call);
  } catch (const sdbus::Error&) {
    throw;
  } catch (const std::exception& error) {
    throw sdbus::Error("org.freedesktop.DBus.Error.Failed", error.what());
  }
}

void DbusServer::HandleCall(const wire::OperationSpec& spec, sdbus::MethodCall& call) {
  WireValues args;
  try {
    // Arguments that do not fit the signature are answered with an error here, and the model is
    // not asked.
    args = dbus::ReadValues(call, spec.inputs);
  } catch (const sdbus::Error& error) {
    call.createErrorReply(error).send();
    return;
  }
  CallContext context;
  context.sender = call.getSender();
  context.object_path = call.getPath();
  context.now_ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::steady_clock::now() - started_)
                       .count();
  const Outcome outcome = model_.Call(context, spec.port, spec.method, args);
  // Ends without a reply, as a crash would. _Exit runs no destructors and need not flush, hence
  // the explicit flush of the C streams.
  if (outcome.exit_abruptly) {
    std::fflush(nullptr);
    std::_Exit(3);
  }
  auto reply = call.createReply();
  reply << outcome.status;
  dbus::WriteValues(reply, spec.outputs, outcome.outputs);
  // Only this reply is held back; the loop goes on serving other callers, and the events below go
  // out without waiting for it.
  if (outcome.hang_seconds > 0) {
    deferred_.push_back(
        {std::chrono::steady_clock::now() + std::chrono::seconds(outcome.hang_seconds), reply});
  } else {
    reply.send();
  }
  for (const auto& event : outcome.events) {
    Raise(event);
  }
  // Only a flag: the reply and events above are already handled, and Serve returns false at its
  // next check.
  if (outcome.exit_after_answer) {
    quit_ = true;
  }
}

void DbusServer::Raise(const SinkCall& event) {
  // The spec supplies the input signature for the arguments; an event that is not in the table is
  // dropped.
  const auto* spec = wire::FindOperation("AddInEvents", event.method);
  if (spec == nullptr) {
    return;
  }
  try {
    auto sink = sdbus::createProxy(*connection_, event.bus_name, event.path);
    auto message = sink->createMethodCall(dbus::InterfaceName("AddInEvents"), event.method);
    dbus::WriteValues(message, spec->inputs, event.args);
    // The add-in does not wait for the program: it queues the event and
    // handles it when its message loop turns.
    message.dontExpectReply();
    sink->callMethod(message);
  } catch (const sdbus::Error& error) {
    std::fprintf(stderr, "cadsim: event %s to %s failed: %s\n", event.method.c_str(),
                 event.bus_name.c_str(), error.what());
  }
}

void DbusServer::SendDueReplies() {
  const auto now = std::chrono::steady_clock::now();
  // Moves due replies to the tail and keeps the order within both groups. With due times 5, 2, 9
  // and now 6, the list becomes 9, 5, 2; then 5 and 2 are sent and erased.
  auto due = std::stable_partition(deferred_.begin(), deferred_.end(),
                                   [now](const Deferred& item) { return item.due > now; });
  for (auto it = due; it != deferred_.end(); ++it) {
    try {
      it->reply.send();
    } catch (const sdbus::Error&) {
      // The caller has gone; nothing to answer.
    }
  }
  deferred_.erase(due, deferred_.end());
}

int DbusServer::Run() {
  while (Serve(-1)) {
  }
  return Finish();
}

bool DbusServer::Serve(int max_wait_ms) {
  // Drains first, since messages the connection has already read into its queue would not wake the
  // poll below.
  while (!quit_ && connection_->processPendingRequest()) {
  }
  SendDueReplies();
  if (quit_) {
    return false;
  }
  const auto poll_data = connection_->getEventLoopPollData();
  int timeout = poll_data.getPollTimeout();
  if (!deferred_.empty()) {
    const auto next =
        std::min_element(deferred_.begin(), deferred_.end(),
                         [](const Deferred& a, const Deferred& b) { return a.due < b.due; })
            ->due;
    const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(
                          next - std::chrono::steady_clock::now())
                          .count();
    // The cast above cuts off fractions, so 1 is added: 1.7 ms left becomes 2, not 1, and poll
    // does not wake just too early. An overdue reply gives 0; 90 s gives 60000, after which the
    // next turn computes the rest.
    const int wait_ms = static_cast<int>(std::clamp<long long>(wait + 1, 0, 60000));
    // A negative timeout means no limit, so it must not take part in min: -1 and 200 give 200.
    timeout = timeout < 0 ? wait_ms : std::min(timeout, wait_ms);
  }
  if (max_wait_ms >= 0) {
    timeout = timeout < 0 ? max_wait_ms : std::min(timeout, max_wait_ms);
  }
  pollfd descriptor{poll_data.fd, poll_data.events, 0};
  ::poll(&descriptor, 1, timeout);
  while (!quit_ && connection_->processPendingRequest()) {
  }
  return !quit_;
}

int DbusServer::Finish() {
  // Answer what is still deferred, then let the connection flush and close.
  for (auto& item : deferred_) {
    // Sent now, whatever the due time; a failure for one caller must not keep the others from
    // their answers.
    try {
      item.reply.send();
    } catch (const sdbus::Error&) {
    }
  }
  deferred_.clear();
  return 0;
}

}  // namespace cadsim
