// The stand-in CAD on Windows: a process that serves cadsim's model over COM, found by the
// programs as the running CAD (by class and by the running-object item of its process id). It
// takes its scenario, journal and settings folder as the one on the session bus does.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "cadsim/com/com_cad_registration.h"
#include "cadsim/com/com_local_server.h"
#include "cadsim/scenario.h"
#include "platform/ambrel.h"
#include "platform/win32/win32_text.h"
#include "shared/cad/com/com_cad_identity.h"

namespace {

void PrintUsage() {
  std::fprintf(stderr,
               "usage: cadsim [--scenario FILE] [--journal FILE] [--settings-folder DIR] "
               "[--class-id {CLASS}]\n"
               "environment: CADSIM_SCENARIO, CADSIM_JOURNAL, CADSIM_SETTINGS_FOLDER, "
               "CADSIM_CLASS_ID\n");
}

std::string FromEnvironment(const wchar_t* name) {
  const wchar_t* value = _wgetenv(name);
  return value != nullptr ? platform::NarrowText(value) : std::string();
}

// The command COM starts the class's server with: this program, quoted.
std::wstring ServerCommand() {
  std::wstring path(MAX_PATH, L'\0');
  DWORD length = 0;
  while ((length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()))) ==
         path.size()) {
    path.resize(path.size() * 2);
  }
  path.resize(length);
  return L"\"" + path + L"\"";
}

// Leaves the apartment after everything made in it has gone.
struct Apartment {
  Apartment() : entered(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
  ~Apartment() {
    if (entered) {
      CoUninitialize();
    }
  }
  Apartment(const Apartment&) = delete;
  Apartment& operator=(const Apartment&) = delete;
  bool entered;
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
  std::string scenario_path = FromEnvironment(L"CADSIM_SCENARIO");
  std::string journal_path = FromEnvironment(L"CADSIM_JOURNAL");
  std::string settings_folder = FromEnvironment(L"CADSIM_SETTINGS_FOLDER");
  std::string class_text = FromEnvironment(L"CADSIM_CLASS_ID");
  for (int i = 1; i < argc; ++i) {
    const std::wstring option = argv[i];
    const bool has_value = i + 1 < argc;
    if (option == L"--scenario" && has_value) {
      scenario_path = platform::NarrowText(argv[++i]);
    } else if (option == L"--journal" && has_value) {
      journal_path = platform::NarrowText(argv[++i]);
    } else if (option == L"--settings-folder" && has_value) {
      settings_folder = platform::NarrowText(argv[++i]);
    } else if (option == L"--class-id" && has_value) {
      class_text = platform::NarrowText(argv[++i]);
    } else if (option == L"--no-window" || option == L"-Embedding" || option == L"/Embedding") {
      // No window of its own here; COM names the option when it starts the class's server.
    } else if (option == L"--help") {
      PrintUsage();
      return 0;
    } else {
      std::fprintf(stderr, "cadsim: ignoring the argument \"%s\"\n",
                   platform::NarrowText(option).c_str());
    }
  }

  // The stand-in's own class unless told another (tests take one each: under Wine a class
  // object of a stand-in that was killed outlives it in the processes that used it).
  CLSID class_id = cadsim::kStandInClassId;
  if (!class_text.empty() &&
      FAILED(CLSIDFromString(platform::WideText(class_text).c_str(), &class_id))) {
    std::fprintf(stderr, "cadsim: not a class id: \"%s\"\n", class_text.c_str());
    return 2;
  }

  cadsim::Scenario scenario;
  if (!scenario_path.empty()) {
    auto loaded = cadsim::LoadScenarioFile(scenario_path);
    if (!loaded.error.empty()) {
      std::fprintf(stderr, "cadsim: %s: %s\n", scenario_path.c_str(), loaded.error.c_str());
      return 2;
    }
    scenario = std::move(loaded.scenario);
  }
  if (!journal_path.empty()) {
    scenario.journal = journal_path;
  }
  if (!settings_folder.empty()) {
    scenario.settings_folder = settings_folder;
  }
  const platform::ProductConfig config = platform::LoadProductConfig();
  if (scenario.settings_folder.empty()) {
    // As the real add-in does: the product's settings folder.
    scenario.settings_folder =
        platform::Ambrel(config).DirAmbrel(platform::Ambrel::kProductSettings);
  }

  const Apartment apartment;
  if (!apartment.entered) {
    std::fprintf(stderr, "cadsim: cannot enter a single-threaded apartment\n");
    return 1;
  }
  // Self registration; the per-user keys need no administrator. They go again when it ends
  // normally: under the current user they would shadow a real CAD's registration for the machine.
  const std::wstring prog_id = platform::WideText(cad::com::ComCadIdentityOf(config).prog_id);
  const bool prog_id_registered =
      cadsim::RegisterProgIdForCurrentUser(prog_id, class_id, ServerCommand());
  if (!prog_id_registered) {
    std::fprintf(stderr, "cadsim: cannot register the ProgID under the current user\n");
  }
  int code = 1;
  {
    cadsim::ComLocalServer server(std::move(scenario), GetCurrentProcessId(), class_id);
    if (server.Registered()) {
      code = server.Run();
    } else {
      std::fprintf(stderr, "cadsim: cannot register as the running CAD\n");
    }
  }
  if (prog_id_registered) {
    cadsim::UnregisterProgIdForCurrentUser(prog_id, class_id);
  }
  return code;
}
