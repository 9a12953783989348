#pragma once

#include <memory>

#include "shared/cad/status.h"

namespace cad {

class AddInHub;
class CadConnector;
class ParametricService;
class UnfoldBatchService;

// The chain every use of the add-in goes through, obtained afresh: the running
// CAD, CadApplication.GetAddIn(kSheetMetalAddInClassId), its AddInHub, then
// AddInHub.GetService(kind) and the typed service. A step fails when its
// status is not 0 or it gives no object; the first failing step's status is
// returned (kNoObject for a missing object) and the out pointer stays empty.
// Whatever was obtained on the way is released before returning.
Status ObtainAddInHub(CadConnector& connector, std::shared_ptr<AddInHub>& hub);
Status ObtainUnfoldBatchService(CadConnector& connector,
                                std::shared_ptr<UnfoldBatchService>& service);
Status ObtainParametricService(CadConnector& connector,
                               std::shared_ptr<ParametricService>& service);

}  // namespace cad
