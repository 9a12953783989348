#pragma once

#include <ocidl.h>
#include <olectl.h>
#include <windows.h>

#include <atomic>
#include <map>
#include <vector>

#include "shared/cad/com/com_ref.h"

namespace cad::com {

// The add-in's hub as the tests need it: a dispatch object that is the connection-point
// container of one event interface, and that raises events on its advised sinks the way the
// add-in does (dispatch id 1, arguments last first). The container and the point are the same
// object.
class FakeEventHub final : public IDispatch,
                           public IConnectionPointContainer,
                           public IConnectionPoint {
 public:
  static ComRef<FakeEventHub> Make(const IID& events, bool is_container = true) {
    return ComRef<FakeEventHub>::Adopt(new FakeEventHub(events, is_container));
  }

  // The sinks advised now, by cookie.
  const std::map<DWORD, ComRef<IDispatch>>& Sinks() const { return sinks_; }
  const std::vector<IID>& PointsAskedFor() const { return asked_; }

  // Raises the event on every advised sink with the arguments (first argument first); the
  // answer of the last sink.
  HRESULT Raise(std::vector<VARIANT> arguments) {
    HRESULT answer = S_OK;
    for (auto& [cookie, sink] : sinks_) {
      answer = RaiseOn(sink.Get(), arguments);
    }
    return answer;
  }
  static HRESULT RaiseOn(IDispatch* sink, std::vector<VARIANT> arguments) {
    std::vector<VARIANT> reversed(arguments.rbegin(), arguments.rend());
    DISPPARAMS parameters{reversed.empty() ? nullptr : reversed.data(), nullptr,
                          static_cast<UINT>(reversed.size()), 0};
    return sink->Invoke(1, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters, nullptr,
                        nullptr, nullptr);
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
    if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IDispatch)) {
      *out = static_cast<IDispatch*>(this);
    } else if (is_container_ && IsEqualIID(id, IID_IConnectionPointContainer)) {
      *out = static_cast<IConnectionPointContainer*>(this);
    } else if (is_container_ && IsEqualIID(id, IID_IConnectionPoint)) {
      *out = static_cast<IConnectionPoint*>(this);
    } else {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) {
      delete this;
    }
    return left;
  }

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID* ids) override {
    ids[0] = DISPID_UNKNOWN;
    return DISP_E_UNKNOWNNAME;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    return DISP_E_MEMBERNOTFOUND;
  }

  HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints** points) override {
    *points = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID id, IConnectionPoint** point) override {
    asked_.push_back(id);
    if (!IsEqualIID(id, events_)) {
      *point = nullptr;
      return CONNECT_E_NOCONNECTION;
    }
    *point = static_cast<IConnectionPoint*>(this);
    AddRef();
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID* id) override {
    *id = events_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE
  GetConnectionPointContainer(IConnectionPointContainer** container) override {
    *container = static_cast<IConnectionPointContainer*>(this);
    AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Advise(IUnknown* sink, DWORD* cookie) override {
    ComRef<IDispatch> events;
    if (sink == nullptr ||
        FAILED(sink->QueryInterface(events_, reinterpret_cast<void**>(events.Receive())))) {
      *cookie = 0;
      return CONNECT_E_CANNOTCONNECT;
    }
    *cookie = ++last_cookie_;
    sinks_.emplace(*cookie, std::move(events));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) override {
    return sinks_.erase(cookie) == 1 ? S_OK : CONNECT_E_NOCONNECTION;
  }
  HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections** connections) override {
    *connections = nullptr;
    return E_NOTIMPL;
  }

 private:
  FakeEventHub(const IID& events, bool is_container)
      : events_(events), is_container_(is_container) {}

  std::atomic<ULONG> references_{1};
  IID events_;
  bool is_container_;
  DWORD last_cookie_ = 40;
  std::map<DWORD, ComRef<IDispatch>> sinks_;
  std::vector<IID> asked_;
};

}  // namespace cad::com
