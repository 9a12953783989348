/*
 * Builds the Linux adapters and the D-Bus connector to the CAD, which hands its incoming calls to
 * the message loop.
 */
#include "host_system.h"

#include <functional>
#include <utility>

#include "shared/cad/dbus/dbus_cad_connector.h"

namespace shell {

std::unique_ptr<HostServices> MakeHostServices(const std::string& argv0,
                                               platform::IniProfile::TooLargeReport too_large) {
  return std::make_unique<HostServices>(argv0, std::move(too_large));
}

std::unique_ptr<cad::CadConnector> MakeCadConnector(HostServices& services,
                                                    framework::MessageLoop& loop) {
  // Ordinary calls and work calls have separate limits, both from the product configuration.
  const platform::CadBounds& bounds = services.config.cad_bounds;
  // The callback holds the loop by reference, so the loop must outlive the connector.
  return std::make_unique<cad::dbus::DbusCadConnector>(
      [&loop](std::function<void()> call) { loop.PostIncomingCall(std::move(call)); },
      cad::dbus::DbusOptions{
          .short_call_timeout = bounds.call, .long_call_timeout = bounds.work_call, .log = {}});
}

}  // namespace shell
