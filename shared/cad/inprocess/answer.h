#pragma once

#include <vector>

#include "shared/cad/status.h"
#include "shared/cad/variant.h"

namespace cad::inprocess {

// A scripted answer to one call. Out values, in the order of the operation's
// out parameters, replace what the simulated state would give; booleans as
// Variant::FromBool, texts as Variant::FromText, integers and window handles
// as Variant::FromInt32. Setters still change the state when the status is
// a success. A failure status without out values leaves the outs at their
// zero values (null texts, FALSE, 0, no object).
struct Answer {
  Status status = kOk;
  std::vector<Variant> outs;
  // For operations that give an object: answer the status without one.
  bool no_object = false;
};

}  // namespace cad::inprocess
