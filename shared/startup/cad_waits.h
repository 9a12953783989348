#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/processes.h"
#include "shared/cad/window_handle.h"

namespace cad {
class CadApplication;
class CadConnector;
}  // namespace cad

namespace framework {
class MessageLoop;
}

namespace platform {
class Clock;
class OtherWindows;
}  // namespace platform

namespace startup {

// A CAD that is still starting after this long, or whose process has ended, is given up;
// without a bound a CAD that dies while starting would leave the program waiting for ever.
inline constexpr std::uint32_t kCadStartBoundMs = 10 * 60 * 1000;

// Looks for the CAD started as process_id: repeat { wait pause_ms; look it up by process id;
// between_rounds } until found. Null when the process has ended or kCadStartBoundMs passed.
std::shared_ptr<cad::CadApplication> WaitForCadObject(cad::CadConnector& connector,
                                                      platform::Processes& processes,
                                                      platform::Clock& clock,
                                                      platform::ProcessId process_id,
                                                      std::uint32_t pause_ms,
                                                      const std::function<void()>& between_rounds);

// Asks the CAD every 100 ms whether it is ready until it answers TRUE; false when its process
// has ended or kCadStartBoundMs passed.
bool WaitUntilCadReady(cad::CadApplication& cad, platform::Processes& processes,
                       platform::Clock& clock, platform::ProcessId process_id);

// Whether the add-in is loaded. The first try counts when the call succeeds or gives an
// object; then up to `retries` further tries, each after pause_ms, until one succeeds with an
// object. The add-in object is released at once.
bool WaitForAddIn(cad::CadApplication& cad, platform::Clock& clock, int retries,
                  std::uint32_t pause_ms);

// The CAD's main window through its frame; kNoWindow when either call fails.
cad::WindowHandle CadMainWindow(cad::CadApplication& cad);

// repeat { handle pending messages; wait pause_ms } until the window is visible, at most
// `rounds` rounds.
void WaitUntilWindowVisible(platform::OtherWindows& windows, framework::MessageLoop& loop,
                            platform::Clock& clock, cad::WindowHandle window, int rounds,
                            std::uint32_t pause_ms);

}  // namespace startup
