/*
 * Hands the whole run to App::Run and returns its result.
 */
#include "frontends/headless/run_without_windows.h"

#include "framework/app.h"

namespace headless {

int RunWithoutWindows(framework::App& app) {
  return app.Run();
}

}  // namespace headless
