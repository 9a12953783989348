/*
 * Makes blocking calls on the session bus, one at a time under mutex_, and turns sdbus-c++ errors
 * into statuses. Call first consults bus_lost_ and hung_peers_, which make later calls fail
 * without waiting, then connects if needed, writes the inputs, waits, and reads the status before
 * the outputs. The connection is kept between calls, while a proxy lives for one call only.
 */
#include "shared/cad/dbus/bus_client.h"

#include <chrono>
#include <cstdio>

#include "shared/cad/dbus/dbus_names.h"
#include "shared/cad/dbus/wire_codec.h"

namespace cad::dbus {

// Matches parts of the error's name, so the variants of a timeout give the same status. A name
// that matches nothing gives kDisconnected, so an unfamiliar error makes the CAD count as gone.
Status StatusOfBusError(const sdbus::Error& error) {
  const std::string& name = error.getName();
  if (name.find("Timeout") != std::string::npos || name.find("TimedOut") != std::string::npos) {
    return kTimeout;
  }
  // The peer refused what it was sent (wrong shape, beyond the limits): it is still there.
  if (name.find("InvalidArgs") != std::string::npos ||
      name.find("LimitsExceeded") != std::string::npos) {
    return kInvalidArgument;
  }
  if (name.find("ServiceUnknown") != std::string::npos ||
      name.find("NameHasNoOwner") != std::string::npos) {
    return kUnavailable;
  }
  return kDisconnected;
}

namespace {

// sdbus-c++ takes microseconds unsigned; a negative bound means "at once".
std::uint64_t TimeoutMicroseconds(std::chrono::microseconds bound) {
  // Zero also becomes 1 microsecond, because sdbus-c++ takes a timeout of 0 as its default bound,
  // not as no wait.
  return bound.count() > 0 ? static_cast<std::uint64_t>(bound.count()) : 1u;
}

}  // namespace

BusClient::BusClient(DbusOptions options) : options_(std::move(options)) {}

void BusClient::Log(const std::string& text) const {
  if (options_.log) {
    options_.log(text);
  } else {
    std::fprintf(stderr, "cad-dbus: %s\n", text.c_str());
  }
}

// The caller must hold mutex_. A failed attempt is not remembered, so the next call tries again;
// bus_lost_ ends that for good.
bool BusClient::ConnectLocked() {
  if (bus_lost_) {
    return false;
  }
  if (connection_) {
    return true;
  }
  try {
    connection_ = sdbus::createSessionBusConnection();
    return true;
  } catch (const sdbus::Error& error) {
    // No session bus: the programs see "no CAD running".
    return false;
  }
}

bool BusClient::Connected() {
  std::lock_guard lock(mutex_);
  return ConnectLocked();
}

Status BusClient::ResolveOwner(const std::string& name, std::string& owner) {
  std::lock_guard lock(mutex_);
  // Tested apart from ConnectLocked, which returns false for a lost bus and for one never reached,
  // while the two give different statuses here.
  if (bus_lost_) {
    return kUnavailable;
  }
  if (!ConnectLocked()) {
    return kServerUnavailable;
  }
  try {
    auto daemon = sdbus::createProxy(*connection_, "org.freedesktop.DBus", "/org/freedesktop/DBus");
    auto call = daemon->createMethodCall("org.freedesktop.DBus", "GetNameOwner");
    call << name;
    auto reply = daemon->callMethod(call, TimeoutMicroseconds(options_.short_call_timeout));
    reply >> owner;
    return kOk;
  } catch (const sdbus::Error& error) {
    const Status status = StatusOfBusError(error);
    // No CAD is held yet during a lookup, so there is none to have been disconnected from.
    return status == kDisconnected ? kUnavailable : status;
  }
}

Status BusClient::Call(const std::string& destination, std::string_view path,
                       const wire::OperationSpec& operation, const WireValues& in,
                       WireValues& out) {
  if (!wire::AnswersWithStatus(operation.port)) {
    return kNotImplemented;
  }
  const std::string_view port = operation.port;
  const std::string_view method = operation.method;
  // Held through the wait for the answer, so another thread's call can wait as long as this one's
  // timeout. bus_lost_ is atomic, so MarkBusLost need not wait for it.
  std::lock_guard lock(mutex_);
  if (bus_lost_ || hung_peers_.count(destination) > 0) {
    return kDisconnected;
  }
  if (!ConnectLocked()) {
    return kServerUnavailable;
  }
  const auto timeout =
      operation.long_running ? options_.long_call_timeout : options_.short_call_timeout;
  try {
    auto proxy = sdbus::createProxy(*connection_, destination, std::string(path));
    auto call = proxy->createMethodCall(InterfaceName(port), std::string(method));
    WriteValues(call, operation.inputs, in);
    auto reply = proxy->callMethod(call, TimeoutMicroseconds(timeout));
    std::int32_t status = kFail;
    try {
      reply >> status;
      // The outputs are read whatever the status says, so a failing answer must carry them too.
      out = ReadValues(reply, operation.outputs);
    } catch (const std::exception& error) {
      // An answer of the wrong shape or beyond the limits is a failed call,
      // not a lost CAD.
      out.clear();
      Log("refused the answer to " + std::string(port) + "." + std::string(method) + ": " +
          error.what());
      return kFail;
    }
    return status;
  } catch (const sdbus::Error& error) {
    // The destination is a unique name: when it is unknown, that CAD is gone.
    const Status status = StatusOfBusError(error);
    if (status == kTimeout) {
      // The bus does not reuse unique names, so a restarted CAD has a new one and is not held to
      // this entry.
      hung_peers_.insert(destination);
      Log(std::string(port) + "." + std::string(method) + " got no answer within " +
          std::to_string(std::chrono::duration_cast<std::chrono::seconds>(timeout).count()) +
          " s: the CAD is taken as hung, its later calls fail at once");
    }
    return status == kUnavailable ? kDisconnected : status;
  } catch (const std::exception& error) {
    Log("call to " + std::string(port) + "." + std::string(method) + " failed: " + error.what());
    return kFail;
  }
}

// Takes the same mutex as Call, so it may wait behind a call in progress.
bool BusClient::PeerHung(const std::string& destination) {
  std::lock_guard lock(mutex_);
  return hung_peers_.count(destination) > 0;
}

}  // namespace cad::dbus
