#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/resource_module.h"

namespace startup {

enum class ProgramKind { kUnfold, kParametric };

// Where the program folder of the language libraries comes from.
enum class ProgramFolderSource {
  kProductBase,     // the product base folder (environment kind 0)
  kProductKeyPath,  // the "Path" value of the product's registry key
};

// When the command-line arguments reach the main window.
enum class ArgumentHandOver {
  kBeforeChecks,        // always, before the instance checks (so the add-in learns them too)
  kAfterChecksWhenAny,  // only after the checks passed, and only when there is one at least
};

// What tells one program's start-up from the other's. Everything else is the same rule.
struct ProgramRules {
  ProgramKind kind = ProgramKind::kUnfold;
  // Every '"' is removed from the command line before it is judged empty.
  bool strip_quotes = false;
  ProgramFolderSource program_folder = ProgramFolderSource::kProductBase;
  // File name of the language library under lang/<language name>/.
  std::string language_library;
  // The program's own module for a thread locale.
  std::function<std::shared_ptr<const framework::ResourceModule>(int locale_id)> own_module;
  // Caption of the error boxes: a string of the resource module, or the fixed text when 0.
  int caption_string_id = 0;
  std::string caption;
  // The wait for the add-in after the first try.
  int add_in_retries = 0;
  std::uint32_t add_in_pause_ms = 0;
  int add_in_missing_message = 0;
  // The parametric program waits for the CAD's main window and for its service to be ready.
  bool wait_for_cad_window = false;
  ArgumentHandOver hand_over = ArgumentHandOver::kBeforeChecks;
  // Messages of the instance checks; 0 for none.
  int busy_message = 0;           // the own program is registered and busy
  int registered_message = 0;     // the own program is registered and idle
  int other_program_message = 0;  // the other program is registered
  // Shown by the running program when the add-in tells it of another start.
  int another_start_message = 0;
  // File names of the programs' executables: a registration in the add-in whose program no
  // longer runs (killed, power lost) is taken over instead of locking out every later start.
  std::string own_executable;
  std::string other_executable;
};

// Tessaro's start-up.
ProgramRules TessaroRules();
// Formiva's start-up.
ProgramRules FormivaRules();

}  // namespace startup
