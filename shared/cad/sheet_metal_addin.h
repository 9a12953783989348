#pragma once

#include <memory>

#include "shared/cad/status.h"

namespace cad {

class AddInHub;

// The sheet-metal add-in object inside the CAD (CadApplication.GetAddIn with
// kSheetMetalAddInClassId). The programs use it only to reach its hub.
class SheetMetalAddIn {
 public:
  virtual ~SheetMetalAddIn() = default;

  // The add-in's AddInHub interface.
  virtual Status QueryAddInHub(std::shared_ptr<AddInHub>& hub) = 0;
};

}  // namespace cad
