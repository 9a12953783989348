/*
 * Routes an incoming event to the sink method that handles it. The table pairs a row of
 * kOperations with a function that converts the wire values and makes the call, and both public
 * functions search it through HandlerOf.
 */
#include "shared/cad/wire/event_delivery.h"

#include "shared/cad/wire/wire_conversion.h"

namespace cad::wire {

namespace {

using EventHandler = Status (*)(AddInEvents& sink, const WireValues& args);

struct EventRow {
  std::size_t row;
  EventHandler handler;
};

const WireValue& Arg(const WireValues& args, std::size_t index) {
  // A missing argument reads as a default WireValue, so a short list is never indexed past its
  // end.
  static const WireValue kMissing;
  return index < args.size() ? args[index] : kMissing;
}

constexpr EventRow kEventHandlers[] = {
    {Row("AddInEvents.OnAnotherTessaro"),
     [](AddInEvents& sink, const WireValues& args) {
       return sink.OnAnotherTessaro(BoolFromWire(Arg(args, 0)), VariantFromWire(Arg(args, 1)));
     }},
    {Row("AddInEvents.OnAnotherFormiva"),
     [](AddInEvents& sink, const WireValues&) { return sink.OnAnotherFormiva(); }},
};

const EventRow* HandlerOf(const OperationSpec& operation) {
  for (const EventRow& row : kEventHandlers) {
    // Rows are matched by address, so the caller must pass an element of kOperations itself; an
    // equal copy finds no handler.
    if (&kOperations[row.row] == &operation) {
      return &row;
    }
  }
  return nullptr;
}

}  // namespace

Status DeliverEvent(AddInEvents& sink, const OperationSpec& event, const WireValues& args) {
  const EventRow* row = HandlerOf(event);
  return row != nullptr ? row->handler(sink, args) : kNotImplemented;
}

bool DeliversEvent(const OperationSpec& operation) {
  return HandlerOf(operation) != nullptr;
}

}  // namespace cad::wire
