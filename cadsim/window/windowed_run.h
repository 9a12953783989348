#pragma once

#include <functional>
#include <memory>
#include <optional>

namespace cadsim {

class CadModel;
class DbusServer;

// Serves the model with a window of its own: the window is made and handed to the model
// first, then the server (made by make_server, which may throw as the server does) is served
// from the window's event loop until CadApplication.Close. start_minimized: the window opens
// minimised and not activated. Nothing when no window can be opened (no display): the caller
// serves without one.
std::optional<int> RunWithWindow(CadModel& model,
                                 const std::function<std::unique_ptr<DbusServer>()>& make_server,
                                 bool start_minimized);

}  // namespace cadsim
