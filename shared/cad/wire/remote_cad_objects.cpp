/*
 * Implements the CAD and add-in interfaces by forwarding each method through Call, with the
 * operation's row fixed as a template argument, inputs passed plainly and results wrapped in Out.
 * The MakeRemote overloads create the matching remote object for an interface pointer from a
 * channel and a path. Event sinks are the exception to plain forwarding: Advise and Unadvise also
 * keep the channel's record of served sinks in step with the remote registration.
 */
#include "shared/cad/wire/remote_cad_objects.h"

#include "shared/cad/wire/remote_parametric_service.h"
#include "shared/cad/wire/remote_unfold_batch_service.h"

namespace cad::wire {

namespace {

// Port is deduced from the pointer, while Remote must be named by the caller and has to derive
// from Port for the assignment to compile. Whatever the pointer held before is replaced.
template <class Remote, class Port>
void Make(const std::shared_ptr<WireChannel>& channel, const std::string& path,
          std::shared_ptr<Port>& object) {
  object = std::make_shared<Remote>(channel, path);
}

}  // namespace

// The static type of the pointer selects the overload, so generic code can create a remote object
// without naming its class. A further interface needs an overload of its own here.
void MakeRemote(const std::shared_ptr<WireChannel>& channel, const std::string& path,
                std::shared_ptr<CadFrame>& object) {
  Make<RemoteCadFrame>(channel, path, object);
}

void MakeRemote(const std::shared_ptr<WireChannel>& channel, const std::string& path,
                std::shared_ptr<SheetMetalAddIn>& object) {
  Make<RemoteSheetMetalAddIn>(channel, path, object);
}

void MakeRemote(const std::shared_ptr<WireChannel>& channel, const std::string& path,
                std::shared_ptr<AddInHub>& object) {
  Make<RemoteAddInHub>(channel, path, object);
}

void MakeRemote(const std::shared_ptr<WireChannel>& channel, const std::string& path,
                std::shared_ptr<AddInService>& object) {
  Make<RemoteAddInService>(channel, path, object);
}

void MakeRemote(const std::shared_ptr<WireChannel>& channel, const std::string& path,
                std::shared_ptr<UnfoldBatchService>& object) {
  Make<RemoteUnfoldBatchService>(channel, path, object);
}

void MakeRemote(const std::shared_ptr<WireChannel>& channel, const std::string& path,
                std::shared_ptr<ParametricService>& object) {
  Make<RemoteParametricService>(channel, path, object);
}

// The row is a compile-time argument, so the text given to Row must name the operation that this
// method stands for; a wrong but existing name would still compile wherever the argument types
// fit.
Status RemoteCadApplication::IsReady(VariantBool& ready) {
  return Call<Row("CadApplication.IsReady")>(Out(ready));
}

Status RemoteCadApplication::GetProcessId(std::uint32_t& process_id) {
  return Call<Row("CadApplication.GetProcessId")>(Out(process_id));
}

Status RemoteCadApplication::GetLanguage(BStr& language) {
  return Call<Row("CadApplication.GetLanguage")>(Out(language));
}

Status RemoteCadApplication::GetAddIn(const BStr& class_id,
                                      std::shared_ptr<SheetMetalAddIn>& add_in) {
  return Call<Row("CadApplication.GetAddIn")>(class_id, Out(add_in));
}

Status RemoteCadApplication::GetFrame(std::shared_ptr<CadFrame>& frame) {
  return Call<Row("CadApplication.GetFrame")>(Out(frame));
}

Status RemoteCadApplication::GetVisible(VariantBool& visible) {
  return Call<Row("CadApplication.GetVisible")>(Out(visible));
}

Status RemoteCadApplication::SetVisible(VariantBool visible) {
  return Call<Row("CadApplication.SetVisible")>(visible);
}

Status RemoteCadApplication::SetShowState(VariantBool shown) {
  return Call<Row("CadApplication.SetShowState")>(shown);
}

Status RemoteCadApplication::Close() {
  return Call<Row("CadApplication.Close")>();
}

// The macro's error and result come back as outputs apart from the returned status, so a caller
// has to look at all three.
Status RemoteCadApplication::RunMacro(const BStr& file_path, const BStr& module_name,
                                      const BStr& procedure_name, std::int32_t options,
                                      std::int32_t& error, VariantBool& result) {
  return Call<Row("CadApplication.RunMacro")>(file_path, module_name, procedure_name, options,
                                              Out(error), Out(result));
}

Status RemoteCadFrame::GetWindowHandle(WindowHandle& window) {
  return Call<Row("CadFrame.GetWindowHandle")>(Out(window));
}

Status RemoteCadFrame::SetHiddenState(VariantBool hidden) {
  return Call<Row("CadFrame.SetHiddenState")>(hidden);
}

Status RemoteSheetMetalAddIn::QueryAddInHub(std::shared_ptr<AddInHub>& hub) {
  return Call<Row("SheetMetalAddIn.QueryAddInHub")>(Out(hub));
}

Status RemoteAddInHub::GetService(std::int32_t kind, std::shared_ptr<AddInService>& service) {
  return Call<Row("AddInHub.GetService")>(kind, Out(service));
}

// Serves the sink locally, registers it with the remote hub, and hands it to the channel under the
// cookie the hub gave. Unadvise later uses that cookie to undo both sides.
Status RemoteAddInHub::Advise(std::shared_ptr<AddInEvents> sink, std::uint32_t& cookie) {
  // Rejected before anything is served or sent.
  if (!sink) {
    return kInvalidArgument;
  }
  std::unique_ptr<ServedSink> served;
  // Serving has to start first, because the remote call below passes the peer and path of the
  // served sink.
  const Status serving = Channel()->ServeSink(std::move(sink), served);
  if (!IsOk(serving)) {
    return serving;
  }
  // A local takes the answer, so the caller's cookie stays unchanged when the call fails.
  std::uint32_t taken = 0;
  const Status status = Call<Row("AddInHub.Advise")>(served->Peer(), served->Path(), Out(taken));
  // Not taken, the sink stops being served with the local object.
  if (IsOk(status)) {
    // Only a status of exactly 0 counts as taken; with kOkFalse the cookie is not passed on and
    // the served sink is destroyed on return.
    cookie = taken;
    // Ownership moves to the channel, which keeps the sink served after this function returns.
    Channel()->KeepSink(taken, std::move(served));
  }
  return status;
}

Status RemoteAddInHub::Unadvise(std::uint32_t cookie) {
  const Status status = Call<Row("AddInHub.Unadvise")>(cookie);
  // Dropped whatever the remote call returned, so a lost CAD (kDisconnected, for example) does not
  // leave the sink held under this cookie. The caller still gets the remote status.
  Channel()->DropSink(cookie);
  return status;
}

// This and the next method ask the same remote service for one of its two typed interfaces; the
// status tells whether it was given.
Status RemoteAddInService::QueryUnfoldBatchService(std::shared_ptr<UnfoldBatchService>& service) {
  return Call<Row("AddInService.QueryUnfoldBatchService")>(Out(service));
}

Status RemoteAddInService::QueryParametricService(std::shared_ptr<ParametricService>& service) {
  return Call<Row("AddInService.QueryParametricService")>(Out(service));
}

}  // namespace cad::wire
