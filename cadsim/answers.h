#pragma once

#include <cstdint>
#include <utility>

#include "cadsim/cad_model.h"
#include "shared/cad/status.h"

// What the handlers of the model read from a call and answer: small helpers shared by the
// handler tables of each port.
namespace cadsim::answers {

inline const WireValue& Arg(const WireValues& args, std::size_t index) {
  static const WireValue kMissing;
  return index < args.size() ? args[index] : kMissing;
}

// The programs pass -1 for TRUE; any other non-zero value is taken as TRUE too.
inline bool Flag(const WireValues& args, std::size_t index) {
  return Arg(args, index).AsInteger() != 0;
}

inline WireValue Bool(bool value) {
  return WireValue::Int16(value ? std::int16_t{-1} : std::int16_t{0});
}

inline Outcome Ok(WireValues outputs = {}) {
  Outcome outcome;
  outcome.outputs = std::move(outputs);
  return outcome;
}

inline Outcome Failed(std::int32_t status = cad::kFail) {
  Outcome outcome;
  outcome.status = status;
  return outcome;
}

}  // namespace cadsim::answers
