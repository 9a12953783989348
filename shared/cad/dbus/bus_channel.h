#pragma once

#include <memory>
#include <string>

#include "shared/cad/dbus/transport_state.h"
#include "shared/cad/wire/wire_channel.h"

namespace cad::dbus {

// The wire channel to one CAD on the session bus: its unique bus name, so that every call of
// the objects obtained from it reaches the same CAD process, as a COM reference would. Sinks are
// served on connections of their own (HostedSink).
class BusChannel final : public wire::WireChannel {
 public:
  BusChannel(std::shared_ptr<TransportState> transport, std::string destination);

  Status Call(std::string_view path, const wire::OperationSpec& operation,
              const wire::WireValues& in, wire::WireValues& out) override;
  Status ServeSink(std::shared_ptr<AddInEvents> sink,
                   std::unique_ptr<wire::ServedSink>& served) override;
  void KeepSink(std::uint32_t cookie, std::unique_ptr<wire::ServedSink> served) override;
  void DropSink(std::uint32_t cookie) override;

 private:
  std::shared_ptr<TransportState> transport_;
  std::string destination_;
};

}  // namespace cad::dbus
