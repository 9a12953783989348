#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "shared/cad/status.h"

namespace cad {

class CadApplication;

// How the programs reach a CAD: every use obtains the CadApplication afresh
// here and releases it (drops the pointer) after the operation. A transport
// (in-process for tests, D-Bus, COM) implements it. No operation throws: an
// absent CAD or bus is an ordinary failure status.
class CadConnector {
 public:
  virtual ~CadConnector() = default;

  // Whether the CAD's class (kCadProgId) is known at all.
  virtual Status ResolveCadClass() = 0;
  // The CAD registered as the active object of kCadProgId.
  virtual Status GetRunningCad(std::shared_ptr<CadApplication>& cad) = 0;
  // A CAD registered under RunningObjectItemName(process_id).
  virtual Status GetCadByProcessId(std::uint32_t process_id,
                                   std::shared_ptr<CadApplication>& cad) = 0;

  // For the operator when ResolveCadClass fails: why the CAD cannot be reached on this
  // transport, and what to do.
  virtual std::string UnreachableReason() const { return "the CAD cannot be reached"; }
};

}  // namespace cad
