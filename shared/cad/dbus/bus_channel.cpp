#include "shared/cad/dbus/bus_channel.h"

#include <exception>
#include <utility>

namespace cad::dbus {

BusChannel::BusChannel(std::shared_ptr<TransportState> transport, std::string destination)
    : transport_(std::move(transport)), destination_(std::move(destination)) {}

Status BusChannel::Call(std::string_view path, const wire::OperationSpec& operation,
                        const wire::WireValues& in, wire::WireValues& out) {
  return transport_->client.Call(destination_, path, operation, in, out);
}

Status BusChannel::ServeSink(std::shared_ptr<AddInEvents> sink,
                             std::unique_ptr<wire::ServedSink>& served) {
  // A sink whose connection fails for good means the bus has gone: every
  // later call fails at once, and the program takes its lost-add-in path.
  const std::weak_ptr<TransportState> transport = transport_;
  auto on_lost = [transport] {
    if (const auto state = transport.lock()) {
      state->client.MarkBusLost();
    }
  };
  try {
    served = std::make_unique<HostedSink>(std::move(sink), transport_->post, transport_->log,
                                          std::move(on_lost));
    return kOk;
  } catch (const sdbus::Error& error) {
    return StatusOfBusError(error);
  } catch (const std::exception& error) {
    transport_->client.Log(std::string("cannot serve the event sink: ") + error.what());
    return kFail;
  }
}

void BusChannel::KeepSink(std::uint32_t cookie, std::unique_ptr<wire::ServedSink> served) {
  std::lock_guard lock(transport_->sinks_mutex);
  transport_->sinks[{destination_, cookie}] = std::move(served);
}

void BusChannel::DropSink(std::uint32_t cookie) {
  std::unique_ptr<wire::ServedSink> served;
  {
    std::lock_guard lock(transport_->sinks_mutex);
    const auto found = transport_->sinks.find({destination_, cookie});
    if (found != transport_->sinks.end()) {
      served = std::move(found->second);
      transport_->sinks.erase(found);
    }
  }
  // The sink's loop thread is joined here, outside the lock.
  served.reset();
}

}  // namespace cad::dbus
