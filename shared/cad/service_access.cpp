/*
 * Reaches the add-in's objects step by step: the connector gives the running CAD, the CAD gives
 * the add-in, the add-in gives its hub, and the hub gives a service that is then asked for its
 * typed interface. Each step passes through Checked, and the first failure ends the walk. Nothing
 * is cached here, so every call repeats the whole chain.
 */
#include "shared/cad/service_access.h"

#include <string>
#include <utility>

#include "shared/cad/addin_hub.h"
#include "shared/cad/addin_service.h"
#include "shared/cad/cad_application.h"
#include "shared/cad/cad_connector.h"
#include "shared/cad/cad_identifiers.h"
#include "shared/cad/sheet_metal_addin.h"

namespace cad {
namespace {

// 0 with an object passes; a 0 without an object becomes kNoObject.
template <class T>
Status Checked(Status status, const std::shared_ptr<T>& object) {
  // A non-zero status wins even when an object came with it, so kOkFalse also ends the chain. The
  // object is taken by reference and read only here, after the call that fills it has returned.
  if (status != kOk) {
    return status;
  }
  return object ? kOk : kNoObject;
}

Status ObtainService(CadConnector& connector, std::int32_t kind,
                     std::shared_ptr<AddInService>& service) {
  // Cleared before the first step, so an early return cannot leave the caller holding an older
  // service.
  service.reset();
  std::shared_ptr<AddInHub> hub;
  if (const Status status = ObtainAddInHub(connector, hub); status != kOk) {
    return status;
  }
  // The call fills a local pointer, so an object that arrives with a non-zero status never reaches
  // the caller.
  std::shared_ptr<AddInService> object;
  const Status status = Checked(hub->GetService(kind, object), object);
  if (status == kOk) {
    service = std::move(object);
  }
  return status;
}

}  // namespace

Status ObtainAddInHub(CadConnector& connector, std::shared_ptr<AddInHub>& hub) {
  hub.reset();
  std::shared_ptr<CadApplication> application;
  if (const Status status = Checked(connector.GetRunningCad(application), application);
      status != kOk) {
    return status;
  }
  std::shared_ptr<SheetMetalAddIn> add_in;
  const BStr class_id{std::string(kSheetMetalAddInClassId)};
  if (const Status status = Checked(application->GetAddIn(class_id, add_in), add_in);
      status != kOk) {
    return status;
  }
  std::shared_ptr<AddInHub> object;
  const Status status = Checked(add_in->QueryAddInHub(object), object);
  if (status == kOk) {
    hub = std::move(object);
  }
  return status;
}

Status ObtainUnfoldBatchService(CadConnector& connector,
                                std::shared_ptr<UnfoldBatchService>& service) {
  service.reset();
  std::shared_ptr<AddInService> object;
  if (const Status status = ObtainService(connector, kUnfoldServiceKind, object); status != kOk) {
    return status;
  }
  // The untyped service is released on return; only the typed pointer is handed out.
  std::shared_ptr<UnfoldBatchService> typed;
  const Status status = Checked(object->QueryUnfoldBatchService(typed), typed);
  if (status == kOk) {
    service = std::move(typed);
  }
  return status;
}

Status ObtainParametricService(CadConnector& connector,
                               std::shared_ptr<ParametricService>& service) {
  service.reset();
  std::shared_ptr<AddInService> object;
  if (const Status status = ObtainService(connector, kParametricServiceKind, object);
      status != kOk) {
    return status;
  }
  std::shared_ptr<ParametricService> typed;
  const Status status = Checked(object->QueryParametricService(typed), typed);
  if (status == kOk) {
    service = std::move(typed);
  }
  return status;
}

}  // namespace cad
