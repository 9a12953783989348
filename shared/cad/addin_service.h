#pragma once

#include <memory>

#include "shared/cad/status.h"

namespace cad {

class ParametricService;
class UnfoldBatchService;

// A service object as AddInHub.GetService gives it; the typed interface is
// asked of it. A kind-1 object gives UnfoldBatchService, a kind-3 object
// ParametricService; asking for the other gives kNoInterface.
class AddInService {
 public:
  virtual ~AddInService() = default;

  virtual Status QueryUnfoldBatchService(std::shared_ptr<UnfoldBatchService>& service) = 0;
  virtual Status QueryParametricService(std::shared_ptr<ParametricService>& service) = 0;
};

}  // namespace cad
