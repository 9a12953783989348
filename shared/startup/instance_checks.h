#pragma once

#include "shared/startup/program_rules.h"

namespace startup {

class ProgramService;

// What the instance checks decided.
struct InstanceVerdict {
  bool may_start = false;
  // The message of a refusal; 0 for none.
  int message = 0;
  // False when the add-in's service could not be reached (the program is ending already).
  bool reached = true;
  // Which registration refused the start.
  bool own_registered = false;
  bool other_registered = false;
};

// At most one of the two programs works with a CAD, and each at most once: asks the add-in
// whether this program is registered and busy (both asked before anything is decided), then
// whether the other one is registered.
InstanceVerdict CheckInstances(ProgramService& service, const ProgramRules& rules);

}  // namespace startup
