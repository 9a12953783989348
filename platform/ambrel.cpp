/*
 * Maps an environment kind to one field of the stored configuration, with the empty text for a
 * kind that has none.
 */
#include "platform/ambrel.h"

namespace platform {

std::string Ambrel::DirAmbrel(int kind) const {
  switch (kind) {
    case kProductBase:
      return config_.base_folder;
    case kProductSettings:
      return config_.settings_folder;
    default:
      return std::string();
  }
}

std::string Ambrel::RegAmbrel(int kind) const {
  return kind == kProductBase ? config_.product_key : std::string();
}

}  // namespace platform
