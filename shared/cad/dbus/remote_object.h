#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "shared/cad/bstr.h"
#include "shared/cad/dbus/transport_state.h"
#include "shared/cad/dbus/wire_value.h"
#include "shared/cad/status.h"
#include "shared/cad/variant_bool.h"

namespace cad::dbus {

// One object of the CAD as the programs hold it: the CAD's unique bus name
// (so every call of one obtained object reaches the same CAD process, as a
// COM reference would), its object path and port. Out values are set only
// when the call succeeded (a non-negative status) and carried them.
class RemoteObject {
 public:
  RemoteObject(std::shared_ptr<TransportState> transport, std::string destination, std::string path,
               std::string_view port);

 protected:
  Status Invoke(std::string_view method, const WireValues& in = {}, WireValues* out = nullptr);
  // One out value.
  Status InvokeOut(std::string_view method, const WireValues& in, WireValue& out);

  Status SetFlag(std::string_view method, VariantBool value);
  Status GetFlag(std::string_view method, VariantBool& value);
  Status SetText(std::string_view method, const BStr& text);
  Status GetText(std::string_view method, BStr& text);

  const std::shared_ptr<TransportState>& Transport() const { return transport_; }
  const std::string& Destination() const { return destination_; }

 private:
  std::shared_ptr<TransportState> transport_;
  std::string destination_;
  std::string path_;
  std::string_view port_;
};

}  // namespace cad::dbus
