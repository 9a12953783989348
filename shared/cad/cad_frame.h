#pragma once

#include "shared/cad/status.h"
#include "shared/cad/variant_bool.h"
#include "shared/cad/window_handle.h"

namespace cad {

// The CAD's main frame: where the programs learn the CAD's main window and
// tell the CAD whether it is meant to be hidden.
class CadFrame {
 public:
  virtual ~CadFrame() = default;

  // The CAD's main window; platform::kNoWindow when it has none.
  virtual Status GetWindowHandle(WindowHandle& window) = 0;
  // TRUE while the CAD is hidden for background work, FALSE when it is shown.
  virtual Status SetHiddenState(VariantBool hidden) = 0;
};

}  // namespace cad
