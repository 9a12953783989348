#include "cadsim/com/com_cad_server.h"

#include <olectl.h>

#include "cadsim/com/com_cad_object.h"
#include "shared/cad/cad_identifiers.h"
#include "shared/cad/com/conversion_budget.h"
#include "shared/cad/com/variant_conversion.h"

namespace cadsim {

namespace {

using cad::com::ComRef;
using cad::wire::OperationSpec;

// Puts a value made for the out value into the caller's typed reference, which takes it over.
HRESULT PutThrough(VARIANT& reference, VARIANT& made) {
  switch (reference.vt & ~VT_BYREF) {
    case VT_BOOL:
      *reference.pboolVal = made.boolVal;
      return S_OK;
    case VT_I2:
      *reference.piVal = made.iVal;
      return S_OK;
    case VT_I4:
      *reference.plVal = made.lVal;
      return S_OK;
    case VT_UI4:
      *reference.pulVal = made.ulVal;
      return S_OK;
    case VT_UI8:
      *reference.pullVal = made.ullVal;
      return S_OK;
    case VT_R8:
      *reference.pdblVal = made.dblVal;
      return S_OK;
    case VT_BSTR:
      SysFreeString(*reference.pbstrVal);
      *reference.pbstrVal = made.bstrVal;
      made.vt = VT_EMPTY;
      return S_OK;
    case VT_DISPATCH:
      if (*reference.ppdispVal != nullptr) {
        (*reference.ppdispVal)->Release();
      }
      *reference.ppdispVal = made.pdispVal;
      made.vt = VT_EMPTY;
      return S_OK;
    default:
      if (reference.vt == (VT_BYREF | VT_ARRAY | VT_VARIANT)) {
        if (*reference.pparray != nullptr) {
          SafeArrayDestroy(*reference.pparray);
        }
        *reference.pparray = made.parray;
        made.vt = VT_EMPTY;
        return S_OK;
      }
      return DISP_E_TYPEMISMATCH;
  }
}

Journal JournalFor(const std::string& path) {
  return path.empty() ? Journal() : Journal(path);
}

}  // namespace

ComCadServer::ComCadServer(Scenario scenario, std::uint32_t process_id)
    : journal_(JournalFor(scenario.journal)), model_(std::move(scenario), process_id, journal_) {}

ComCadServer::~ComCadServer() {
  for (auto& [path, object] : objects_) {
    object->Detach();
  }
}

ComRef<IDispatch> ComCadServer::Connect(const std::string& caller) {
  return ObjectAt(caller, std::string(cad::wire::kApplicationPath));
}

ComRef<IDispatch> ComCadServer::ObjectAt(const std::string& caller, const std::string& path) {
  const auto key = std::make_pair(caller, path);
  auto found = objects_.find(key);
  if (found == objects_.end()) {
    found = objects_.emplace(key, ComCadObject::Make(*this, caller, path)).first;
  }
  return ComRef<IDispatch>::Share(found->second.Get());
}

CallContext ComCadServer::ContextOf(const std::string& caller, const std::string& path) const {
  CallContext context;
  context.sender = caller;
  context.now_ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::steady_clock::now() - started_)
                       .count();
  context.object_path = path;
  return context;
}

HRESULT ComCadServer::AdviseSink(const std::string& caller, ComRef<IDispatch> sink, DWORD& cookie) {
  const std::string path = "/com/sink/" + std::to_string(++next_sink_);
  const Outcome outcome =
      model_.Call(ContextOf(caller, std::string(cad::wire::kAddInPath)), "AddInHub", "Advise",
                  {WireValue::Text(caller), WireValue::Text(path)});
  if (outcome.status < 0 || outcome.outputs.empty()) {
    return outcome.status < 0 ? static_cast<HRESULT>(outcome.status) : E_UNEXPECTED;
  }
  cookie = static_cast<DWORD>(outcome.outputs[0].AsUnsigned());
  sinks_[path] = std::move(sink);
  sink_paths_[cookie] = path;
  return S_OK;
}

HRESULT ComCadServer::UnadviseSink(const std::string& caller, DWORD cookie) {
  const Outcome outcome =
      model_.Call(ContextOf(caller, std::string(cad::wire::kAddInPath)), "AddInHub", "Unadvise",
                  {WireValue::UInt32(static_cast<std::uint32_t>(cookie))});
  if (outcome.status < 0) {
    // The model's answer for a cookie it does not know, as a connection point gives it.
    return CONNECT_E_NOCONNECTION;
  }
  const auto found = sink_paths_.find(cookie);
  if (found != sink_paths_.end()) {
    sinks_.erase(found->second);
    sink_paths_.erase(found);
  }
  return S_OK;
}

