#pragma once

#include <ocidl.h>
#include <windows.h>

#include <atomic>
#include <string>

#include "shared/cad/com/com_ref.h"
#include "shared/cad/wire/wire_protocol.h"

namespace cadsim {

class ComCadServer;

// One object of the stand-in CAD as one caller holds it: the rows of the ports served at its path
// are its methods, the dispatch id of a method its row's place in the operations table plus one.
// The add-in's object is also the connection-point container of the event interface, and its
// one connection point.
class ComCadObject final : public IDispatch,
                           public IConnectionPointContainer,
                           public IConnectionPoint {
 public:
  static cad::com::ComRef<ComCadObject> Make(ComCadServer& server, std::string caller,
                                             std::string path);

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

  HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints** points) override;
  HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID id, IConnectionPoint** point) override;
  HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID* id) override;
  HRESULT STDMETHODCALLTYPE
  GetConnectionPointContainer(IConnectionPointContainer** container) override;
  HRESULT STDMETHODCALLTYPE Advise(IUnknown* sink, DWORD* cookie) override;
  HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) override;
  HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections** connections) override;

 private:
  ComCadObject(ComCadServer& server, std::string caller, std::string path)
      : server_(&server), caller_(std::move(caller)), path_(std::move(path)) {}
  bool IsEventSource() const;
  ~ComCadObject() = default;

  std::atomic<ULONG> references_{1};
  ComCadServer* server_;
  std::string caller_;
  std::string path_;
};

}  // namespace cadsim
