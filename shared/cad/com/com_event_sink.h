#pragma once

#include <windows.h>

#include <atomic>
#include <memory>
#include <string>

#include "shared/cad/addin_events.h"
#include "shared/cad/com/com_ref.h"
#include "shared/cad/com/conversion_budget.h"
#include "shared/cad/wire/wire_channel.h"

namespace cad::com {

// A program's event sink as the add-in sees it: a dispatch object whose one method, at dispatch
// id 1, is the event of the add-in's event interface. Every event name of the operations table
// answers that id, and a call is told apart by its argument count (each program's event has its
// own); its arguments are read by the row's letters and handed to the same delivery as on the
// bus. COM delivers the add-in's call on the apartment's thread, which is the programs'
// user-interface thread, so it is handled there at once. Once detached it delivers nothing more.
class ComEventSink final : public IDispatch {
 public:
  static ComRef<ComEventSink> Make(std::shared_ptr<AddInEvents> events, ComLimits limits = {});

  // No further event reaches the program's sink, whoever still holds this object.
  void Detach();

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID locale, WORD flags,
                                   DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                   UINT* argument_error) override;

 private:
  ComEventSink(std::shared_ptr<AddInEvents> events, ComLimits limits);
  ~ComEventSink() = default;

  std::atomic<ULONG> references_{1};
  std::shared_ptr<AddInEvents> events_;
  ComLimits limits_;
};

// The IID of the add-in's event interface.
const IID& AddInEventsInterfaceId();

// A served sink of the COM channel: the object the add-in is advised of, named by a path of the
// channel's own. When it goes, the object is detached and its remote connections are cut.
class ComServedSink final : public wire::ServedSink {
 public:
  ComServedSink(ComRef<ComEventSink> sink, std::string path);
  ~ComServedSink() override;
  ComServedSink(const ComServedSink&) = delete;
  ComServedSink& operator=(const ComServedSink&) = delete;

  const std::string& Peer() const override { return peer_; }
  const std::string& Path() const override { return path_; }

 private:
  ComRef<ComEventSink> sink_;
  std::string peer_ = "com";
  std::string path_;
};

}  // namespace cad::com
