/*
 * Appends the process id in plain decimal, so 42 ends the name in _42.
 */
#include "shared/cad/cad_identifiers.h"

namespace cad {

std::string RunningObjectItemName(std::uint32_t process_id) {
  return "SolidWorks_PID_" + std::to_string(process_id);
}

}  // namespace cad
