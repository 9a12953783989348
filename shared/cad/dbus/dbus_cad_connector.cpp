/*
 * Finds a CAD by asking the bus who owns a name and wraps that owner's unique name in a BusChannel
 * for the returned application object. Both lookups differ only in the name they pass to
 * FindByName. Connector and channels share one TransportState.
 */
#include "shared/cad/dbus/dbus_cad_connector.h"

#include "shared/cad/dbus/bus_channel.h"
#include "shared/cad/dbus/dbus_names.h"
#include "shared/cad/dbus/transport_state.h"
#include "shared/cad/wire/remote_cad_objects.h"

namespace cad::dbus {

DbusCadConnector::DbusCadConnector(PostToUiThread post_to_ui, DbusOptions options)
    : state_(std::make_shared<TransportState>(std::move(post_to_ui), std::move(options))) {}

DbusCadConnector::~DbusCadConnector() {
  // Sinks still advised stop being served with the connector.
  std::lock_guard lock(state_->sinks_mutex);
  // Channels may keep the shared state alive after the connector, so the sinks are cleared
  // explicitly; destroying a HostedSink joins its loop thread.
  state_->sinks.clear();
}

Status DbusCadConnector::ResolveCadClass() {
  return state_->client.Connected() ? kOk : kClassNotRegistered;
}

Status DbusCadConnector::GetRunningCad(std::shared_ptr<CadApplication>& cad) {
  return FindByName(std::string(kCadBusName), cad);
}

Status DbusCadConnector::GetCadByProcessId(std::uint32_t process_id,
                                           std::shared_ptr<CadApplication>& cad) {
  return FindByName(CadBusNameForProcess(process_id), cad);
}

Status DbusCadConnector::FindByName(const std::string& name, std::shared_ptr<CadApplication>& cad) {
  // A failed lookup thus leaves null, not the caller's earlier CAD.
  cad.reset();
  std::string owner;
  const Status status = state_->client.ResolveOwner(name, owner);
  if (!IsOk(status)) {
    // ResolveOwner's distinction between no owner and no bus is dropped here; ResolveCadClass
    // reports the latter.
    return kUnavailable;
  }
  cad = std::make_shared<wire::RemoteCadApplication>(std::make_shared<BusChannel>(state_, owner),
                                                     std::string(wire::kApplicationPath));
  return kOk;
}

std::string DbusCadConnector::UnreachableReason() const {
  // The class fails to resolve only when there is no bus to look on.
  return "the CAD cannot be reached: no session bus (run inside a desktop session, or under "
         "dbus-run-session)";
}

}  // namespace cad::dbus
