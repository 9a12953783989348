/*
 * Carries operations on CAD objects to COM and brings their out values back, with objects named by
 * paths. Call finds the object, gets the method's dispatch id and lets Invoke convert, call and
 * convert back; an object among the out values is stored by Hold under a new path for later calls.
 * Connecting events takes three steps: ServeSink makes the sink and its path, an Advise call with
 * that path connects it, and KeepSink holds it under the cookie until DropSink.
 */
#include "shared/cad/com/com_channel.h"

#include <vector>

#include "shared/cad/com/bstr_conversion.h"
#include "shared/cad/com/com_connection_point.h"
#include "shared/cad/com/com_status.h"
#include "shared/cad/com/variant_conversion.h"

namespace cad::com {

namespace {

// The VARIANTs of one Invoke, cleared when it is done: the arguments (in the reverse order
// Invoke takes them) and the places the typed references of the out values point into.
struct InvokeFrame {
  // Both vectors get their full size here and must not grow later, because by-reference arguments
  // point into outputs.
  explicit InvokeFrame(std::size_t argument_count, std::size_t output_count)
      : arguments(argument_count), outputs(output_count) {
    for (auto& argument : arguments) {
      VariantInit(&argument);
    }
    for (auto& output : outputs) {
      VariantInit(&output);
    }
  }
  // A copy would clear the same texts and objects twice.
  InvokeFrame(const InvokeFrame&) = delete;
  InvokeFrame& operator=(const InvokeFrame&) = delete;
  ~InvokeFrame() {
    // VariantClear leaves alone what a VT_BYREF argument points to; the values written there are
    // freed once, through outputs.
    for (auto& argument : arguments) {
      VariantClear(&argument);
    }
    for (auto& output : outputs) {
      VariantClear(&output);
    }
  }

  std::vector<VARIANT> arguments;
  std::vector<VARIANT> outputs;
};

// The object an out value holds, if any.
ComRef<IDispatch> ObjectOf(const VARIANT& value) {
  if (value.vt == VT_DISPATCH) {
    return ComRef<IDispatch>::Share(value.pdispVal);
  }
  ComRef<IDispatch> object;
  // An object without IDispatch, like a null pointer or another type, ends as an empty reference,
  // which Invoke reports as an empty path.
  if (value.vt == VT_UNKNOWN && value.punkVal != nullptr) {
    value.punkVal->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(object.Receive()));
  }
  return object;
}

}  // namespace

ComChannel::ComChannel(ComRef<IDispatch> application, ComLimits limits, ComCallBounds bounds)
    : limits_(limits), bounds_(bounds) {
  objects_.emplace(std::string(wire::kApplicationPath), std::move(application));
}

IDispatch* ComChannel::ObjectAt(std::string_view path) const {
  const auto found = objects_.find(path);
  return found != objects_.end() ? found->second.Get() : nullptr;
}

std::string ComChannel::Hold(ComRef<IDispatch> object) {
  std::string path = "/com/" + std::to_string(++next_object_);
  objects_.emplace(path, std::move(object));
  return path;
}

Status ComChannel::Call(std::string_view path, const wire::OperationSpec& operation,
                        const wire::WireValues& in, wire::WireValues& out) {
  out.clear();
  IDispatch* object = ObjectAt(path);
  if (object == nullptr) {
    return kNoObject;
  }
  // Later code relies on this count: Invoke indexes the row's inputs by it, and the sink methods
  // read in[0] and in[1] unchecked.
  if (in.size() != operation.inputs.size()) {
    return kInvalidArgument;
  }
  // Rows are compared by address, so the caller must pass the entry of wire::kOperations itself; a
  // copy would go to Invoke.
  if (&operation == &wire::kOperations[wire::Row("AddInHub.Advise")]) {
    return AdviseSink(object, in, out);
  }
  if (&operation == &wire::kOperations[wire::Row("AddInHub.Unadvise")]) {
    return UnadviseSink(object, in);
  }
  DISPID id = DISPID_UNKNOWN;
  const Status found = DispatchIdOf(object, operation.method, id);
  if (!IsOk(found)) {
    return found;
  }
  // Stays false when an argument cannot be converted, so only a refusal by the called object leads
  // to a second attempt.
  bool count_refused = false;
  const Status status = Invoke(object, id, operation, in, false, out, count_refused);
  if (count_refused && !operation.outputs.empty()) {
    // Declared with its last out value as the return value; asking again is safe, as a refused
    // argument count is found before the method runs.
    return Invoke(object, id, operation, in, true, out, count_refused);
  }
  return status;
}

Status ComChannel::DispatchIdOf(IDispatch* object, std::string_view method, DISPID& id) {
  // Each look-up is a round trip to the CAD; an object's names do not change while it is held.
  const auto known = dispatch_ids_.find({object, method});
  if (known != dispatch_ids_.end()) {
    id = known->second;
    return kOk;
  }
  BSTR name = NewBstr(method);
  if (name == nullptr) {
    return static_cast<Status>(E_OUTOFMEMORY);
  }
  HRESULT looked_up = S_OK;
  {
    std::optional<CallBound> bound;
    Bound(false, bound);
    looked_up = object->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id);
  }
  SysFreeString(name);
  // A failed look-up is not remembered, so the next call asks for the name again.
  if (FAILED(looked_up)) {
    return StatusOfHresult(looked_up);
  }
  dispatch_ids_.emplace(std::make_pair(object, method), id);
  return kOk;
}

