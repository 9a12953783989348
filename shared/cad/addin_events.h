#pragma once

#include "shared/cad/status.h"
#include "shared/cad/variant.h"
#include "shared/cad/variant_bool.h"

namespace cad {

// The event sink a program hands to AddInHub.Advise: the add-in calls it when
// a further program of the same kind starts. Each program answers its own
// method only; the other one keeps the default and answers kNotImplemented.
// A transport delivers calls on the program's user-interface thread.
class AddInEvents {
 public:
  virtual ~AddInEvents() = default;

  // To the registered unfold program. flag FALSE: another start was refused;
  // flag TRUE: arguments holds an array of the files it hands over.
  virtual Status OnAnotherTessaro(VariantBool /*flag*/, const Variant& /*arguments*/) {
    return kNotImplemented;
  }
  // To the registered parametric program: another start was refused.
  virtual Status OnAnotherFormiva() { return kNotImplemented; }
};

}  // namespace cad
