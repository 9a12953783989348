#pragma once

#include <windows.h>

#include <atomic>
#include <string>

#include "shared/cad/com/com_ref.h"
#include "shared/cad/wire/wire_protocol.h"

namespace cadsim {

class ComCadServer;

// One object of the stand-in CAD: the rows of the ports served at its path are its methods, the
// dispatch id of a method its row's place in the operations table plus one.
class ComCadObject final : public IDispatch {
 public:
  static cad::com::ComRef<ComCadObject> Make(ComCadServer& server, std::string path);

  // Whether the row is served at the path (AddInService lives on both service objects).
  static bool Serves(const std::string& path, const cad::wire::OperationSpec& operation);
  // The server has gone: every call answers RPC_E_DISCONNECTED.
  void Detach() { server_ = nullptr; }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID locale, WORD flags,
                                   DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                   UINT* argument_error) override;

 private:
  ComCadObject(ComCadServer& server, std::string path) : server_(&server), path_(std::move(path)) {}
  ~ComCadObject() = default;

  std::atomic<ULONG> references_{1};
  ComCadServer* server_;
  std::string path_;
};

}  // namespace cadsim
