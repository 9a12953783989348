/*
 * Turns interface calls into named operations on bus objects. Where a call yields another object,
 * the answer is its path, and the method wraps it in a new proxy with the same transport and
 * destination, so the chain from application to add-in, hub and services stays with one CAD
 * process. Advise and Unadvise also manage the locally hosted event sink, kept in the transport's
 * map under destination and cookie.
 */
#include "shared/cad/dbus/dbus_cad_objects.h"

#include "shared/cad/dbus/dbus_parametric_service.h"
#include "shared/cad/dbus/dbus_unfold_batch_service.h"
#include "shared/cad/dbus/wire_conversion.h"
#include "shared/cad/dbus/wire_protocol.h"

namespace cad::dbus {

namespace {

// The object path a call answered, or "" when it gave none.
std::string PathOf(Status status, const WireValue& answer) {
  return IsOk(status) ? answer.AsText() : std::string();
}

}  // namespace

// The root of the chain: its path is fixed, while the other objects here are built with a path
// taken from an answer.
DbusCadApplication::DbusCadApplication(std::shared_ptr<TransportState> transport,
                                       std::string destination)
    : RemoteObject(std::move(transport), std::move(destination), std::string(kApplicationPath),
                   "CadApplication") {}

Status DbusCadApplication::IsReady(VariantBool& ready) {
  return GetFlag("IsReady", ready);
}

Status DbusCadApplication::GetProcessId(std::uint32_t& process_id) {
  // Seeded with the caller's value because process_id is written back below without a look at the
  // status: an answer that stays untouched gives the caller its own number back.
  WireValue answer = WireValue::UInt32(process_id);
  const Status status = InvokeOut("GetProcessId", {}, answer);
  process_id = static_cast<std::uint32_t>(answer.AsInteger());
  return status;
}

Status DbusCadApplication::GetLanguage(BStr& language) {
  return GetText("GetLanguage", language);
}

// A failed call and an empty path both set add_in to null, so an earlier object is not left in it.
// Success can therefore come with a null pointer, and callers must test both; the other methods
// that yield objects work alike.
Status DbusCadApplication::GetAddIn(const BStr& class_id,
                                    std::shared_ptr<SheetMetalAddIn>& add_in) {
  WireValue answer;
  const Status status = InvokeOut("GetAddIn", {ToWire(class_id)}, answer);
  const std::string path = PathOf(status, answer);
  add_in = path.empty() ? nullptr
                        : std::make_shared<DbusSheetMetalAddIn>(Transport(), Destination(), path);
  return status;
}

Status DbusCadApplication::GetFrame(std::shared_ptr<CadFrame>& frame) {
  WireValue answer;
  const Status status = InvokeOut("GetFrame", {}, answer);
  const std::string path = PathOf(status, answer);
  frame = path.empty() ? nullptr : std::make_shared<DbusCadFrame>(Transport(), Destination(), path);
  return status;
}

Status DbusCadApplication::GetVisible(VariantBool& visible) {
  return GetFlag("GetVisible", visible);
}

Status DbusCadApplication::SetVisible(VariantBool visible) {
  return SetFlag("SetVisible", visible);
}

Status DbusCadApplication::SetShowState(VariantBool shown) {
  return SetFlag("SetShowState", shown);
}

Status DbusCadApplication::Close() {
  return Invoke("Close");
}

Status DbusCadApplication::RunMacro(const BStr& file_path, const BStr& module_name,
                                    const BStr& procedure_name, std::int32_t options,
                                    std::int32_t& error, VariantBool& result) {
  WireValues answer;
  const Status status = Invoke(
      "RunMacro",
      {ToWire(file_path), ToWire(module_name), ToWire(procedure_name), WireValue::Int32(options)},
      &answer);
  // error and result are written only when the call succeeded and both values came, in that order;
  // otherwise they keep what the caller put in them, so the status must be looked at first.
  if (Succeeded(status) && answer.size() == 2) {
    error = static_cast<std::int32_t>(answer[0].AsInteger());
    result = BoolFromWire(answer[1]);
  }
  return status;
}

DbusCadFrame::DbusCadFrame(std::shared_ptr<TransportState> transport, std::string destination,
                           std::string path)
    : RemoteObject(std::move(transport), std::move(destination), std::move(path), "CadFrame") {}

Status DbusCadFrame::GetWindowHandle(WindowHandle& window) {
  // Carried as 64 unsigned bits so that a handle as wide as a pointer is not cut, and seeded like
  // the process id because it too is written back on failure.
  WireValue answer = WireValue::UInt64(static_cast<std::uint64_t>(window));
  const Status status = InvokeOut("GetWindowHandle", {}, answer);
  window = static_cast<WindowHandle>(answer.AsUnsigned());
  return status;
}

Status DbusCadFrame::SetHiddenState(VariantBool hidden) {
  return SetFlag("SetHiddenState", hidden);
}

DbusSheetMetalAddIn::DbusSheetMetalAddIn(std::shared_ptr<TransportState> transport,
                                         std::string destination, std::string path)
    : RemoteObject(std::move(transport), std::move(destination), std::move(path),
                   "SheetMetalAddIn") {}

Status DbusSheetMetalAddIn::QueryAddInHub(std::shared_ptr<AddInHub>& hub) {
  WireValue answer;
  const Status status = InvokeOut("QueryAddInHub", {}, answer);
  const std::string path = PathOf(status, answer);
  hub = path.empty() ? nullptr : std::make_shared<DbusAddInHub>(Transport(), Destination(), path);
  return status;
}

DbusAddInHub::DbusAddInHub(std::shared_ptr<TransportState> transport, std::string destination,
                           std::string path)
    : RemoteObject(std::move(transport), std::move(destination), std::move(path), "AddInHub") {}

// kind is sent on unchecked. Whatever it is, the result is the same general DbusAddInService, and
// its two Query methods lead on to the specific services.
Status DbusAddInHub::GetService(std::int32_t kind, std::shared_ptr<AddInService>& service) {
  WireValue answer;
  const Status status = InvokeOut("GetService", {WireValue::Int32(kind)}, answer);
  const std::string path = PathOf(status, answer);
  service =
      path.empty() ? nullptr : std::make_shared<DbusAddInService>(Transport(), Destination(), path);
  return status;
}

// The sink is served before the add-in hears of it, because the Advise message carries its bus
// name and path and events may follow at once. cookie is written only on success.
Status DbusAddInHub::Advise(std::shared_ptr<AddInEvents> sink, std::uint32_t& cookie) {
  if (!sink) {
    return kInvalidArgument;
  }
  std::unique_ptr<HostedSink> hosted;
  // A sink whose connection fails for good means the bus has gone: every
  // later call fails at once, and the program takes its lost-add-in path.
  const std::weak_ptr<TransportState> transport = Transport();
  // The callback holds the transport weakly because the transport's map owns the sink and the sink
  // owns the callback; a strong reference would close a cycle and keep both alive.
  auto on_lost = [transport] {
    if (const auto state = transport.lock()) {
      state->client.MarkBusLost();
    }
  };
  try {
    hosted = std::make_unique<HostedSink>(std::move(sink), Transport()->post, Transport()->log,
                                          std::move(on_lost));
  } catch (const sdbus::Error& error) {
    return StatusOfBusError(error);
  } catch (const std::exception& error) {
    Transport()->client.Log(std::string("cannot serve the event sink: ") + error.what());
    return kFail;
  }
  WireValue answer;
  const Status status = InvokeOut(
      "Advise", {WireValue::Text(hosted->BusName()), WireValue::Text(hosted->Path())}, answer);
  // Returning destroys hosted, so a sink the add-in did not accept stops being served.
  if (!IsOk(status)) {
    return status;
  }
  cookie = static_cast<std::uint32_t>(answer.AsInteger());
  std::lock_guard lock(Transport()->sinks_mutex);
  // The destination is part of the key because each CAD hands out its own cookies, and two of them
  // may answer the same number.
  Transport()->sinks[{Destination(), cookie}] = std::move(hosted);
  return status;
}

// The add-in is told first, while the sink is still served, so an event sent in the meantime still
// has a receiver. The local sink is then dropped whatever the status, so that a CAD that has died
// does not leave it running.
Status DbusAddInHub::Unadvise(std::uint32_t cookie) {
  const Status status = Invoke("Unadvise", {WireValue::UInt32(cookie)});
  std::unique_ptr<HostedSink> hosted;
  {
    std::lock_guard lock(Transport()->sinks_mutex);
    // A cookie not in the map leaves the other sinks alone, and the caller still gets the status
    // of the remote call.
    const auto found = Transport()->sinks.find({Destination(), cookie});
    if (found != Transport()->sinks.end()) {
      hosted = std::move(found->second);
      Transport()->sinks.erase(found);
    }
  }
  // The sink's loop thread is joined here, outside the lock.
  hosted.reset();
  return status;
}

DbusAddInService::DbusAddInService(std::shared_ptr<TransportState> transport,
                                   std::string destination, std::string path)
    : RemoteObject(std::move(transport), std::move(destination), std::move(path), "AddInService") {}

// The service found has a path of its own and shares the transport, so it stays usable after this
// object is released.
Status DbusAddInService::QueryUnfoldBatchService(std::shared_ptr<UnfoldBatchService>& service) {
  WireValue answer;
  const Status status = InvokeOut("QueryUnfoldBatchService", {}, answer);
  const std::string path = PathOf(status, answer);
  service = path.empty()
                ? nullptr
                : std::make_shared<DbusUnfoldBatchService>(Transport(), Destination(), path);
  return status;
}

Status DbusAddInService::QueryParametricService(std::shared_ptr<ParametricService>& service) {
  WireValue answer;
  const Status status = InvokeOut("QueryParametricService", {}, answer);
  const std::string path = PathOf(status, answer);
  service = path.empty()
                ? nullptr
                : std::make_shared<DbusParametricService>(Transport(), Destination(), path);
  return status;
}

}  // namespace cad::dbus
