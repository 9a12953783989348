/*
 * Sends the method calls of one remote object, addressed by destination, path and port, over a
 * transport that may be shared with other objects. The flag and text helpers convert their value
 * and go through Invoke, directly or by way of InvokeOut, so client.Call is reached in one place.
 */
#include "shared/cad/dbus/remote_object.h"

#include "shared/cad/dbus/wire_conversion.h"

namespace cad::dbus {

RemoteObject::RemoteObject(std::shared_ptr<TransportState> transport, std::string destination,
                           std::string path, std::string_view port)
    : transport_(std::move(transport)),
      destination_(std::move(destination)),
      path_(std::move(path)),
      port_(port) {}

Status RemoteObject::Invoke(std::string_view method, const WireValues& in, WireValues* out) {
  WireValues answer;
  const Status status = transport_->client.Call(destination_, path_, port_, method, in, answer);
  // A failed call leaves the caller's list as it was.
  if (out != nullptr && Succeeded(status)) {
    *out = std::move(answer);
  }
  return status;
}

Status RemoteObject::InvokeOut(std::string_view method, const WireValues& in, WireValue& out) {
  WireValues answer;
  const Status status = Invoke(method, in, &answer);
  // A success without values leaves out unchanged, and values after the first are dropped.
  if (Succeeded(status) && !answer.empty()) {
    out = std::move(answer.front());
  }
  return status;
}

Status RemoteObject::SetFlag(std::string_view method, VariantBool value) {
  return Invoke(method, {ToWire(value)});
}

Status RemoteObject::GetFlag(std::string_view method, VariantBool& value) {
  // Seeded with the caller's value, so that a failed call or an empty answer converts that value
  // back.
  WireValue answer = ToWire(value);
  const Status status = InvokeOut(method, {}, answer);
  value = BoolFromWire(answer);
  return status;
}

Status RemoteObject::SetText(std::string_view method, const BStr& text) {
  return Invoke(method, {ToWire(text)});
}

Status RemoteObject::GetText(std::string_view method, BStr& text) {
  WireValue answer = ToWire(text);
  const Status status = InvokeOut(method, {}, answer);
  text = TextFromWire(answer);
  return status;
}

}  // namespace cad::dbus
