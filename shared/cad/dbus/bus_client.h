#pragma once

#include <sdbus-c++/sdbus-c++.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

#include "shared/cad/dbus/dbus_options.h"
#include "shared/cad/status.h"
#include "shared/cad/wire/wire_protocol.h"
#include "shared/cad/wire/wire_value.h"

namespace cad::dbus {

// The programs' outgoing connection to the session bus. Calls are
// synchronous and serialised; nothing thrown by sdbus-c++ leaves it: no bus,
// no owner of a name, a dead or hanging CAD all become failure statuses.
class BusClient {
 public:
  explicit BusClient(DbusOptions options);

  // Whether a session bus can be reached (opens the connection on first use).
  bool Connected();

  // The unique name that owns a well-known name: kUnavailable when nobody
  // does, kServerUnavailable without a bus.
  Status ResolveOwner(const std::string& name, std::string& owner);

  // Calls the operation on the object at path of the given peer; the answer's
  // status is returned and its out values put in out.
  // A peer that let a call run past its bound is taken as hung: that call
  // fails with kTimeout, and every later call to the same peer fails at once
  // with kDisconnected, so that a hung CAD costs one bound, not one per call.
  Status Call(const std::string& destination, std::string_view path,
              const wire::OperationSpec& operation, const wire::WireValues& in,
              wire::WireValues& out);

  void Log(const std::string& text) const;

  // The session bus has gone (an event sink's loop saw it fail): from now on
  // every call fails at once with kDisconnected, as with a CAD that died, so
  // that the programs take their lost-add-in path instead of waiting on a
  // dead connection.
  void MarkBusLost() { bus_lost_ = true; }
  bool BusLost() const { return bus_lost_; }

  // Whether a call to this peer (a unique name) went past its bound.
  bool PeerHung(const std::string& destination);

 private:
  bool ConnectLocked();

  DbusOptions options_;
  std::mutex mutex_;
  std::unique_ptr<sdbus::IConnection> connection_;
  std::atomic<bool> bus_lost_{false};
  std::set<std::string> hung_peers_;  // guarded by mutex_
};

// The status for an error the bus or sdbus-c++ reported.
Status StatusOfBusError(const sdbus::Error& error);

}  // namespace cad::dbus
