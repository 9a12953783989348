#pragma once

#include <vector>

#include "shared/cad/status.h"
#include "shared/cad/variant.h"

namespace test_support {

// A scripted answer to one call. Out values, in the order of the operation's out parameters,
// replace what cadsim's model gives: booleans as Variant::FromBool, texts as Variant::FromText,
// integers and window handles as Variant::FromInt32. With a success status (any non-negative
// one) the model still takes the call (a setter still changes its state, Close still ends the
// CAD) and gives the out values not scripted; with a failure status the model does not see the
// call, and the programs' proxies take no out values (as over the bus).
struct CadAnswer {
  cad::Status status = cad::kOk;
  std::vector<cad::Variant> outs{};
  // For operations that give an object: answer the status without one.
  bool no_object = false;
};

}  // namespace test_support
