/*
 * Finds a running CAD through COM and wraps it as a CadApplication whose calls travel over a
 * channel. Both look-ups first empty the caller's pointer, then obtain an IDispatch, by the class
 * of the configured ProgID or by a running-object-table name, and hand it to ApplicationOf. A
 * failed look-up returns its status as it came and leaves the pointer null.
 */
#include "shared/cad/com/com_cad_connector.h"

#include <string>

#include "shared/cad/cad_identifiers.h"
#include "shared/cad/com/com_cad_lookup.h"
#include "shared/cad/com/com_channel.h"
#include "shared/cad/wire/remote_cad_objects.h"

namespace cad::com {

ComCadConnector::ComCadConnector(ComCadIdentity identity, ComLimits limits, ComCallBounds bounds)
    : apartment_(std::make_shared<ComApartment>()),
      identity_(std::move(identity)),
      limits_(limits),
      bounds_(bounds) {}

ComCadConnector::ComCadConnector(const platform::ProductConfig& config, platform::Clock& clock)
    : ComCadConnector(ComCadIdentityOf(config), ComLimits{},
                      ComCallBounds{config.cad_bounds.call, config.cad_bounds.work_call, &clock}) {}

std::shared_ptr<CadApplication> ComCadConnector::ApplicationOf(ComRef<IDispatch> object) const {
  auto channel = std::make_shared<ComChannel>(std::move(object), limits_, bounds_);
  // The channel shares the apartment, so it is not left while a CAD object that outlives this
  // connector still needs it.
  channel->KeepApartment(apartment_);
  return std::make_shared<wire::RemoteCadApplication>(std::move(channel),
                                                      std::string(wire::kApplicationPath));
}

Status ComCadConnector::ResolveCadClass() {
  CLSID class_id{};
  return ClassIdOfProgId(identity_.prog_id, class_id);
}

Status ComCadConnector::GetRunningCad(std::shared_ptr<CadApplication>& cad) {
  cad.reset();
  CLSID class_id{};
  // The class is looked up again on each request, so a CAD registered later is found without a new
  // connector.
  Status status = ClassIdOfProgId(identity_.prog_id, class_id);
  if (!IsOk(status)) {
    return status;
  }
  ComRef<IDispatch> object;
  status = ActiveObjectOfClass(class_id, object);
  if (IsOk(status)) {
    cad = ApplicationOf(std::move(object));
  }
  return status;
}

Status ComCadConnector::GetCadByProcessId(std::uint32_t process_id,
                                          std::shared_ptr<CadApplication>& cad) {
  cad.reset();
  ComRef<IDispatch> object;
  const Status status = RunningObjectOfItem(RunningObjectItemName(process_id), object);
  if (IsOk(status)) {
    cad = ApplicationOf(std::move(object));
  }
  return status;
}

}  // namespace cad::com
