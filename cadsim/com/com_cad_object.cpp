#include "cadsim/com/com_cad_object.h"

#include <olectl.h>

#include <cwctype>

#include "cadsim/com/com_cad_server.h"
#include "shared/cad/com/com_event_sink.h"
#include "shared/cad/com/no_type_info.h"

namespace cadsim {

namespace {

bool SameName(const wchar_t* asked, std::string_view name) {
  std::size_t i = 0;
  for (; asked[i] != 0; ++i) {
    if (i == name.size() ||
        std::towlower(static_cast<wint_t>(asked[i])) !=
            std::towlower(static_cast<wint_t>(static_cast<unsigned char>(name[i])))) {
      return false;
    }
  }
  return i == name.size();
}

bool IsServicePath(std::string_view path) {
  return path == cad::wire::kUnfoldServicePath || path == cad::wire::kParametricServicePath;
}

}  // namespace

cad::com::ComRef<ComCadObject> ComCadObject::Make(ComCadServer& server, std::string caller,
                                                  std::string path) {
  return cad::com::ComRef<ComCadObject>::Adopt(
      new ComCadObject(server, std::move(caller), std::move(path)));
}

bool ComCadObject::IsEventSource() const {
  return path_ == cad::wire::kAddInPath;
}

bool ComCadObject::Serves(const std::string& path, const cad::wire::OperationSpec& operation) {
  if (!cad::wire::AnswersWithStatus(operation.port)) {
    return false;
  }
  if (operation.port == "AddInService") {
    return IsServicePath(path);
  }
  return cad::wire::ObjectPathOf(operation.port) == path;
}

HRESULT ComCadObject::QueryInterface(REFIID id, void** out) {
  if (out == nullptr) {
    return E_POINTER;
  }
  if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IDispatch)) {
    *out = static_cast<IDispatch*>(this);
  } else if (IsEventSource() && IsEqualIID(id, IID_IConnectionPointContainer)) {
    *out = static_cast<IConnectionPointContainer*>(this);
  } else if (IsEventSource() && IsEqualIID(id, IID_IConnectionPoint)) {
    *out = static_cast<IConnectionPoint*>(this);
  } else {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

ULONG ComCadObject::Release() {
  const ULONG left = --references_;
  if (left == 0) {
    delete this;
  }
  return left;
}

HRESULT ComCadObject::GetTypeInfoCount(UINT* count) {
  return cad::com::NoTypeInfoCount(count);
}

HRESULT ComCadObject::GetTypeInfo(UINT /*index*/, LCID /*locale*/, ITypeInfo** info) {
  return cad::com::NoTypeInfo(info);
}

HRESULT ComCadObject::GetIDsOfNames(REFIID /*interface*/, LPOLESTR* names, UINT count,
                                    LCID /*locale*/, DISPID* ids) {
  if (names == nullptr || ids == nullptr || count == 0) {
    return E_INVALIDARG;
  }
  for (UINT i = 0; i < count; ++i) {
    ids[i] = DISPID_UNKNOWN;
  }
  if (names[0] == nullptr) {
    return DISP_E_UNKNOWNNAME;
  }
  const auto operations = cad::wire::Operations();
  for (std::size_t row = 0; row < operations.size(); ++row) {
    if (Serves(path_, operations[row]) && SameName(names[0], operations[row].method)) {
      ids[0] = static_cast<DISPID>(row + 1);
      return count > 1 ? DISP_E_UNKNOWNNAME : S_OK;
    }
  }
  return DISP_E_UNKNOWNNAME;
}

HRESULT ComCadObject::Invoke(DISPID id, REFIID /*interface*/, LCID /*locale*/, WORD flags,
                             DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* /*exception*/,
                             UINT* /*argument_error*/) {
  if (server_ == nullptr) {
    return RPC_E_DISCONNECTED;
  }
  const auto operations = cad::wire::Operations();
  if (id < 1 || static_cast<std::size_t>(id) > operations.size() ||
      !Serves(path_, operations[static_cast<std::size_t>(id) - 1]) ||
      (flags & DISPATCH_METHOD) == 0) {
    return DISP_E_MEMBERNOTFOUND;
  }
  if (parameters == nullptr || (parameters->cArgs > 0 && parameters->rgvarg == nullptr)) {
    return E_INVALIDARG;
  }
  if (parameters->cNamedArgs != 0) {
    return DISP_E_NONAMEDARGS;
  }
  return server_->Invoke(caller_, path_, operations[static_cast<std::size_t>(id) - 1], *parameters,
                         result);
}

HRESULT ComCadObject::EnumConnectionPoints(IEnumConnectionPoints** points) {
  if (points != nullptr) {
    *points = nullptr;
  }
  return E_NOTIMPL;
}

HRESULT ComCadObject::FindConnectionPoint(REFIID id, IConnectionPoint** point) {
  if (point == nullptr) {
    return E_POINTER;
  }
  *point = nullptr;
  if (!IsEqualIID(id, cad::com::AddInEventsInterfaceId())) {
    return CONNECT_E_NOCONNECTION;
  }
  *point = static_cast<IConnectionPoint*>(this);
  AddRef();
  return S_OK;
}

HRESULT ComCadObject::GetConnectionInterface(IID* id) {
  if (id == nullptr) {
    return E_POINTER;
  }
  *id = cad::com::AddInEventsInterfaceId();
  return S_OK;
}

HRESULT ComCadObject::GetConnectionPointContainer(IConnectionPointContainer** container) {
  if (container == nullptr) {
    return E_POINTER;
  }
  *container = static_cast<IConnectionPointContainer*>(this);
  AddRef();
  return S_OK;
}

HRESULT ComCadObject::Advise(IUnknown* sink, DWORD* cookie) {
  if (cookie == nullptr) {
    return E_POINTER;
  }
  *cookie = 0;
  if (server_ == nullptr) {
    return RPC_E_DISCONNECTED;
  }
  cad::com::ComRef<IDispatch> events;
  if (sink == nullptr ||
      FAILED(sink->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(events.Receive())))) {
    return CONNECT_E_CANNOTCONNECT;
  }
  return server_->AdviseSink(caller_, std::move(events), *cookie);
}

HRESULT ComCadObject::Unadvise(DWORD cookie) {
  return server_ == nullptr ? RPC_E_DISCONNECTED : server_->UnadviseSink(caller_, cookie);
}

HRESULT ComCadObject::EnumConnections(IEnumConnections** connections) {
  if (connections != nullptr) {
    *connections = nullptr;
  }
  return E_NOTIMPL;
}

}  // namespace cadsim
