/*
 * Formats a status as text; the unsigned cast makes kFail print as 0x80004005.
 */
#include "shared/cad/status.h"

#include <cstdio>

namespace cad {

std::string StatusText(Status status) {
  if (status == kOk) {
    return "0";
  }
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "0x%08X", static_cast<unsigned>(status));
  return buffer;
}

}  // namespace cad
