// The stand-in CAD: a separate process that plays the CAD and its sheet-metal
// add-in on the session bus. See README.md for names, options and scenarios.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "cadsim/cad_model.h"
#include "cadsim/dbus_server.h"
#include "cadsim/journal.h"
#include "cadsim/scenario.h"
#include "platform/ambrel.h"
#include "platform/processes.h"
#if defined(CADSIM_WINDOW)
#include "cadsim/window/windowed_run.h"
#endif

namespace {

void PrintUsage() {
  std::fprintf(stderr,
               "usage: cadsim [--scenario FILE] [--journal FILE] [--settings-folder DIR] "
               "[--no-window]\n"
               "environment: CADSIM_SCENARIO, CADSIM_JOURNAL, CADSIM_SETTINGS_FOLDER,\n"
               "  %s (normal or minimized-noactivate: how the window opens)\n",
               platform::kShowStateVariable);
}

// An unset variable and an empty one look the same to the caller: not given.
std::string FromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string(value) : std::string();
}

}  // namespace

int main(int argc, char** argv) {
  // The environment is read first so that options can overwrite it; both later override what the
  // scenario file says.
  std::string scenario_path = FromEnvironment("CADSIM_SCENARIO");
  std::string journal_path = FromEnvironment("CADSIM_JOURNAL");
  std::string settings_folder = FromEnvironment("CADSIM_SETTINGS_FOLDER");
  bool window = true;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    // An option that needs a value but comes last falls through to the final branch: "--journal"
    // alone is reported as ignored.
    const bool has_value = i + 1 < argc;
    if (option == "--scenario" && has_value) {
      scenario_path = argv[++i];
    } else if (option == "--journal" && has_value) {
      journal_path = argv[++i];
    } else if (option == "--settings-folder" && has_value) {
      settings_folder = argv[++i];
    } else if (option == "--no-window") {
      window = false;
    } else if (option == "--help") {
      PrintUsage();
      return 0;
    } else {
      // A CAD started by the programs gets no arguments; anything else is a
      // mistake worth saying, not worth refusing to start over.
      std::fprintf(stderr, "cadsim: ignoring the argument \"%s\"\n", option.c_str());
    }
  }

  cadsim::Scenario scenario;
  if (!scenario_path.empty()) {
    auto loaded = cadsim::LoadScenarioFile(scenario_path);
    // A scenario that was named but cannot be loaded ends the process with code 2, before a
    // journal is opened or a bus name requested.
    if (!loaded.error.empty()) {
      std::fprintf(stderr, "cadsim: %s: %s\n", scenario_path.c_str(), loaded.error.c_str());
      return 2;
    }
    scenario = std::move(loaded.scenario);
  }
  // Applied after loading, because the loaded scenario replaces the whole struct and would wipe
  // these out.
  if (!journal_path.empty()) {
    scenario.journal = journal_path;
  }
  if (!settings_folder.empty()) {
    scenario.settings_folder = settings_folder;
  }
  // Reached only when option, environment and scenario file all left the folder empty.
  if (scenario.settings_folder.empty()) {
    // As the real add-in does: the product's settings folder.
    scenario.settings_folder = platform::Ambrel(platform::LoadProductConfig())
                                   .DirAmbrel(platform::Ambrel::kProductSettings);
  }

  // The model and the server get the same id, so the process named on the bus is the one the model
  // knows.
  const auto process_id = static_cast<std::uint32_t>(::getpid());
  // The journal is declared before the model and the model before the server, so each outlives
  // what uses it.
  cadsim::Journal journal(scenario.journal);
  cadsim::CadModel model(scenario, process_id, journal);
  try {
#if defined(CADSIM_WINDOW)
    if (window) {
      const bool minimized = FromEnvironment(platform::kShowStateVariable) ==
                             platform::ShowStateText(platform::ShowState::kMinimizedNoActivate);
      // The server is passed as a factory, so RunWithWindow decides when the bus names are taken.
      // Without a result, control falls through to the server below, which runs with no window.
      const std::optional<int> result = cadsim::RunWithWindow(
          model, [&] { return std::make_unique<cadsim::DbusServer>(model, process_id); },
          minimized);
      if (result) {
        return *result;
      }
    }
#else
    (void)window;
#endif
    cadsim::DbusServer server(model, process_id);
    return server.Run();
  } catch (const sdbus::Error& error) {
    // Creating the server throws when there is no session bus or a name is taken; the exit code is
    // then 1, distinct from 2 for a bad scenario.
    std::fprintf(stderr, "cadsim: cannot serve on the session bus: %s\n", error.what());
    return 1;
  }
}
