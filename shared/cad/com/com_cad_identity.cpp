/*
 * Builds the COM names of the CAD by starting from the built-in defaults and replacing each one
 * only where the product configuration gives a text that is not empty.
 */
#include "shared/cad/com/com_cad_identity.h"

namespace cad::com {

namespace {

void Override(const std::string& configured, std::string& value) {
  if (!configured.empty()) {
    value = configured;
  }
}

}  // namespace

ComCadIdentity ComCadIdentityOf(const platform::ProductConfig& config) {
  ComCadIdentity identity;
  Override(config.cad_names.prog_id, identity.prog_id);
  Override(config.cad_names.add_in_class_id, identity.add_in_class_id);
  return identity;
}

ComCadIdentity LoadComCadIdentity(const std::string& config_path) {
  return ComCadIdentityOf(platform::LoadProductConfig(config_path));
}

}  // namespace cad::com
