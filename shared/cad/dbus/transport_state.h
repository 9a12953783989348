#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "shared/cad/dbus/bus_client.h"
#include "shared/cad/dbus/dbus_options.h"
#include "shared/cad/dbus/hosted_sink.h"

namespace cad::dbus {

// What every object of one D-Bus connector shares: the outgoing connection,
// the way to the user-interface thread, and the sinks advised so far (by the
// CAD's unique name and cookie, so that a hub obtained later can unadvise).
struct TransportState {
  TransportState(PostToUiThread post_to_ui, DbusOptions options)
      : client(options), post(std::move(post_to_ui)), log(options.log) {}

  BusClient client;
  PostToUiThread post;
  TransportLog log;
  std::mutex sinks_mutex;
  std::map<std::pair<std::string, std::uint32_t>, std::unique_ptr<wire::ServedSink>> sinks;
};

}  // namespace cad::dbus
