#include "shared/cad/dbus/hosted_sink.h"

#include <cstdio>

#include "shared/cad/dbus/wire_codec.h"
#include "shared/cad/dbus/wire_conversion.h"
#include "shared/cad/dbus/wire_protocol.h"

namespace cad::dbus {

HostedSink::HostedSink(std::shared_ptr<AddInEvents> sink, PostToUiThread post, TransportLog log)
    : sink_(std::move(sink)),
      post_(std::move(post)),
      log_(std::move(log)),
      connection_(sdbus::createSessionBusConnection()),
      path_(std::string(kSinkPathPrefix) + "/1") {
  bus_name_ = connection_->getUniqueName();
  bus_daemon_ = sdbus::createProxy(*connection_, "org.freedesktop.DBus", "/org/freedesktop/DBus");
  object_ = sdbus::createObject(*connection_, path_);
  for (const auto& spec : Operations()) {
    if (spec.port != "AddInEvents") {
      continue;
    }
    object_->registerMethod(
        InterfaceName(spec.port), std::string(spec.method), DbusSignature(spec.inputs), "",
        [this, method = spec.method](sdbus::MethodCall call) { Handle(method, std::move(call)); });
  }
  object_->finishRegistration();
  // Everything is registered before the loop thread starts: sdbus-c++
  // objects are not to be changed from two threads.
  connection_->enterEventLoopAsync();
}

HostedSink::~HostedSink() {
  connection_->leaveEventLoop();
  object_.reset();
  bus_daemon_.reset();
}

void HostedSink::Log(const std::string& text) const {
  if (log_) {
    log_(text);
  } else {
    std::fprintf(stderr, "cad-dbus: %s\n", text.c_str());
  }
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
  const std::string sender = call.getSender();
  const OperationSpec* spec = FindOperation("AddInEvents", method);
  WireValues args;
  try {
    args = ReadValues(call, spec->inputs);
  } catch (const sdbus::Error& error) {
    call.createErrorReply(error).send();
    return;
  }
  if (!IsFromCad(sender)) {
    Log("ignored " + std::string(method) + " from " + sender + ", which does not own " +
        std::string(kCadBusName));
    call.createErrorReply(sdbus::Error("org.freedesktop.DBus.Error.AccessDenied",
                                       "only the CAD raises these events"))
        .send();
    return;
  }
  call.createReply().send();
  if (!post_) {
    Log("no user-interface thread to hand " + std::string(method) + " to");
    return;
  }
  if (method == "OnAnotherTessaro") {
    const VariantBool flag = BoolFromWire(args.at(0));
    Variant arguments = VariantFromWire(args.at(1));
    post_([sink = sink_, flag, arguments = std::move(arguments)] {
      sink->OnAnotherTessaro(flag, arguments);
    });
  } else if (method == "OnAnotherFormiva") {
    post_([sink = sink_] { sink->OnAnotherFormiva(); });
  }
}

}  // namespace cad::dbus
