/*
 * Takes the add-in's event calls through IDispatch and hands them to the program's sink.
 * GetIDsOfNames turns an event name into the one dispatch id; Invoke then picks the table row by
 * argument count, converts the arguments to wire values and delivers them. Invoke and Detach share
 * events_, whose absence means the sink is cut off. The destructor of the served sink ends this by
 * detaching first and disconnecting after.
 */
#include "shared/cad/com/com_event_sink.h"

#include <cwctype>
#include <string_view>

#include "shared/cad/cad_identifiers.h"
#include "shared/cad/com/no_type_info.h"
#include "shared/cad/com/variant_conversion.h"
#include "shared/cad/wire/event_delivery.h"
#include "shared/cad/wire/wire_protocol.h"

namespace cad::com {

namespace {

// Automation names are matched without regard to case.
bool SameName(const wchar_t* asked, std::string_view name) {
  std::size_t i = 0;
  for (; asked[i] != 0; ++i) {
    // The length test comes first so that name[i] stays in range. The cast through unsigned char
    // keeps a byte above 127 from being sign-extended to a negative value.
    if (i == name.size() ||
        std::towlower(static_cast<wint_t>(asked[i])) !=
            std::towlower(static_cast<wint_t>(static_cast<unsigned char>(name[i])))) {
      return false;
    }
  }
  // Refuses an asked name that is merely the beginning of the row's name.
  return i == name.size();
}

bool IsEventName(const wchar_t* asked) {
  for (const wire::OperationSpec& operation : wire::Operations()) {
    if (!wire::AnswersWithStatus(operation.port) && SameName(asked, operation.method)) {
      return true;
    }
  }
  return false;
}

// The event row whose argument count the call has.
const wire::OperationSpec* EventWithArguments(UINT count) {
  // The first matching row in table order wins, so a second deliverable event with the same number
  // of inputs would not be reached.
  for (const wire::OperationSpec& operation : wire::Operations()) {
    if (!wire::AnswersWithStatus(operation.port) && operation.inputs.size() == count &&
        wire::DeliversEvent(operation)) {
      return &operation;
    }
  }
  return nullptr;
}

// An argument the add-in passed by reference to a VARIANT is read through it.
const VARIANT& Referenced(const VARIANT& argument) {
  // Unwrapping matters for the letter 'B': OutputFromVariant keeps the raw 16 bits when it sees
  // VT_BOOL itself, not a VARIANT around it.
  if (argument.vt == (VT_BYREF | VT_VARIANT) && argument.pvarVal != nullptr) {
    return *argument.pvarVal;
  }
  return argument;
}

}  // namespace

const IID& AddInEventsInterfaceId() {
  static const IID kId = [] {
    IID id{};
    const std::wstring text(kAddInEventsInterfaceId.begin(), kAddInEventsInterfaceId.end());
    IIDFromString(text.c_str(), &id);
    return id;
  }();
  return kId;
}

ComRef<ComEventSink> ComEventSink::Make(std::shared_ptr<AddInEvents> events, ComLimits limits) {
  // The count starts at 1 and Adopt takes over that reference; Share would add a second one that
  // nobody releases.
  return ComRef<ComEventSink>::Adopt(new ComEventSink(std::move(events), limits));
}

ComEventSink::ComEventSink(std::shared_ptr<AddInEvents> events, ComLimits limits)
    : events_(std::move(events)), limits_(limits) {}

void ComEventSink::Detach() {
  events_.reset();
}

HRESULT ComEventSink::QueryInterface(REFIID id, void** out) {
  if (out == nullptr) {
    return E_POINTER;
  }
  // The event interface has no methods of its own here: its callers get the IDispatch pointer and
  // go through Invoke.
  if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IDispatch) ||
      IsEqualIID(id, AddInEventsInterfaceId())) {
    *out = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

ULONG ComEventSink::AddRef() {
  return ++references_;
}

ULONG ComEventSink::Release() {
  // The count is copied because no member may be read after the delete.
  const ULONG left = --references_;
  if (left == 0) {
    delete this;
  }
  return left;
}

HRESULT ComEventSink::GetTypeInfoCount(UINT* count) {
  return NoTypeInfoCount(count);
}

HRESULT ComEventSink::GetTypeInfo(UINT /*index*/, LCID /*locale*/, ITypeInfo** info) {
  return NoTypeInfo(info);
}

HRESULT ComEventSink::GetIDsOfNames(REFIID /*interface*/, LPOLESTR* names, UINT count,
                                    LCID /*locale*/, DISPID* ids) {
  if (names == nullptr || ids == nullptr || count == 0) {
    return E_INVALIDARG;
  }
  // The event takes no named arguments: only the method's own name has an id.
  HRESULT result = S_OK;
  for (UINT i = 0; i < count; ++i) {
    ids[i] = DISPID_UNKNOWN;
  }
  if (names[0] != nullptr && IsEventName(names[0])) {
    ids[0] = kAddInEventDispatchId;
  } else {
    result = DISP_E_UNKNOWNNAME;
  }
  // With parameter names in the request the answer is a failure, though ids[0] may already hold
  // the event's id.
  return count > 1 ? DISP_E_UNKNOWNNAME : result;
}

HRESULT ComEventSink::Invoke(DISPID id, REFIID /*interface*/, LCID /*locale*/, WORD flags,
                             DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* /*exception*/,
                             UINT* argument_error) {
  if (id != kAddInEventDispatchId) {
    return DISP_E_MEMBERNOTFOUND;
  }
  // A bit test, so a call flagged as both method and property get is accepted.
  if ((flags & DISPATCH_METHOD) == 0) {
    return DISP_E_MEMBERNOTFOUND;
  }
  if (parameters == nullptr || (parameters->cArgs > 0 && parameters->rgvarg == nullptr)) {
    return E_INVALIDARG;
  }
  if (parameters->cNamedArgs != 0) {
    return DISP_E_NONAMEDARGS;
  }
  const wire::OperationSpec* event = EventWithArguments(parameters->cArgs);
  if (event == nullptr) {
    return DISP_E_BADPARAMCOUNT;
  }
  // One budget covers the whole call, so several medium-sized arguments can exceed it together.
  ConversionBudget budget(limits_);
  wire::WireValues args(event->inputs.size());
  // With three arguments, args[0] is read from rgvarg[2] and args[2] from rgvarg[0]; the error
  // index reported below is the position in rgvarg, so a bad args[0] gives 2.
  for (std::size_t i = 0; i < args.size(); ++i) {
    // Invoke holds the arguments last first.
    const VARIANT& argument = Referenced(parameters->rgvarg[parameters->cArgs - 1 - i]);
    if (!IsOk(OutputFromVariant(argument, event->inputs[i], budget, args[i]))) {
      if (argument_error != nullptr) {
        *argument_error = static_cast<UINT>(parameters->cArgs - 1 - i);
      }
      return DISP_E_TYPEMISMATCH;
    }
  }
  if (result != nullptr) {
    VariantInit(result);
  }
  // Held for the call: a handler may drop the sink while it runs.
  const std::shared_ptr<AddInEvents> events = events_;
  if (!events) {
    return CO_E_OBJNOTCONNECTED;
  }
  wire::DeliverEvent(*events, *event, args);
  return S_OK;
}

ComServedSink::ComServedSink(ComRef<ComEventSink> sink, std::string path)
    : sink_(std::move(sink)), path_(std::move(path)) {}

ComServedSink::~ComServedSink() {
  if (sink_) {
    // Detached before the disconnect, so that a call still getting through finds no events and is
    // answered CO_E_OBJNOTCONNECTED.
    sink_->Detach();
    // The add-in's proxies of the sink, if any are left, are cut off.
    CoDisconnectObject(static_cast<IDispatch*>(sink_.Get()), 0);
  }
}

}  // namespace cad::com
