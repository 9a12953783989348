#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "shared/cad/addin_events.h"
#include "shared/cad/status.h"
#include "shared/cad/wire/wire_protocol.h"
#include "shared/cad/wire/wire_value.h"

namespace cad::wire {

// A program's event sink while it is served where the add-in can call it: the peer and the
// object path that AddInHub.Advise hands to the add-in. Serving ends with the object.
class ServedSink {
 public:
  virtual ~ServedSink() = default;

  virtual const std::string& Peer() const = 0;
  virtual const std::string& Path() const = 0;
};

// The way from the proxies to one CAD: what a transport (the session bus, the loopback host,
// COM later) gives, keyed by the rows of wire_protocol.h. Every proxy of that CAD shares one
// channel, so that a CAD that has gone answers every proxy with a failure, never another CAD.
class WireChannel {
 public:
  virtual ~WireChannel() = default;

  // Calls the operation on the object at path: the CAD's status, and its out values. A CAD that
  // cannot be reached gives a failure status of the transport (kDisconnected, kTimeout, ...).
  virtual Status Call(std::string_view path, const OperationSpec& operation, const WireValues& in,
                      WireValues& out) = 0;

  // AddInHub.Advise's other half: serves the sink where the add-in can reach it.
  virtual Status ServeSink(std::shared_ptr<AddInEvents> sink,
                           std::unique_ptr<ServedSink>& served) = 0;
  // The add-in took the sink under the cookie: it stays served until DropSink.
  virtual void KeepSink(std::uint32_t cookie, std::unique_ptr<ServedSink> served) = 0;
  // Stops serving the sink of the cookie, if there is one.
  virtual void DropSink(std::uint32_t cookie) = 0;
};

}  // namespace cad::wire
