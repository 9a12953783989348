#include "shared/cad/dbus/hosted_sink.h"

#include <cstdio>
#include <exception>

#include "shared/cad/dbus/dbus_names.h"
#include "shared/cad/dbus/wire_codec.h"
#include "shared/cad/wire/event_delivery.h"

namespace cad::dbus {

HostedSink::HostedSink(std::shared_ptr<AddInEvents> sink, PostToUiThread post, TransportLog log,
                       LostHandler on_lost)
    : sink_(std::move(sink)),
      post_(std::move(post)),
      log_(std::move(log)),
      on_lost_(std::move(on_lost)),
      connection_(sdbus::createSessionBusConnection()),
      path_(std::string(kSinkPathPrefix) + "/1") {
  bus_name_ = connection_->getUniqueName();
  bus_daemon_ = sdbus::createProxy(*connection_, "org.freedesktop.DBus", "/org/freedesktop/DBus");
  object_ = sdbus::createObject(*connection_, path_);
  for (const auto& spec : wire::Operations()) {
    if (wire::AnswersWithStatus(spec.port)) {
      continue;
    }
    object_->registerMethod(
        InterfaceName(spec.port), std::string(spec.method), DbusSignature(spec.inputs), "",
        [this, method = spec.method](sdbus::MethodCall call) { Handle(method, std::move(call)); });
  }
  object_->finishRegistration();
  // Everything is registered before the loop thread starts: sdbus-c++
  // objects are not to be changed from two threads. The loop runs on a thread
  // of our own rather than sdbus-c++'s, so that a failing bus ends it with a
  // report instead of an exception that would end the whole program.
  loop_thread_ = std::thread([this] { RunLoop(); });
}

HostedSink::~HostedSink() {
  try {
    connection_->leaveEventLoop();
  } catch (const std::exception& error) {
    Log(std::string("cannot stop the event sink's loop: ") + error.what());
  }
  if (loop_thread_.joinable()) {
    loop_thread_.join();
  }
  object_.reset();
  bus_daemon_.reset();
}

void HostedSink::RunLoop() {
  try {
    connection_->enterEventLoop();
    return;  // left on request
  } catch (const std::exception& error) {
    Log(std::string("the event sink lost the session bus: ") + error.what());
  } catch (...) {
    Log("the event sink lost the session bus");
  }
  lost_ = true;
  if (on_lost_) {
    try {
      on_lost_();
    } catch (...) {
      Log("the report of the lost session bus failed");
    }
  }
}

void HostedSink::Log(const std::string& text) const {
  try {
    if (log_) {
      log_(text);
      return;
    }
  } catch (...) {
    // A failing log must not end the loop thread; the line goes to stderr.
  }
  std::fprintf(stderr, "cad-dbus: %s\n", text.c_str());
}

bool HostedSink::IsFromCad(const std::string& sender) {
  try {
    std::string owner;
    bus_daemon_->callMethod("GetNameOwner")
        .onInterface("org.freedesktop.DBus")
        .withArguments(std::string(kCadBusName))
        .storeResultsTo(owner);
    return owner == sender;
  } catch (const sdbus::Error&) {
    return false;
  }
}

void HostedSink::Handle(std::string_view method, sdbus::MethodCall call) {
  // Runs inside sd-bus's C code: only sdbus::Error may leave (sdbus-c++ turns
  // it into an error reply); anything else is answered here.
  try {
    const std::string sender = call.getSender();
    // Who sent it is checked before a single argument is read, so that a
    // stranger's message costs no more than its reception.
    if (!IsFromCad(sender)) {
      Log("ignored " + std::string(method) + " from " + sender + ", which does not own " +
          std::string(kCadBusName));
      call.createErrorReply(sdbus::Error("org.freedesktop.DBus.Error.AccessDenied",
                                         "only the CAD raises these events"))
          .send();
      return;
    }
    HandleFromCad(method, call);
  } catch (const sdbus::Error&) {
    throw;
  } catch (const std::exception& error) {
    Log("cannot handle " + std::string(method) + ": " + error.what());
    throw sdbus::Error("org.freedesktop.DBus.Error.Failed", error.what());
  } catch (...) {
    Log("cannot handle " + std::string(method));
    throw sdbus::Error("org.freedesktop.DBus.Error.Failed", "the event could not be handled");
  }
}

void HostedSink::HandleFromCad(std::string_view method, sdbus::MethodCall& call) {
  const wire::OperationSpec* spec = wire::FindOperation("AddInEvents", method);
  if (spec == nullptr) {
    throw sdbus::Error("org.freedesktop.DBus.Error.UnknownMethod", "no such event");
  }
  // Throws sdbus::Error for a message of the wrong shape or beyond the limits.
  WireValues args = ReadValues(call, spec->inputs);
  call.createReply().send();
  if (!post_) {
    Log("no user-interface thread to hand " + std::string(method) + " to");
    return;
  }
  post_([sink = sink_, spec, args = std::move(args)] { wire::DeliverEvent(*sink, *spec, args); });
}

}  // namespace cad::dbus
