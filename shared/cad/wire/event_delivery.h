#pragma once

#include "shared/cad/addin_events.h"
#include "shared/cad/status.h"
#include "shared/cad/wire/wire_protocol.h"
#include "shared/cad/wire/wire_value.h"

// The program's side of the add-in's events: one handler per event row of wire_protocol.h, used
// by every transport that serves a sink.
namespace cad::wire {

// Calls the sink's method of the event with the values that came; kNotImplemented for a row
// without a handler.
Status DeliverEvent(AddInEvents& sink, const OperationSpec& event, const WireValues& args);

// Whether the row has a handler.
bool DeliversEvent(const OperationSpec& operation);

}  // namespace cad::wire
