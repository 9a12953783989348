#pragma once

#include <cstdint>
#include <memory>

#include "shared/cad/status.h"

namespace cad {

class AddInEvents;
class AddInService;

// The add-in's entry point: gives its services by kind and is the source of
// its events (the connection point of AddInEvents).
class AddInHub {
 public:
  virtual ~AddInHub() = default;

  // kUnfoldServiceKind (1) or kParametricServiceKind (3); callers count any
  // status other than 0 as failure.
  virtual Status GetService(std::int32_t kind, std::shared_ptr<AddInService>& service) = 0;
  // Connects the sink; the hub keeps it until Unadvise with the cookie (never 0).
  virtual Status Advise(std::shared_ptr<AddInEvents> sink, std::uint32_t& cookie) = 0;
  virtual Status Unadvise(std::uint32_t cookie) = 0;
};

}  // namespace cad
