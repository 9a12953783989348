#pragma once

#include <memory>
#include <string>

#include "framework/message_loop.h"
#include "platform/ini_profile.h"
#include "platform/posix/posix_services.h"
#include "shared/cad/cad_connector.h"

namespace shell {

// What the host stands on under Linux: the POSIX adapters, and the CAD on the session bus.
using HostServices = platform::PosixServices;

std::unique_ptr<HostServices> MakeHostServices(const std::string& argv0,
                                               platform::IniProfile::TooLargeReport too_large);

// The CAD on the session bus: its events come to the loop as incoming calls, its calls are
// bounded as the product configuration says.
std::unique_ptr<cad::CadConnector> MakeCadConnector(HostServices& services,
                                                    framework::MessageLoop& loop);

}  // namespace shell