void ComCadServer::Raise(const std::vector<SinkCall>& events) {
  for (const SinkCall& event : events) {
    const auto found = sinks_.find(event.path);
    const cad::wire::OperationSpec* row = cad::wire::FindOperation("AddInEvents", event.method);
    if (found == sinks_.end() || row == nullptr) {
      continue;
    }
    // Held for the call: the program may end the connection from its event.
    const ComRef<IDispatch> sink = found->second;
    cad::com::ConversionBudget budget;
    std::vector<VARIANT> values(row->inputs.size());
    std::vector<VARIANT> arguments(row->inputs.size());
    bool made = true;
    for (std::size_t i = 0; i < values.size(); ++i) {
      VariantInit(&values[i]);
      VariantInit(&arguments[i]);
      made =
          made && i < event.args.size() &&
          cad::IsOk(cad::com::ArgumentToVariant(event.args[i], row->inputs[i], budget, values[i]));
      // Arrays go by reference to a variant, as the add-in passes them; the rest by value.
      VARIANT& argument = arguments[values.size() - 1 - i];
      if (row->inputs[i] == 'A') {
        argument.vt = VT_BYREF | VT_VARIANT;
        argument.pvarVal = &values[i];
      } else {
        argument = values[i];
      }
    }
    if (made) {
      DISPPARAMS parameters{arguments.empty() ? nullptr : arguments.data(), nullptr,
                            static_cast<UINT>(arguments.size()), 0};
      sink->Invoke(cad::kAddInEventDispatchId, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD,
                   &parameters, nullptr, nullptr, nullptr);
    }
    for (VARIANT& value : values) {
      VariantClear(&value);
    }
  }
}

HRESULT ComCadServer::Invoke(const std::string& caller, const std::string& path,
                             const OperationSpec& operation, DISPPARAMS& parameters,
                             VARIANT* result) {
  const std::size_t inputs = operation.inputs.size();
  const std::size_t outputs = operation.outputs.size();
  const std::size_t count = parameters.cArgs;
  // The last out value may be asked for as the call's result instead of by reference.
  const bool last_as_result = outputs > 0 && result != nullptr && count == inputs + outputs - 1;
  if (count != inputs + outputs && !last_as_result) {
    return DISP_E_BADPARAMCOUNT;
  }
  const auto argument = [&](std::size_t index) -> VARIANT& {
    return parameters.rgvarg[count - 1 - index];
  };
  for (std::size_t i = 0; i < outputs - (last_as_result ? 1 : 0); ++i) {
    if (argument(inputs + i).vt != (VT_BYREF | cad::com::TypeOfLetter(operation.outputs[i]))) {
      return DISP_E_TYPEMISMATCH;
    }
  }
  cad::com::ConversionBudget budget;
  WireValues args(inputs);
  for (std::size_t i = 0; i < inputs; ++i) {
    if (!cad::IsOk(
            cad::com::OutputFromVariant(argument(i), operation.inputs[i], budget, args[i]))) {
      return DISP_E_TYPEMISMATCH;
    }
  }
  const Outcome outcome =
      model_.Call(ContextOf(caller, path), operation.port, operation.method, args);
  if (process_ != nullptr && outcome.exit_abruptly) {
    process_->ExitAbruptly();
  }
  if (process_ != nullptr && outcome.exit_after_answer) {
    process_->EndAfterAnswer();
  }
  if (outcome.status < 0) {
    return static_cast<HRESULT>(outcome.status);
  }
  for (std::size_t i = 0; i < outputs && i < outcome.outputs.size(); ++i) {
    VARIANT made;
    VariantInit(&made);
    if (operation.outputs[i] == 'o') {
      const std::string object_path = outcome.outputs[i].AsText();
      made.vt = VT_DISPATCH;
      made.pdispVal = object_path.empty() ? nullptr : ObjectAt(caller, object_path).Get();
      if (made.pdispVal != nullptr) {
        made.pdispVal->AddRef();
      }
    } else if (!cad::IsOk(cad::com::ArgumentToVariant(outcome.outputs[i], operation.outputs[i],
                                                      budget, made))) {
      return E_UNEXPECTED;
    }
    HRESULT put = S_OK;
    if (last_as_result && i == outputs - 1) {
      VariantClear(result);
      *result = made;
      made.vt = VT_EMPTY;
    } else {
      put = PutThrough(argument(inputs + i), made);
    }
    VariantClear(&made);
    if (FAILED(put)) {
      return put;
    }
  }
  // The model raises its events once the call is answered; in one process they come before the
  // caller has its answer.
  Raise(outcome.events);
  if (process_ != nullptr && outcome.hang_seconds > 0) {
    process_->HoldAnswer(outcome.hang_seconds);
  }
  return static_cast<HRESULT>(outcome.status);
}

}  // namespace cadsim
