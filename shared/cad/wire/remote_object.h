#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "shared/cad/bstr.h"
#include "shared/cad/status.h"
#include "shared/cad/variant.h"
#include "shared/cad/variant_bool.h"
#include "shared/cad/window_handle.h"
#include "shared/cad/wire/wire_channel.h"
#include "shared/cad/wire/wire_conversion.h"
#include "shared/cad/wire/wire_protocol.h"

namespace cad {
class AddInHub;
class AddInService;
class CadFrame;
class ParametricService;
class SheetMetalAddIn;
class UnfoldBatchService;
}  // namespace cad

namespace cad::wire {

// An out parameter of a call: Call<...>(index, Out(folder)).
template <class T>
struct Out {
  explicit Out(T& out) : target(out) {}

  T& target;
};

// The type letter of wire_protocol.h that a C++ value goes over as.
template <class T>
struct WireLetter;
template <>
struct WireLetter<VariantBool> : std::integral_constant<char, 'B'> {};
template <>
struct WireLetter<std::int16_t> : std::integral_constant<char, 'n'> {};
template <>
struct WireLetter<std::int32_t> : std::integral_constant<char, 'i'> {};
template <>
struct WireLetter<std::uint32_t> : std::integral_constant<char, 'u'> {};
template <>
struct WireLetter<WindowHandle> : std::integral_constant<char, 't'> {};
template <>
struct WireLetter<double> : std::integral_constant<char, 'd'> {};
template <>
struct WireLetter<BStr> : std::integral_constant<char, 'T'> {};
template <>
struct WireLetter<std::string> : std::integral_constant<char, 'T'> {};
template <>
struct WireLetter<VariantArray> : std::integral_constant<char, 'A'> {};
template <>
struct WireLetter<CodeArray> : std::integral_constant<char, 'A'> {};
template <class T>
struct WireLetter<std::shared_ptr<T>> : std::integral_constant<char, 'o'> {};

template <class T>
struct ArgumentKind {
  static constexpr bool kOut = false;
  static constexpr char kLetter = WireLetter<T>::value;
};
template <class T>
struct ArgumentKind<Out<T>> {
  static constexpr bool kOut = true;
  static constexpr char kLetter = WireLetter<T>::value;
};

// Whether the arguments, in order, are the operation's inputs and (as Out) its outputs.
template <class... Args>
consteval bool FitsOperation(const OperationSpec& operation) {
  constexpr char kLetters[] = {ArgumentKind<Args>::kLetter..., '\0'};
  constexpr bool kOuts[] = {ArgumentKind<Args>::kOut..., false};
  std::size_t inputs = 0;
  std::size_t outputs = 0;
  for (std::size_t i = 0; i < sizeof...(Args); ++i) {
    const std::string_view expected = kOuts[i] ? operation.outputs : operation.inputs;
    std::size_t& at = kOuts[i] ? outputs : inputs;
    if (at >= expected.size() || expected[at] != kLetters[i]) {
      return false;
    }
    ++at;
  }
  return inputs == operation.inputs.size() && outputs == operation.outputs.size();
}

// The proxy of the object at a path, over the channel (defined with the proxies).
void MakeRemote(const std::shared_ptr<WireChannel>& channel, const std::string& path,
                std::shared_ptr<CadFrame>& object);
void MakeRemote(const std::shared_ptr<WireChannel>& channel, const std::string& path,
                std::shared_ptr<SheetMetalAddIn>& object);
void MakeRemote(const std::shared_ptr<WireChannel>& channel, const std::string& path,
                std::shared_ptr<AddInHub>& object);
void MakeRemote(const std::shared_ptr<WireChannel>& channel, const std::string& path,
                std::shared_ptr<AddInService>& object);
void MakeRemote(const std::shared_ptr<WireChannel>& channel, const std::string& path,
                std::shared_ptr<UnfoldBatchService>& object);
void MakeRemote(const std::shared_ptr<WireChannel>& channel, const std::string& path,
                std::shared_ptr<ParametricService>& object);

// One object of the CAD as a program holds it: the channel to its CAD and its path. Every
// operation of a proxy is one Call naming its row; the row's types are checked when it compiles.
class RemoteObject {
 public:
  RemoteObject(std::shared_ptr<WireChannel> channel, std::string path)
      : channel_(std::move(channel)), path_(std::move(path)) {}

 protected:
  // The call of the row at Index (Row("Port.Method")) with the inputs and Out(...) outputs in the
  // row's order. Out values are set only when the call succeeded (a non-negative status) and
  // carried them; an object out is always set: the object when the status is 0 and a path came,
  // else nothing.
  template <std::size_t Index, class... Args>
  Status Call(Args&&... args) {
    static_assert(FitsOperation<std::remove_cvref_t<Args>...>(kOperations[Index]),
                  "the arguments are not the row's types");
    WireValues in;
    in.reserve(kOperations[Index].inputs.size());
    (AddInput(in, args), ...);
    WireValues out;
    const Status status = channel_->Call(path_, kOperations[Index], in, out);
    [[maybe_unused]] std::size_t next = 0;
    (TakeOutput(args, status, out, next), ...);
    return status;
  }

  const std::shared_ptr<WireChannel>& Channel() const { return channel_; }

 private:
  template <class T>
  static void AddInput(WireValues& in, const T& value) {
    in.push_back(ToWire(value));
  }
  template <class T>
  static void AddInput(WireValues& /*in*/, const Out<T>& /*out*/) {}

  template <class T>
  void TakeOutput(const T& /*input*/, Status /*status*/, const WireValues& /*out*/,
                  std::size_t& /*next*/) {}
  template <class T>
  void TakeOutput(const Out<T>& output, Status status, const WireValues& out, std::size_t& next) {
    const std::size_t at = next++;
    if constexpr (WireLetter<T>::value == 'o') {
      output.target = nullptr;
      const std::string path = IsOk(status) && at < out.size() ? out[at].AsText() : std::string();
      if (!path.empty()) {
        MakeRemote(channel_, path, output.target);
      }
    } else if (Succeeded(status) && at < out.size()) {
      FromWire(out[at], output.target);
    }
  }

  std::shared_ptr<WireChannel> channel_;
  std::string path_;
};

}  // namespace cad::wire
