/*
 * Works out the names COM is given for the CAD and its add-in, starting from the built-in values
 * and replacing those the configuration sets.
 */
#include "shared/cad/com/com_cad_identity.h"

#include <optional>
#include <string_view>

namespace cad::com {

namespace {

constexpr std::string_view kCadSection = "Cad";

// Leaves the value untouched unless the key has text, so each key stands alone: a file that sets
// only ProgId keeps the built-in add-in class id.
void Override(const platform::IniFileReader& config, std::string_view key, std::string& value) {
  const std::optional<std::string> configured = config.Value(kCadSection, key);
  if (configured && !configured->empty()) {
    value = *configured;
  }
}

}  // namespace

ComCadIdentity ComCadIdentityOf(const platform::IniFileReader& config) {
  ComCadIdentity identity;
  Override(config, "ProgId", identity.prog_id);
  Override(config, "AddInClassId", identity.add_in_class_id);
  return identity;
}

ComCadIdentity LoadComCadIdentity(const std::string& config_path) {
  if (const std::optional<platform::IniFileReader> config =
          platform::IniFileReader::ReadFile(config_path)) {
    return ComCadIdentityOf(*config);
  }
  return {};
}

}  // namespace cad::com
