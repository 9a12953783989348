/*
 * Finds a running CAD through the COM look-ups and wraps its dispatch object in a remote
 * application proxy. Both ways of finding it clear the caller's pointer first and set it only on
 * success, so a failure leaves it null. No CAD is cached here: each call looks it up again and
 * builds a new channel.
 */
#include "shared/cad/com/com_cad_connector.h"

#include <string>

#include "shared/cad/cad_identifiers.h"
#include "shared/cad/com/com_cad_lookup.h"
#include "shared/cad/com/com_channel.h"
#include "shared/cad/wire/remote_cad_objects.h"

namespace cad::com {

namespace {

// The channel takes over the reference and holds the object under the application path, the same
// path the proxy is given to call.
std::shared_ptr<CadApplication> ApplicationOf(ComRef<IDispatch> object, ComLimits limits) {
  return std::make_shared<wire::RemoteCadApplication>(
      std::make_shared<ComChannel>(std::move(object), limits), std::string(wire::kApplicationPath));
}

}  // namespace

ComCadConnector::ComCadConnector(ComCadIdentity identity, ComLimits limits)
    : identity_(std::move(identity)), limits_(limits) {}

Status ComCadConnector::ResolveCadClass() {
  CLSID class_id{};
  return ClassIdOfProgId(identity_.prog_id, class_id);
}

Status ComCadConnector::GetRunningCad(std::shared_ptr<CadApplication>& cad) {
  cad.reset();
  CLSID class_id{};
  Status status = ClassIdOfProgId(identity_.prog_id, class_id);
  if (!IsOk(status)) {
    return status;
  }
  ComRef<IDispatch> object;
  status = ActiveObjectOfClass(class_id, object);
  if (IsOk(status)) {
    cad = ApplicationOf(std::move(object), limits_);
  }
  return status;
}

Status ComCadConnector::GetCadByProcessId(std::uint32_t process_id,
                                          std::shared_ptr<CadApplication>& cad) {
  cad.reset();
  ComRef<IDispatch> object;
  const Status status = RunningObjectOfItem(RunningObjectItemName(process_id), object);
  if (IsOk(status)) {
    cad = ApplicationOf(std::move(object), limits_);
  }
  return status;
}

}  // namespace cad::com
