#pragma once

#include <memory>

#include "platform/clock.h"
#include "platform/product_config.h"
#include "shared/cad/cad_connector.h"
#include "shared/cad/com/com_apartment.h"
#include "shared/cad/com/com_cad_identity.h"
#include "shared/cad/com/com_call_bound.h"
#include "shared/cad/com/conversion_budget.h"

namespace cad::com {

// The programs' way to the real CAD on Windows: the active object of the ProgID's class, or the
// running-object-table item of a CAD a program started (RunningObjectItemName). Each found CAD
// gets a channel of its own (ComChannel), shared by every object obtained from it. The
// connector puts the thread that makes it into a single-threaded apartment (ComApartment) for as
// long as it or any object it gave lives; that thread, the user-interface thread, is the one
// that uses them. Waiting for a CAD a program started to register is the start-up's business
// (it asks GetCadByProcessId again on its clock).
class ComCadConnector final : public CadConnector {
 public:
  explicit ComCadConnector(ComCadIdentity identity = {}, ComLimits limits = {},
                           ComCallBounds bounds = {});
  // Names and call bounds from the product configuration ([Cad]), waits on the clock.
  ComCadConnector(const platform::ProductConfig& config, platform::Clock& clock);

  Status ResolveCadClass() override;
  Status GetRunningCad(std::shared_ptr<CadApplication>& cad) override;
  Status GetCadByProcessId(std::uint32_t process_id, std::shared_ptr<CadApplication>& cad) override;

  const ComCadIdentity& Identity() const { return identity_; }
  const ComCallBounds& Bounds() const { return bounds_; }

 private:
  std::shared_ptr<CadApplication> ApplicationOf(ComRef<IDispatch> object) const;

  // First member: entered before anything else is made, left last.
  std::shared_ptr<ComApartment> apartment_;
  ComCadIdentity identity_;
  ComLimits limits_;
  ComCallBounds bounds_;
};

}  // namespace cad::com
