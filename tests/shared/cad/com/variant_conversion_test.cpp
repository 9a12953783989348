/*
 * Checks the conversions between wire values and Automation VARIANTs in both directions.
 * ValueToVariant and ValueFromVariant let the value or the VARIANT decide the type, as for array
 * elements; ArgumentToVariant and OutputFromVariant follow the letter of an operation row and
 * narrow numbers to it. All of them, like TextOfBstr, take a ConversionBudget that bounds
 * elements, text bytes and nesting. The tests cover round trips, malformed text, clamping,
 * references, arrays with unusual bounds, refused kinds and values just inside and just outside
 * the limits.
 */
#include "shared/cad/com/variant_conversion.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "shared/cad/com/bstr_conversion.h"
#include "tests/shared/cad/com/wire_value_printing.h"

namespace cad::com {
namespace {

using wire::WireValue;

std::string Shown(const WireValue& value) {
  return wire::ToJson(value);
}

// A one-dimensional SAFEARRAY of the element type with the given lower bound, filled by put.
template <class Put>
SAFEARRAY* NewArray(VARTYPE type, LONG lower, ULONG count, Put put) {
  // The element count comes first in the bound, then the lowest index. A count of 2 from -2 gives
  // the indexes -2 and -1, while put also gets a position that runs from 0.
  SAFEARRAYBOUND bound{count, lower};
  SAFEARRAY* array = SafeArrayCreate(type, 1, &bound);
  for (ULONG i = 0; i < count; ++i) {
    LONG index = lower + static_cast<LONG>(i);
    put(array, &index, i);
  }
  return array;
}

// A value, and the VARIANT type it must take on the way; the type is checked so that two errors
// that cancel out on the way back are still seen.
struct RoundTripCase {
  const char* what;
  WireValue value;
  VARTYPE type;
};

TEST(VariantConversion, EveryKindOfArrayElementGoesOverAndComesBackTheSame) {
  const RoundTripCase cases[] = {
      {"empty", WireValue{}, VT_EMPTY},
      {"null value", WireValue{WireValue::NullValue{}}, VT_NULL},
      {"null text", WireValue::Null(), VT_BSTR},
      {"empty text", WireValue::Text(""), VT_BSTR},
      {"plain text", WireValue::Text("C:\\Parts\\bracket.sldprt"), VT_BSTR},
      {"text beyond ASCII and the basic plane",
       WireValue::Text("Gr\xC3\xBC\xC3\x9F"
                       "e \xE2\x82\xAC \xF0\x9D\x84\x9E"),
       VT_BSTR},
      {"int16", WireValue::Int16(-32768), VT_I2},
      {"int32", WireValue::Int32(2147483647), VT_I4},
      {"uint32", WireValue::UInt32(4294967295u), VT_UI4},
      {"uint64", WireValue::UInt64(18446744073709551615ull), VT_UI8},
      {"double", WireValue::Double(-0.125), VT_R8},
      {"true", WireValue::Bool(true), VT_BOOL},
      {"false", WireValue::Bool(false), VT_BOOL},
      {"array", WireValue::List({WireValue::Text("a"), WireValue::Null(), WireValue::Int32(7)}),
       static_cast<VARTYPE>(VT_ARRAY | VT_VARIANT)},
      {"nested and empty arrays",
       WireValue::List({WireValue::List({}), WireValue::List({WireValue::Bool(true)})}),
       static_cast<VARTYPE>(VT_ARRAY | VT_VARIANT)},
  };
  // The integers sit at the ends of their ranges, so a wrong width or sign would show: 4294967295
  // read as a signed 32-bit number would come back as -1.
  for (const auto& item : cases) {
    // A new budget for each case, so what one value uses is not carried into the next.
    ConversionBudget budget;
    OwnedVariant variant;
    ASSERT_EQ(ValueToVariant(item.value, budget, variant.Get()), kOk) << item.what;
    EXPECT_EQ(variant.Get().vt, item.type) << item.what;
    WireValue back;
    ASSERT_EQ(ValueFromVariant(variant.Get(), budget, back), kOk) << item.what;
    EXPECT_EQ(back, item.value) << item.what << ": " << Shown(back);
  }
}

TEST(VariantConversion, TextsKeepNullApartFromEmptyAndAutomationTrueIsMinusOne) {
  ConversionBudget budget;
  // Null text must be a null pointer and empty text an allocated string of length zero. Many
  // Automation callers treat both alike, so a mix-up would pass unnoticed without this check.
  OwnedVariant null_text;
  ASSERT_EQ(ValueToVariant(WireValue::Null(), budget, null_text.Get()), kOk);
  EXPECT_EQ(null_text.Get().bstrVal, nullptr);
  OwnedVariant empty_text;
  ASSERT_EQ(ValueToVariant(WireValue::Text(""), budget, empty_text.Get()), kOk);
  ASSERT_NE(empty_text.Get().bstrVal, nullptr);
  EXPECT_EQ(SysStringLen(empty_text.Get().bstrVal), 0u);
  OwnedVariant truth;
  ASSERT_EQ(ValueToVariant(WireValue::Bool(true), budget, truth.Get()), kOk);
  EXPECT_EQ(truth.Get().boolVal, -1);
  OwnedVariant text;
  // The three bytes of the euro sign become one UTF-16 unit, 0x20AC. The four-byte character lies
  // beyond the basic plane and becomes the pair 0xD834 0xDD1E, so the string has three units.
  ASSERT_EQ(ValueToVariant(WireValue::Text("\xE2\x82\xAC\xF0\x9D\x84\x9E"), budget, text.Get()),
            kOk);
  EXPECT_EQ(std::wstring(text.Get().bstrVal, SysStringLen(text.Get().bstrVal)),
            std::wstring(L"\x20AC\xD834\xDD1E"));
}

TEST(VariantConversion, MalformedTextsBecomeReplacementCharactersBothWays) {
  ConversionBudget budget;
  // The first surrogate is a high one followed by a letter, the second a low one with nothing
  // before it that it could pair with. Each must become one U+FFFD while the letters around them
  // stay.
  const wchar_t lone[] = {L'a', static_cast<wchar_t>(0xD800), L'b', static_cast<wchar_t>(0xDC00)};
  // The length is given because the array has no terminating zero.
  BSTR text = SysAllocStringLen(lone, 4);
  WireValue read;
  ASSERT_EQ(TextOfBstr(text, budget, read), kOk);
  SysFreeString(text);
  // The literal is split before the b because b is a hex digit and would otherwise be read as part
  // of the escape.
  EXPECT_EQ(read, WireValue::Text("a\xEF\xBF\xBD"
                                  "b\xEF\xBF\xBD"));

  // The byte 0xFF cannot occur in UTF-8, so it alone is replaced and the text around it is kept.
  BSTR made =
      NewBstr(std::string("x\xFF"
                          "y"));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(std::wstring(made, SysStringLen(made)), std::wstring(L"x\xFFFDy"));
  SysFreeString(made);
}

struct ArgumentCase {
  const char* what;
  char letter;
  WireValue value;
  VARTYPE type;
  LONGLONG number;  // the integer the VARIANT holds, for the number letters
};

// Numbers outside the letter's range go to its nearest end: 70000 as a 16-bit number gives 32767,
// and -5 as an unsigned one gives 0. A boolean is the exception, as its raw 1 is passed on and not
// turned into -1.
TEST(VariantConversion, ArgumentsTakeTheTypeOfTheirLetterNarrowedIntoRange) {
  const ArgumentCase cases[] = {
      {"boolean true", 'B', WireValue::Int16(-1), VT_BOOL, -1},
      {"a raw 1 stays 1", 'B', WireValue::Int16(1), VT_BOOL, 1},
      {"int16", 'n', WireValue::Int16(12), VT_I2, 12},
      {"int16 clamped", 'n', WireValue::Int32(70000), VT_I2, 32767},
      {"int32", 'i', WireValue::Int32(-5), VT_I4, -5},
      {"uint32 of a negative", 'u', WireValue::Int32(-5), VT_UI4, 0},
      {"window handle", 't', WireValue::UInt64(0x10002), VT_UI8, 0x10002},
  };
  for (const auto& item : cases) {
    ConversionBudget budget;
    OwnedVariant variant;
    ASSERT_EQ(ArgumentToVariant(item.value, item.letter, budget, variant.Get()), kOk) << item.what;
    EXPECT_EQ(variant.Get().vt, item.type) << item.what;
    OwnedVariant wide;
    // Widening to 64 bits lets one comparison serve all the integer types, whichever member of the
    // VARIANT holds the number.
    ASSERT_EQ(VariantChangeType(&wide.Get(), &variant.Get(), 0, VT_I8), S_OK) << item.what;
    EXPECT_EQ(wide.Get().llVal, item.number) << item.what;
  }
}

// A kind that does not fit its letter is an error and is not converted: the text 1 is no number.
// Objects cannot be given as inputs, and an unknown letter is refused whatever the value.
TEST(VariantConversion, AnArgumentOfTheWrongKindIsRefused) {
  const std::pair<char, WireValue> cases[] = {
      {'T', WireValue::Int32(1)}, {'A', WireValue::Text("a")},  {'i', WireValue::Text("1")},
      {'B', WireValue::List({})}, {'o', WireValue::Text("/x")}, {'?', WireValue::Int32(1)},
  };
  for (const auto& [letter, value] : cases) {
    ConversionBudget budget;
    OwnedVariant variant;
    EXPECT_EQ(ArgumentToVariant(value, letter, budget, variant.Get()), kInvalidArgument)
        << letter << " " << Shown(value);
    // A refused argument leaves the VARIANT empty, so no half-made value remains in it.
    EXPECT_EQ(variant.Get().vt, VT_EMPTY);
  }
}

// The number is stored in the VARIANT member that the type selects; the letter then decides how it
// is read back.
struct OutputCase {
  const char* what;
  char letter;
  VARTYPE type;
  LONGLONG number;
  WireValue expected;
};

// The object's integer type need not match the letter. 1 << 40 read as a 32-bit number is clamped
// to 2147483647, a process id of -1 becomes 0, and an empty VARIANT counts as 0.
TEST(VariantConversion, OutValuesAreNarrowedToTheirLetter) {
  const OutputCase cases[] = {
      {"a raw boolean keeps its bits", 'B', VT_BOOL, 1, WireValue::Int16(1)},
      {"boolean true", 'B', VT_BOOL, -1, WireValue::Int16(-1)},
      {"a long as a boolean", 'B', VT_I4, -1, WireValue::Int16(-1)},
      {"process id from a long", 'u', VT_I4, 4242, WireValue::UInt32(4242)},
      {"negative process id", 'u', VT_I4, -1, WireValue::UInt32(0)},
      {"int32 clamped", 'i', VT_I8, 1ll << 40, WireValue::Int32(2147483647)},
      {"window handle from a long", 't', VT_I4, 0x2004, WireValue::UInt64(0x2004)},
      {"count from a short", 'i', VT_I2, 3, WireValue::Int32(3)},
      {"empty as a number", 'i', VT_EMPTY, 0, WireValue::Int32(0)},
  };
  for (const auto& item : cases) {
    VARIANT variant;
    VariantInit(&variant);
    variant.vt = item.type;
    if (item.type == VT_BOOL) {
      // Stored without being reduced to true or false, so the raw 1 of the first case reaches the
      // conversion.
      variant.boolVal = static_cast<VARIANT_BOOL>(item.number);
    } else if (item.type == VT_I2) {
      variant.iVal = static_cast<SHORT>(item.number);
    } else if (item.type == VT_I4) {
      variant.lVal = static_cast<LONG>(item.number);
    } else if (item.type == VT_I8) {
      variant.llVal = item.number;
    }
    ConversionBudget budget;
    WireValue out;
    ASSERT_EQ(OutputFromVariant(variant, item.letter, budget, out), kOk) << item.what;
    EXPECT_EQ(out, item.expected) << item.what << ": " << Shown(out);
  }
}

TEST(VariantConversion, OutValuesComeThroughReferencesAndEmptyGivesTheLettersZero) {
  ConversionBudget budget;
  LONG number = 17;
  // The VARIANT holds the address of the local number, so 17 can be read only by following the
  // reference. It owns nothing and needs no clearing.
  VARIANT by_reference;
  VariantInit(&by_reference);
  by_reference.vt = VT_BYREF | VT_I4;
  by_reference.plVal = &number;
  WireValue out;
  ASSERT_EQ(OutputFromVariant(by_reference, 'i', budget, out), kOk);
  EXPECT_EQ(out, WireValue::Int32(17));

  // What empty means depends on the letter: null text for a text and a list without elements for
  // an array, not an error.
  VARIANT empty;
  VariantInit(&empty);
  ASSERT_EQ(OutputFromVariant(empty, 'T', budget, out), kOk);
  EXPECT_EQ(out, WireValue::Null());
  ASSERT_EQ(OutputFromVariant(empty, 'A', budget, out), kOk);
  EXPECT_EQ(out, WireValue::List({}));

  OwnedVariant text;
  text.Get().vt = VT_BSTR;
  // Even a text made of digits is refused where a number is wanted. The next checks show the same
  // in the other direction, a number being neither a text nor an array.
  text.Get().bstrVal = SysAllocString(L"3");
  EXPECT_EQ(OutputFromVariant(text.Get(), 'i', budget, out), kInvalidArgument);
  OwnedVariant number_variant;
  number_variant.Get().vt = VT_I4;
  EXPECT_EQ(OutputFromVariant(number_variant.Get(), 'T', budget, out), kInvalidArgument);
  EXPECT_EQ(OutputFromVariant(number_variant.Get(), 'A', budget, out), kInvalidArgument);
}

TEST(VariantConversion, ArraysOfTextsAndNumbersWithAnyLowerBoundAreTheWiresArrays) {
  ConversionBudget budget;
  OwnedVariant texts;
  texts.Get().vt = VT_ARRAY | VT_BSTR;
  // Written in place: putting a null BSTR element stores a copy, which is not null.
  texts.Get().parray = NewArray(VT_BSTR, 1, 3, [](SAFEARRAY* array, LONG* index, ULONG i) {
    // The address of the slot is fetched and written directly; the strings placed there then
    // belong to the array.
    BSTR* element = nullptr;
    SafeArrayPtrOfIndex(array, index, reinterpret_cast<void**>(&element));
    *element = i == 1 ? nullptr : SysAllocString(i == 0 ? L"first" : L"");
  });
  WireValue out;
  ASSERT_EQ(OutputFromVariant(texts.Get(), 'A', budget, out), kOk);
  EXPECT_EQ(out,
            WireValue::List({WireValue::Text("first"), WireValue::Null(), WireValue::Text("")}));

  OwnedVariant numbers;
  numbers.Get().vt = VT_ARRAY | VT_I4;
  // The lowest index is -2 and the values are 10 * 0 - 1 = -1 and 10 * 1 - 1 = 9. A reader that
  // assumed indexes from 0 would miss both elements.
  numbers.Get().parray = NewArray(VT_I4, -2, 2, [](SAFEARRAY* array, LONG* index, ULONG i) {
    LONG value = 10 * static_cast<LONG>(i) - 1;
    SafeArrayPutElement(array, index, &value);
  });
  ASSERT_EQ(ValueFromVariant(numbers.Get(), budget, out), kOk);
  EXPECT_EQ(out, WireValue::List({WireValue::Int32(-1), WireValue::Int32(9)}));

  // A VARIANT that refers to an array holds the address of the array pointer, so the pointer needs
  // a variable of its own. The array still belongs to the VARIANT above, and the reference must
  // not be cleared.
  SAFEARRAY* held = numbers.Get().parray;
  VARIANT reference;
  VariantInit(&reference);
  reference.vt = VT_BYREF | VT_ARRAY | VT_I4;
  reference.pparray = &held;
  ASSERT_EQ(ValueFromVariant(reference, budget, out), kOk);
  EXPECT_EQ(out.AsArray().size(), 2u);
}

TEST(VariantConversion, ObjectsTwoDimensionalArraysAndUnknownTypesAreRefused) {
  ConversionBudget budget;
  // Filled beforehand so that the later comparison shows that refused conversions do not touch the
  // caller's value.
  WireValue out = WireValue::Text("untouched");
  VARIANT object;
  VariantInit(&object);
  object.vt = VT_DISPATCH;
  EXPECT_EQ(ValueFromVariant(object, budget, out), kInvalidArgument);
  VARIANT date;
  VariantInit(&date);
  date.vt = VT_DATE;
  EXPECT_EQ(ValueFromVariant(date, budget, out), kInvalidArgument);

  OwnedVariant square;
  // Two dimensions of two elements each, starting at 0. Wire arrays have one dimension, so this
  // has no counterpart there.
  SAFEARRAYBOUND bounds[2] = {{2, 0}, {2, 0}};
  square.Get().vt = VT_ARRAY | VT_I4;
  square.Get().parray = SafeArrayCreate(VT_I4, 2, bounds);
  EXPECT_EQ(ValueFromVariant(square.Get(), budget, out), kInvalidArgument);
  EXPECT_EQ(out, WireValue::Text("untouched"));

  VARIANT missing;
  VariantInit(&missing);
  // This error code is how Automation marks an optional argument that was left out. It is the one
  // error value read here, and it gives an empty value.
  missing.vt = VT_ERROR;
  missing.scode = DISP_E_PARAMNOTFOUND;
  ASSERT_EQ(ValueFromVariant(missing, budget, out), kOk);
  EXPECT_EQ(out, WireValue{});
}

TEST(VariantConversion, ValuesBeyondTheBoundsOfOneCallAreRefusedBothWays) {
  // Small limits, so each bound can be met exactly and then passed by one: 3 elements and 4, 10
  // bytes and 11, 2 levels and 3.
  const ComLimits limits{.max_elements = 3, .max_text_bytes = 10, .max_depth = 2};
  const auto items = [](std::size_t count) {
    return WireValue::List(WireValue::Array(count, WireValue::Int32(1)));
  };
  const auto nested = [](int depth) {
    // The innermost empty list is the first level and each turn wraps one more around it, so a
    // depth of 2 is a list that holds one empty list.
    WireValue value = WireValue::List({});
    for (int i = 1; i < depth; ++i) {
      value = WireValue::List({value});
    }
    return value;
  };
  // Three elements are accepted under a limit of 3, so the list that holds them is not counted as
  // an element itself.
  const std::pair<WireValue, Status> cases[] = {
      {items(3), kOk},
      {items(4), kInvalidArgument},
      {WireValue::Text("0123456789"), kOk},
      {WireValue::Text("0123456789a"), kInvalidArgument},
      {nested(2), kOk},
      {nested(3), kInvalidArgument},
  };
  for (const auto& [value, expected] : cases) {
    // Each direction starts with a fresh budget under the same limits, so the two results can be
    // compared with the same expected status.
    ConversionBudget out_budget(limits);
    OwnedVariant variant;
    EXPECT_EQ(ValueToVariant(value, out_budget, variant.Get()), expected) << Shown(value);

    // The same value made without bounds must be refused on the way in.
    ConversionBudget unbounded;
    OwnedVariant made;
    ASSERT_EQ(ValueToVariant(value, unbounded, made.Get()), kOk);
    ConversionBudget in_budget(limits);
    WireValue back;
    EXPECT_EQ(ValueFromVariant(made.Get(), in_budget, back), expected) << Shown(value);
  }

  // A huge text is refused by its length, before any of it is converted.
  ConversionBudget budget(limits);
  // A null source reserves the 1048576 characters without setting them. Their content does not
  // matter, as the length alone already exceeds the limit of 10 bytes.
  BSTR huge = SysAllocStringLen(nullptr, 1u << 20);
  WireValue out;
  EXPECT_EQ(TextOfBstr(huge, budget, out), kInvalidArgument);
  SysFreeString(huge);
}

}  // namespace
}  // namespace cad::com
