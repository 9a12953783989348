#pragma once

#include <cstdint>
#include <string>

#include "shared/cad/bstr.h"
#include "shared/cad/variant.h"
#include "shared/cad/variant_bool.h"
#include "shared/cad/window_handle.h"
#include "shared/cad/wire/wire_value.h"

// Between the automation values of the CAD ports and their wire form.
namespace cad::wire {

WireValue ToWire(VariantBool value);
WireValue ToWire(const BStr& text);
WireValue ToWire(const Variant& value);
WireValue ToWire(const VariantArray& items);
WireValue ToWire(const CodeArray& codes);
WireValue ToWire(std::int16_t value);
WireValue ToWire(std::int32_t value);
WireValue ToWire(std::uint32_t value);
WireValue ToWire(double value);
WireValue ToWire(const std::string& text);

VariantBool BoolFromWire(const WireValue& value);
BStr TextFromWire(const WireValue& value);
Variant VariantFromWire(const WireValue& value);

// An out value as the port gives it; numbers beyond the target's range are narrowed
// (wire_numbers.h).
void FromWire(const WireValue& value, VariantBool& out);
void FromWire(const WireValue& value, BStr& out);
void FromWire(const WireValue& value, std::int32_t& out);
void FromWire(const WireValue& value, std::uint32_t& out);
void FromWire(const WireValue& value, WindowHandle& out);

}  // namespace cad::wire
