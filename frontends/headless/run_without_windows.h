#pragma once

namespace framework {
class App;
}

namespace headless {

// The whole life of an application without windows (InitInstance, the loop, ExitInstance) on
// the system's loop (posix/, win32/); returns the exit code.
int RunWithoutWindows(framework::App& app);

}  // namespace headless