Status ComChannel::Invoke(IDispatch* object, DISPID id, const wire::OperationSpec& operation,
                          const wire::WireValues& in, bool last_output_as_result,
                          wire::WireValues& out, bool& count_refused) {
  const std::size_t outputs = operation.outputs.size();
  // With two inputs and two outputs, four arguments are passed; when the last output is the return
  // value, referenced is 1 and three are passed. That form needs at least one output, or the
  // subtraction would wrap; Call checks this.
  const std::size_t referenced = last_output_as_result ? outputs - 1 : outputs;
  const std::size_t count = in.size() + referenced;
  InvokeFrame frame(count, outputs);
  ConversionBudget budget(limits_);
  // Invoke takes the arguments last first.
  for (std::size_t i = 0; i < in.size(); ++i) {
    // With two inputs and two outputs, in[0] goes to arguments[3], in[1] to arguments[2], and the
    // outputs to arguments[1] and arguments[0].
    const Status status =
        ArgumentToVariant(in[i], operation.inputs[i], budget, frame.arguments[count - 1 - i]);
    if (!IsOk(status)) {
      return status;
    }
  }
  for (std::size_t i = 0; i < referenced; ++i) {
    VARIANT& place = frame.outputs[i];
    // The place needs its own type as well as the reference, since VariantClear and ObjectOf go by
    // it.
    place.vt = TypeOfLetter(operation.outputs[i]);
    VARIANT& argument = frame.arguments[count - 1 - in.size() - i];
    argument.vt = static_cast<VARTYPE>(VT_BYREF | place.vt);
    // Every member of the union starts at the same place.
    argument.byref = &place.llVal;
  }

  DISPPARAMS parameters{frame.arguments.data(), nullptr, static_cast<UINT>(count), 0};
  OwnedVariant result;
  EXCEPINFO exception{};
  UINT argument_error = 0;
  HRESULT invoked = S_OK;
  {
    // The block limits the bound to the Invoke itself: its end stops the watchdog and puts the
    // previous message filter back before results are converted.
    std::optional<CallBound> bound;
    Bound(operation.long_running, bound);
    invoked = object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters,
                             &result.Get(), &exception, &argument_error);
  }
  count_refused = invoked == DISP_E_BADPARAMCOUNT;
  const Status status = StatusOfInvoke(invoked, exception);
  if (!Succeeded(status)) {
    return status;
  }
  if (last_output_as_result) {
    // Copied into the last output's place so that the loop below treats both forms alike.
    VariantCopy(&frame.outputs[outputs - 1], &result.Get());
  }

  // Collected apart from out, so a failed conversion leaves the caller with no partial results.
  wire::WireValues values(outputs);
  for (std::size_t i = 0; i < outputs; ++i) {
    if (operation.outputs[i] == 'o') {
      ComRef<IDispatch> given = ObjectOf(frame.outputs[i]);
      values[i] = wire::WireValue::Text(given ? Hold(std::move(given)) : std::string());
      continue;
    }
    const Status converted =
        OutputFromVariant(frame.outputs[i], operation.outputs[i], budget, values[i]);
    if (!IsOk(converted)) {
      return converted;
    }
  }
  out = std::move(values);
  return status;
}

void ComChannel::Bound(bool work, std::optional<CallBound>& bound) const {
  if (bounds_.clock != nullptr) {
    // Built in the caller's optional because a CallBound cannot be copied or moved; it lasts until
    // the caller's scope ends.
    bound.emplace(*bounds_.clock, work ? bounds_.work_call : bounds_.call);
  }
}

Status ComChannel::AdviseSink(IDispatch* hub, const wire::WireValues& in, wire::WireValues& out) {
  // in: the peer and the path ServeSink gave.
  const auto found = unadvised_sinks_.find(in[1].AsText());
  if (found == unadvised_sinks_.end()) {
    return kInvalidArgument;
  }
  // This reference keeps the sink alive through the advise after its map entry is gone. A path
  // therefore works once: advising it again gives kInvalidArgument.
  const ComRef<ComEventSink> sink = found->second;
  // Advised or not, the served sink holds the object from here on.
  unadvised_sinks_.erase(found);
  DWORD cookie = 0;
  Status status = kOk;
  {
    std::optional<CallBound> bound;
    Bound(false, bound);
    status = AdviseEvents(hub, static_cast<IDispatch*>(sink.Get()), cookie);
  }
  if (IsOk(status)) {
    out = {wire::WireValue::UInt32(static_cast<std::uint32_t>(cookie))};
  }
  return status;
}

Status ComChannel::UnadviseSink(IDispatch* hub, const wire::WireValues& in) {
  std::optional<CallBound> bound;
  Bound(false, bound);
  return UnadviseEvents(hub, static_cast<DWORD>(in[0].AsUnsigned()));
}

Status ComChannel::ServeSink(std::shared_ptr<AddInEvents> sink,
                             std::unique_ptr<wire::ServedSink>& served) {
  served.reset();
  if (!sink) {
    return kInvalidArgument;
  }
  ComRef<ComEventSink> object = ComEventSink::Make(std::move(sink), limits_);
  std::string path = "/com/sink/" + std::to_string(++next_sink_);
  // The map and the served sink share one object; AdviseSink finds it here by the path.
  unadvised_sinks_.emplace(path, object);
  served = std::make_unique<ComServedSink>(std::move(object), std::move(path));
  return kOk;
}

void ComChannel::KeepSink(std::uint32_t cookie, std::unique_ptr<wire::ServedSink> served) {
  // A served sink already kept under the same cookie is destroyed by the assignment.
  advised_sinks_[cookie] = std::move(served);
}

void ComChannel::DropSink(std::uint32_t cookie) {
  // An unknown cookie changes nothing.
  advised_sinks_.erase(cookie);
}

}  // namespace cad::com
