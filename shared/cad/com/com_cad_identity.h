#pragma once

#include <string>

#include "platform/product_config.h"
#include "shared/cad/cad_identifiers.h"

namespace cad::com {

// How the CAD and its add-in are named to COM. Both come from the [Cad] section of the product
// configuration (platform/product_config.h: ProgId, AddInClassId), so that another release of
// the CAD can be driven without a new build. A key that is missing or empty leaves today's
// value.
struct ComCadIdentity {
  std::string prog_id{kCadProgId};
  std::string add_in_class_id{kSheetMetalAddInClassId};
};

ComCadIdentity ComCadIdentityOf(const platform::ProductConfig& config);
// The identity in the product configuration file; today's values when it cannot be read.
ComCadIdentity LoadComCadIdentity(const std::string& config_path);

}  // namespace cad::com
