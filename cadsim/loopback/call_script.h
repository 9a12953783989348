#pragma once

#include <functional>

#include "cadsim/cad_model.h"
#include "shared/cad/status.h"
#include "shared/cad/wire/wire_protocol.h"
#include "shared/cad/wire/wire_value.h"

namespace cadsim {

// A test's script over the loopback CAD: it sees every call of every program and may answer in
// the model's place. Arrived and Answer run under the CAD's lock and must not call it; Answered
// runs after the call was answered and its events delivered, without the lock.
class CallScript {
 public:
  virtual ~CallScript() = default;

  // Every call as it arrives, also one on a session that has ended.
  virtual void Arrived(const cad::wire::OperationSpec& operation) = 0;
  // What a call of the running session answers; handle gives the model's own answer.
  virtual Outcome Answer(const cad::wire::OperationSpec& operation, const WireValues& args,
                         const std::function<Outcome()>& handle) = 0;
  virtual void Answered(const cad::wire::OperationSpec& operation, cad::Status status) = 0;
};

}  // namespace cadsim
