#pragma once

#include "shared/cad/bstr.h"
#include "shared/cad/dbus/wire_value.h"
#include "shared/cad/variant.h"
#include "shared/cad/variant_bool.h"

// Between the automation values of the CAD ports and their wire form.
namespace cad::dbus {

WireValue ToWire(VariantBool value);
WireValue ToWire(const BStr& text);
WireValue ToWire(const Variant& value);
WireValue ToWire(const VariantArray& items);
WireValue ToWire(const CodeArray& codes);

VariantBool BoolFromWire(const WireValue& value);
BStr TextFromWire(const WireValue& value);
Variant VariantFromWire(const WireValue& value);

}  // namespace cad::dbus
