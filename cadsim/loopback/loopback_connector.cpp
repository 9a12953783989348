/*
 * Gives one program its application object for the session running now. Each lookup binds a new
 * channel to that session, so after a relaunch the program must look the CAD up again.
 */
#include "cadsim/loopback/loopback_connector.h"

#include <string>

#include "shared/cad/wire/remote_cad_objects.h"

namespace cadsim {

LoopbackConnector::LoopbackConnector(std::shared_ptr<LoopbackPeer> peer) : peer_(std::move(peer)) {}

LoopbackConnector::~LoopbackConnector() {
  // Sinks still advised stop being served with the connector, as with the bus's.
  std::map<std::pair<std::uint64_t, std::uint32_t>, std::unique_ptr<cad::wire::ServedSink>> sinks;
  {
    std::lock_guard lock(peer_->sinks_mutex);
    // The swap empties the shared map under the lock; the handles are destroyed after it is
    // released.
    sinks.swap(peer_->sinks);
  }
}

cad::Status LoopbackConnector::ResolveCadClass() {
  return cad::kOk;
}

cad::Status LoopbackConnector::GetRunningCad(std::shared_ptr<cad::CadApplication>& cad) {
  return GetCadByProcessId(peer_->cad->ProcessId(), cad);
}

cad::Status LoopbackConnector::GetCadByProcessId(std::uint32_t process_id,
                                                 std::shared_ptr<cad::CadApplication>& cad) {
  // Cleared first, so a failed lookup leaves no old object behind.
  cad.reset();
  const std::uint64_t session = peer_->cad->Session();
  if (session == 0 || process_id != peer_->cad->ProcessId()) {
    return cad::kUnavailable;
  }
  cad = std::make_shared<cad::wire::RemoteCadApplication>(
      std::make_shared<LoopbackChannel>(peer_, session), std::string(cad::wire::kApplicationPath));
  return cad::kOk;
}

}  // namespace cadsim
