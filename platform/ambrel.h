#pragma once

#include <string>
#include <utility>

#include "platform/product_config.h"

namespace platform {

// The maker's environment library, answered from the product configuration.
class Ambrel {
 public:
  // Environment kinds the programs ask for.
  static constexpr int kProductBase = 0;
  static constexpr int kProductSettings = 1;

  explicit Ambrel(ProductConfig config) : config_(std::move(config)) {}

  // Kind 0: the product base folder; kind 1: the product settings folder. Empty for any
  // other kind and when the configuration does not name the folder.
  std::string DirAmbrel(int kind) const;

  // Kind 0: the path of the product's key in the machine part of the registry. Empty for
  // any other kind and when the configuration does not name it.
  std::string RegAmbrel(int kind) const;

 private:
  ProductConfig config_;
};

}  // namespace platform
