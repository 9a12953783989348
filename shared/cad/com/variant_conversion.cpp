/*
 * Converts values between the wire's form and automation VARIANTs, in both directions. Arguments
 * and outputs follow the letter of their table row, while array elements follow the type they
 * carry themselves. Arrays make both directions recursive: NewArray and ValueToVariant call each
 * other on the way out, FromArray, FromData and ValueFromVariant on the way in, with the depth
 * passed down. The budget handed through these calls adds up elements and text, and is charged for
 * an array before its storage is made. A VARIANT filled here owns its string or array, which the
 * caller has to clear.
 */
#include "shared/cad/com/variant_conversion.h"

#include <cstdint>
#include <type_traits>

#include "shared/cad/com/bstr_conversion.h"
#include "shared/cad/wire/wire_numbers.h"

namespace cad::com {

namespace {

using wire::WireValue;

Status FromData(VARTYPE type, const void* data, ConversionBudget& budget, WireValue& out,
                int depth);

// Nothing checks the type here: T has to match the VARTYPE the caller has just switched on.
template <class T>
T Read(const void* data) {
  return *static_cast<const T*>(data);
}

Status FromArray(VARTYPE element_type, SAFEARRAY* array, ConversionBudget& budget, WireValue& out,
                 int depth) {
  // A null array pointer counts as an empty list, not as an error.
  if (array == nullptr) {
    out = WireValue::List({});
    return kOk;
  }
  // The elements lie one level below the array, hence depth + 1. Arrays of more than one dimension
  // are refused, as a wire list is flat.
  if (!budget.DepthAllowed(depth + 1) || SafeArrayGetDim(array) != 1) {
    return kInvalidArgument;
  }
  LONG lower = 0;
  LONG upper = 0;
  if (FAILED(SafeArrayGetLBound(array, 1, &lower)) ||
      FAILED(SafeArrayGetUBound(array, 1, &upper))) {
    return kInvalidArgument;
  }
  // Bounds are inclusive and need not start at 0: 1 to 3 gives 3 elements, 0 to -1 gives none. The
  // 64-bit sum matters because the full LONG range would overflow 32 bits.
  const std::int64_t count = static_cast<std::int64_t>(upper) - lower + 1;
  if (count < 0 || !budget.TakeElements(static_cast<std::size_t>(count))) {
    return kInvalidArgument;
  }
  const UINT element_size = SafeArrayGetElemsize(array);
  void* elements = nullptr;
  if (FAILED(SafeArrayAccessData(array, &elements))) {
    return kInvalidArgument;
  }
  WireValue::Array items(static_cast<std::size_t>(count));
  Status status = kOk;
  // A failure ends the loop instead of returning, because the array must still be unlocked below.
  for (std::size_t i = 0; i < items.size() && IsOk(status); ++i) {
    status = FromData(element_type, static_cast<const char*>(elements) + i * element_size, budget,
                      items[i], depth + 1);
  }
  SafeArrayUnaccessData(array);
  if (IsOk(status)) {
    out = WireValue::List(std::move(items));
  }
  return status;
}

// A value of the automation type at data, as a VARIANT's union, a reference or an array's
// element lays it out.
Status FromData(VARTYPE type, const void* data, ConversionBudget& budget, WireValue& out,
                int depth) {
  // Tested before the switch, since the array flag is combined with the element type: VT_ARRAY |
  // VT_R8 goes to FromArray as VT_R8, and data then points to the SAFEARRAY pointer.
  if ((type & VT_ARRAY) != 0) {
    return FromArray(static_cast<VARTYPE>(type & VT_TYPEMASK), Read<SAFEARRAY*>(data), budget, out,
                     depth);
  }
  switch (type) {
    case VT_EMPTY:
      out = WireValue{};
      return kOk;
    case VT_NULL:
      out = WireValue{WireValue::NullValue{}};
      return kOk;
    case VT_VARIANT: {
      // An array's element or a reference: a reference to another reference could go round.
      const auto& inner = Read<VARIANT>(data);
      // The mask drops VT_ARRAY as well, so a by-reference array of VARIANTs is refused at this
      // point too.
      if ((inner.vt & VT_BYREF) != 0 && (inner.vt & VT_TYPEMASK) == VT_VARIANT) {
        return kInvalidArgument;
      }
      // The depth is passed unchanged: a VARIANT around a value is not a level, an array is.
      return ValueFromVariant(inner, budget, out, depth);
    }
    case VT_BOOL:
      out = WireValue::Bool(Read<VARIANT_BOOL>(data) != VARIANT_FALSE);
      return kOk;
    case VT_I1:
      out = WireValue::Int16(Read<signed char>(data));
      return kOk;
    // Small unsigned types go to a signed kind wide enough for their whole range: a byte of 255
    // stays 255 in Int16, and a VT_UI2 of 65535 needs Int32.
    case VT_UI1:
      out = WireValue::Int16(Read<unsigned char>(data));
      return kOk;
    case VT_I2:
      out = WireValue::Int16(Read<SHORT>(data));
      return kOk;
    case VT_UI2:
      out = WireValue::Int32(Read<USHORT>(data));
      return kOk;
    case VT_I4:
    case VT_INT:
      out = WireValue::Int32(Read<LONG>(data));
      return kOk;
    case VT_UI4:
    case VT_UINT:
      out = WireValue::UInt32(Read<ULONG>(data));
      return kOk;
    case VT_I8: {
      // The wire has no signed 64-bit kind: a negative one goes as the nearest double.
      const LONGLONG number = Read<LONGLONG>(data);
      // So 5 becomes UInt64 5 and -5 becomes Double -5.0; beyond 2^53 in size a negative number
      // may lose its last digits.
      out = number < 0 ? WireValue::Double(static_cast<double>(number))
                       : WireValue::UInt64(static_cast<std::uint64_t>(number));
      return kOk;
    }
    case VT_UI8:
      out = WireValue::UInt64(Read<ULONGLONG>(data));
      return kOk;
    case VT_R4:
      out = WireValue::Double(Read<FLOAT>(data));
      return kOk;
    case VT_R8:
      out = WireValue::Double(Read<DOUBLE>(data));
      return kOk;
    case VT_BSTR:
      return TextOfBstr(Read<BSTR>(data), budget, out);
    case VT_ERROR:
      // Automation marks an omitted optional argument with this error code, so it reads as an
      // empty value; other error codes are refused.
      if (Read<SCODE>(data) == DISP_E_PARAMNOTFOUND) {
        out = WireValue{};
        return kOk;
      }
      return kInvalidArgument;
    // Dates, currency amounts and object pointers end here, among others.
    default:
      return kInvalidArgument;
  }
}

// Where a VARIANT's value lies and its type, through one reference.
const void* DataOf(const VARIANT& value, VARTYPE& type) {
  // VT_BYREF | VT_I4 gives type VT_I4 and the address the VARIANT points to. Without the flag, the
  // address of llVal serves for the other types read here too, because the union's members begin
  // at the same place.
  if ((value.vt & VT_BYREF) != 0) {
    type = static_cast<VARTYPE>(value.vt & ~VT_BYREF);
    return value.byref;
  }
  type = value.vt;
  return &value.llVal;
}

Status NewArray(const WireValue::Array& items, ConversionBudget& budget, VARIANT& out, int depth) {
  // Charged before the array is created, so an oversized list costs no allocation.
  if (!budget.DepthAllowed(depth + 1) || !budget.TakeElements(items.size())) {
    return kInvalidArgument;
  }
  SAFEARRAY* array = SafeArrayCreateVector(VT_VARIANT, 0, static_cast<ULONG>(items.size()));
  if (array == nullptr) {
    return static_cast<Status>(E_OUTOFMEMORY);
  }
  void* data = nullptr;
  if (FAILED(SafeArrayAccessData(array, &data))) {
    SafeArrayDestroy(array);
    return static_cast<Status>(E_OUTOFMEMORY);
  }
  auto* elements = static_cast<VARIANT*>(data);
  Status status = kOk;
  for (std::size_t i = 0; i < items.size() && IsOk(status); ++i) {
    status = ValueToVariant(items[i], budget, elements[i], depth + 1);
  }
  // Unlocked on success and failure alike: a locked SAFEARRAY cannot be destroyed, neither below
  // nor later by whoever clears the VARIANT.
  SafeArrayUnaccessData(array);
  if (!IsOk(status)) {
    // The elements made so far are cleared with the array.
    SafeArrayDestroy(array);
    return status;
  }
  // The type is set last, so after a failure the VARIANT still holds what VariantInit gave it and
  // clearing it does not touch the destroyed array.
  out.vt = VT_ARRAY | VT_VARIANT;
  out.parray = array;
  return kOk;
}

Status NewText(const WireValue& value, ConversionBudget& budget, VARIANT& out) {
  // Handled before NewBstr, whose null result is taken to mean that memory ran out.
  if (value.IsNullText()) {
    out.vt = VT_BSTR;
    out.bstrVal = nullptr;
    return kOk;
  }
  const std::string text = value.AsText();
  if (!budget.TakeTextBytes(text.size())) {
    return kInvalidArgument;
  }
  BSTR made = NewBstr(text);
  if (made == nullptr) {
    return static_cast<Status>(E_OUTOFMEMORY);
  }
  out.vt = VT_BSTR;
  out.bstrVal = made;
  return kOk;
}

// A bool is arithmetic as well, so it passes as a number; text, nulls, empty values and arrays do
// not.
bool IsNumber(const WireValue& value) {
  return std::visit(
      [](const auto& item) {
        using T = std::decay_t<decltype(item)>;
        return std::is_arithmetic_v<T>;
      },
      value.data);
}

}  // namespace

Status ValueToVariant(const WireValue& value, ConversionBudget& budget, VARIANT& out, int depth) {
  // Overwrites without freeing, so out must not own a string or an array on entry. An Empty value
  // needs nothing more than this.
  VariantInit(&out);
  return std::visit(
      [&](const auto& item) -> Status {
        using T = std::decay_t<decltype(item)>;
        if constexpr (std::is_same_v<T, WireValue::Empty>) {
          return kOk;
        } else if constexpr (std::is_same_v<T, WireValue::NullValue>) {
          out.vt = VT_NULL;
        } else if constexpr (std::is_same_v<T, WireValue::NullText> ||
                             std::is_same_v<T, std::string>) {
          return NewText(value, budget, out);
        } else if constexpr (std::is_same_v<T, bool>) {
          out.vt = VT_BOOL;
          // VARIANT_TRUE is -1, with all 16 bits set, so the C++ value 1 must not be stored
          // directly.
          out.boolVal = item ? VARIANT_TRUE : VARIANT_FALSE;
        } else if constexpr (std::is_same_v<T, std::int16_t>) {
          out.vt = VT_I2;
          out.iVal = item;
        } else if constexpr (std::is_same_v<T, std::int32_t>) {
          out.vt = VT_I4;
          out.lVal = item;
        } else if constexpr (std::is_same_v<T, std::uint32_t>) {
          out.vt = VT_UI4;
          out.ulVal = item;
        } else if constexpr (std::is_same_v<T, std::uint64_t>) {
          out.vt = VT_UI8;
          out.ullVal = item;
        } else if constexpr (std::is_same_v<T, double>) {
          out.vt = VT_R8;
          out.dblVal = item;
        } else if constexpr (std::is_same_v<T, WireValue::Array>) {
          return NewArray(item, budget, out, depth);
        }
        return kOk;
      },
      value.data);
}

Status ArgumentToVariant(const WireValue& value, char letter, ConversionBudget& budget,
                         VARIANT& out) {
  VariantInit(&out);
  // An empty value is not a number and is refused for the numeric letters here, whereas
  // OutputFromVariant lets it pass.
  const bool number = IsNumber(value);
  switch (letter) {
    case 'B':
      if (!number) {
        return kInvalidArgument;
      }
      // The raw 16 bits as they came: a 1 must stay 1, not become true.
      out.vt = VT_BOOL;
      out.boolVal = wire::ClampedInteger<std::int16_t>(value.AsInteger());
      return kOk;
    case 'n':
      if (!number) {
        return kInvalidArgument;
      }
      out.vt = VT_I2;
      out.iVal = wire::ClampedInteger<std::int16_t>(value.AsInteger());
      return kOk;
    case 'i':
      if (!number) {
        return kInvalidArgument;
      }
      out.vt = VT_I4;
      out.lVal = wire::ClampedInteger<std::int32_t>(value.AsInteger());
      return kOk;
    case 'u':
      if (!number) {
        return kInvalidArgument;
      }
      out.vt = VT_UI4;
      out.ulVal = wire::ClampedInteger<std::uint32_t>(value.AsInteger());
      return kOk;
    case 't':
      if (!number) {
        return kInvalidArgument;
      }
      out.vt = VT_UI8;
      out.ullVal = value.AsUnsigned();
      return kOk;
    case 'd':
      if (!number) {
        return kInvalidArgument;
      }
      out.vt = VT_R8;
      out.dblVal = value.AsDouble();
      return kOk;
    case 'T':
      if (!value.IsText() && !value.IsNullText()) {
        return kInvalidArgument;
      }
      return NewText(value, budget, out);
    case 'A':
      if (!value.IsArray()) {
        return kInvalidArgument;
      }
      // The argument's own array is at depth 0, so its elements are converted at depth 1.
      return NewArray(value.AsArray(), budget, out, 0);
    // The object letter 'o', known to TypeOfLetter, is refused as an input.
    default:
      return kInvalidArgument;
  }
}

Status ValueFromVariant(const VARIANT& value, ConversionBudget& budget, WireValue& out, int depth) {
  if (!budget.DepthAllowed(depth)) {
    return kInvalidArgument;
  }
  VARTYPE type = VT_EMPTY;
  const void* data = DataOf(value, type);
  // Built aside, so out keeps its former value when the conversion fails partway through an array.
  WireValue made;
  const Status status = FromData(type, data, budget, made, depth);
  if (IsOk(status)) {
    out = std::move(made);
  }
  return status;
}

Status OutputFromVariant(const VARIANT& value, char letter, ConversionBudget& budget,
                         WireValue& out) {
  VARTYPE type = VT_EMPTY;
  const void* data = DataOf(value, type);
  // Taken before the general reading, which would reduce the value to true or false: VARIANT_TRUE
  // comes out as Int16 -1, matching the raw bits ArgumentToVariant sends for 'B'.
  if (letter == 'B' && type == VT_BOOL) {
    out = WireValue::Int16(Read<VARIANT_BOOL>(data));
    return kOk;
  }
  WireValue read;
  const Status status = ValueFromVariant(value, budget, read);
  if (!IsOk(status)) {
    return status;
  }
  // An output left unset becomes a null for 'T' and an empty list for 'A', and is let through to
  // the number conversions.
  const bool empty = std::holds_alternative<WireValue::Empty>(read.data);
  switch (letter) {
    case 'T':
      if (empty) {
        out = WireValue::Null();
        return kOk;
      }
      if (!read.IsText() && !read.IsNullText()) {
        return kInvalidArgument;
      }
      out = std::move(read);
      return kOk;
    case 'A':
      if (empty || std::holds_alternative<WireValue::NullValue>(read.data)) {
        out = WireValue::List({});
        return kOk;
      }
      if (!read.IsArray()) {
        return kInvalidArgument;
      }
      out = std::move(read);
      return kOk;
    default:
      break;
  }
  // VT_NULL is refused for a number although it is accepted as an empty list above. Text is
  // refused too, even when it spells a number.
  if (!empty && !IsNumber(read)) {
    return kInvalidArgument;
  }
  switch (letter) {
    // A 'B' output arrives here when its type was not VT_BOOL, for example a VT_I4.
    case 'B':
    case 'n':
      out = WireValue::Int16(wire::ClampedInteger<std::int16_t>(read.AsInteger()));
      return kOk;
    case 'i':
      out = WireValue::Int32(wire::ClampedInteger<std::int32_t>(read.AsInteger()));
      return kOk;
    case 'u':
      out = WireValue::UInt32(wire::ClampedInteger<std::uint32_t>(read.AsInteger()));
      return kOk;
    case 't':
      out = WireValue::UInt64(read.AsUnsigned());
      return kOk;
    case 'd':
      out = WireValue::Double(read.AsDouble());
      return kOk;
    default:
      return kInvalidArgument;
  }
}

// Has to agree with the VARIANT types ArgumentToVariant makes for the same letters. The letter 'o'
// has a type here but no conversion in OutputFromVariant, so an object output must be taken from
// its VARIANT by other means. VT_EMPTY marks an unknown letter.
VARTYPE TypeOfLetter(char letter) {
  switch (letter) {
    case 'B':
      return VT_BOOL;
    case 'n':
      return VT_I2;
    case 'i':
      return VT_I4;
    case 'u':
      return VT_UI4;
    case 't':
      return VT_UI8;
    case 'd':
      return VT_R8;
    case 'T':
      return VT_BSTR;
    case 'A':
      return static_cast<VARTYPE>(VT_ARRAY | VT_VARIANT);
    case 'o':
      return VT_DISPATCH;
    default:
      return VT_EMPTY;
  }
}

}  // namespace cad::com
