/*
 * Fills in the two rule sets that let one shared start-up serve both programs. Each function
 * returns a fresh value and touches no shared state. Message numbers are string ids, and fields
 * left unset keep the header's defaults.
 */
#include "shared/startup/program_rules.h"

#include <string>

#include "platform/paths.h"
#include "resources/language_library.h"
#include "resources/program_modules.h"

namespace startup {

ProgramRules TessaroRules() {
  ProgramRules rules;
  rules.kind = ProgramKind::kUnfold;
  rules.strip_quotes = true;
  rules.program_folder = ProgramFolderSource::kProductBase;
  rules.language_library = std::string(resources::kTessaroLibrary);
  // Captures nothing, so the rules can be copied and outlive this call; the module is looked up
  // only once the locale is known.
  rules.own_module = [](int locale_id) { return resources::TessaroModule(locale_id); };
  rules.caption_string_id = 123;
  // 60 retries of 1000 ms allow about 60 s; Formiva's 10 of 200 ms allow about 2 s.
  rules.add_in_retries = 60;
  rules.add_in_pause_ms = 1000;
  rules.add_in_missing_message = 127;
  rules.wait_for_cad_window = false;
  rules.hand_over = ArgumentHandOver::kBeforeChecks;
  rules.busy_message = 151;
  rules.registered_message = 0;
  rules.other_program_message = 166;
  rules.another_start_message = 152;
  // Must match the real file name, or a live program's registration would count as stale and be
  // taken over.
  rules.own_executable = std::string("tessaro").append(platform::kProgramSuffix);
  rules.other_executable = std::string("formiva").append(platform::kProgramSuffix);
  return rules;
}

ProgramRules FormivaRules() {
  ProgramRules rules;
  rules.kind = ProgramKind::kParametric;
  rules.strip_quotes = false;
  rules.program_folder = ProgramFolderSource::kProductKeyPath;
  rules.language_library = std::string(resources::kFormivaLibrary);
  rules.own_module = [](int locale_id) { return resources::FormivaModule(locale_id); };
  // Used because caption_string_id stays 0 here.
  rules.caption = "Korvane";
  rules.add_in_retries = 10;
  rules.add_in_pause_ms = 200;
  rules.add_in_missing_message = 305;
  rules.wait_for_cad_window = true;
  rules.hand_over = ArgumentHandOver::kAfterChecksWhenAny;
  rules.busy_message = 306;
  rules.registered_message = 307;
  rules.other_program_message = 308;
  rules.another_start_message = 307;
  rules.own_executable = std::string("formiva").append(platform::kProgramSuffix);
  rules.other_executable = std::string("tessaro").append(platform::kProgramSuffix);
  return rules;
}

}  // namespace startup
