#pragma once

#include <memory>

#include "shared/cad/cad_connector.h"
#include "shared/cad/com/com_cad_identity.h"
#include "shared/cad/com/conversion_budget.h"

namespace cad::com {

// The programs' way to the real CAD on Windows: the active object of the ProgID's class, or the
// running-object-table item of a CAD a program started (RunningObjectItemName). Each found CAD
// gets a channel of its own (ComChannel), shared by every object obtained from it. The thread
// that uses the connector and the objects must have entered an apartment.
class ComCadConnector final : public CadConnector {
 public:
  explicit ComCadConnector(ComCadIdentity identity = {}, ComLimits limits = {});

  Status ResolveCadClass() override;
  Status GetRunningCad(std::shared_ptr<CadApplication>& cad) override;
  Status GetCadByProcessId(std::uint32_t process_id, std::shared_ptr<CadApplication>& cad) override;

 private:
  ComCadIdentity identity_;
  ComLimits limits_;
};

}  // namespace cad::com
