#include "cadsim/com/com_cad_object.h"

#include <cwctype>

#include "cadsim/com/com_cad_server.h"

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

cad::com::ComRef<ComCadObject> ComCadObject::Make(ComCadServer& server, std::string path) {
  return cad::com::ComRef<ComCadObject>::Adopt(new ComCadObject(server, std::move(path)));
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
    AddRef();
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

ULONG ComCadObject::Release() {
  const ULONG left = --references_;
  if (left == 0) {
    delete this;
  }
  return left;
}

HRESULT ComCadObject::GetTypeInfoCount(UINT* count) {
  if (count == nullptr) {
    return E_POINTER;
  }
  *count = 0;
  return S_OK;
}

HRESULT ComCadObject::GetTypeInfo(UINT /*index*/, LCID /*locale*/, ITypeInfo** info) {
  if (info != nullptr) {
    *info = nullptr;
  }
  return DISP_E_BADINDEX;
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
  return server_->Invoke(path_, operations[static_cast<std::size_t>(id) - 1], *parameters, result);
}

}  // namespace cadsim
