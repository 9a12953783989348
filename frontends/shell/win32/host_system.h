#pragma once

#include <memory>
#include <string>

#include "framework/message_loop.h"
#include "platform/ini_profile.h"
#include "platform/win32/win32_services.h"
#include "shared/cad/cad_connector.h"

namespace shell {

// What the host stands on under Windows: the Win32 adapters, and the CAD through COM.
using HostServices = platform::Win32Services;

// argv0 is not needed: Windows tells the program file's folder itself.
std::unique_ptr<HostServices> MakeHostServices(const std::string& argv0,
                                               platform::IniProfile::TooLargeReport too_large);

// The CAD through COM, in an apartment of the calling thread (the loop's): its events come on
// that thread's messages, so the loop is not needed; names and bounds from the product
// configuration.
std::unique_ptr<cad::CadConnector> MakeCadConnector(HostServices& services,
                                                    framework::MessageLoop& loop);

}  // namespace shell
