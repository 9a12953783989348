/*
 * Checks the value types used in calls to the CAD: booleans stored as -1 or 0, texts that can be
 * null, variants holding one of several kinds, status codes and window handles. Much of it guards
 * differences that are easily lost, such as null against empty or 1 against true. ValueText turns
 * these values into text that keeps such differences visible, and the helpers for text arrays
 * convert between variants and plain strings.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "shared/cad/bstr.h"
#include "shared/cad/cad_identifiers.h"
#include "shared/cad/status.h"
#include "shared/cad/value_text.h"
#include "shared/cad/variant.h"
#include "shared/cad/variant_bool.h"
#include "shared/cad/window_handle.h"

namespace cad {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A bool would quietly become 1, which no caller counts as true.
static_assert(!std::is_constructible_v<VariantBool, bool>);

TEST(VariantBoolTest, TrueIsMinusOneAndOnlyMinusOneCountsAsTrue) {
  EXPECT_EQ(VariantBool::From(true).Raw(), -1);
  EXPECT_EQ(VariantBool::From(false).Raw(), 0);
  EXPECT_EQ(kVariantTrue, VariantBool::From(true));
  EXPECT_EQ(VariantBool(), kVariantFalse);
  EXPECT_TRUE(VariantBool(-1).IsTrue());
  // A raw 1 is kept as it is, and it is neither true nor equal to kVariantTrue; only From() turns
  // a bool into the right number.
  EXPECT_FALSE(VariantBool(1).IsTrue());
  EXPECT_FALSE(VariantBool(0).IsTrue());
  EXPECT_NE(VariantBool(1), kVariantTrue);
}

TEST(BStrTest, NullIsDistinctFromEmpty) {
  const BStr null_text;
  const BStr empty_text("");
  EXPECT_TRUE(null_text.IsNull());
  EXPECT_FALSE(empty_text.IsNull());
  EXPECT_NE(null_text, empty_text);
  // Text() gives "" for null as well, so only IsNull() or a comparison can tell the two apart.
  EXPECT_EQ(null_text.Text(), "");
  EXPECT_EQ(BStr::Null(), null_text);
  EXPECT_TRUE(BStr(static_cast<const char*>(nullptr)).IsNull());
  EXPECT_EQ(BStr(std::string("a")).Text(), "a");
}

TEST(BStrTest, NullIfEmptyTurnsOnlyTheEmptyTextIntoNull) {
  EXPECT_TRUE(BStr::NullIfEmpty("").IsNull());
  // A single blank is not empty and stays a text.
  EXPECT_EQ(BStr::NullIfEmpty(" "), BStr(" "));
}

TEST(VariantTest, AccessorsGiveZeroValuesForOtherKinds) {
  const Variant text = Variant::FromText("x");
  EXPECT_EQ(text.Type(), VariantType::kText);
  // Asking for the wrong kind gives a zero value and no error. A caller who must tell a real 0
  // from a text has to look at Type() first.
  EXPECT_EQ(text.AsInt32(), 0);
  EXPECT_EQ(text.AsBool(), kVariantFalse);
  EXPECT_THAT(text.Items(), IsEmpty());
  const Variant number = Variant::FromInt32(7);
  EXPECT_TRUE(number.AsText().IsNull());
  // The 16-bit kind widens with its sign, so -3 stays -3.
  EXPECT_EQ(Variant::FromInt16(-3).AsInt32(), -3);
  EXPECT_EQ(Variant::FromBool(kVariantTrue).AsBool().Raw(), -1);
  EXPECT_EQ(Variant().Type(), VariantType::kEmpty);
}

TEST(VariantTest, EqualityComparesKindAndValue) {
  EXPECT_EQ(Variant(), Variant());
  EXPECT_NE(Variant(), Variant::Null());
  // The kind counts, not only the number: a 16-bit 1 and a 32-bit 1 differ. Arrays compare element
  // by element, nested ones included.
  EXPECT_NE(Variant::FromInt16(1), Variant::FromInt32(1));
  EXPECT_NE(Variant::FromText(BStr()), Variant::FromText(""));
  EXPECT_EQ(Variant::FromArray({Variant::FromText("a"), Variant::FromArray({Variant()})}),
            Variant::FromArray({Variant::FromText("a"), Variant::FromArray({Variant()})}));
  EXPECT_NE(Variant::FromArray({Variant::FromText("a")}), Variant::FromArray({}));
}

TEST(VariantTest, TextsOfTakesTextElementsInOrderAndSkipsOthers) {
  const VariantArray items = {Variant::FromText("a.igs"), Variant::FromInt32(5), Variant(),
                              Variant::FromText(BStr()), Variant::FromText("b.stp")};
  // The null text is of the text kind, so it stays as "", while the number and the empty variant
  // are skipped: five items give three texts.
  EXPECT_THAT(TextsOf(items), ElementsAre("a.igs", "", "b.stp"));
  EXPECT_THAT(TextsOf(Variant::FromArray(items)), ElementsAre("a.igs", "", "b.stp"));
  EXPECT_THAT(TextsOf(Variant::FromText("not an array")), IsEmpty());
  EXPECT_THAT(TextsOf(VariantArray{Variant::FromInt32(1)}), IsEmpty());
}

TEST(VariantTest, TextArrayMakesOneTextPerString) {
  const VariantArray items = TextArray({"x", ""});
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0], Variant::FromText("x"));
  EXPECT_EQ(items[1], Variant::FromText(""));
  // An empty string becomes an empty text, not a null one.
  EXPECT_FALSE(items[1].AsText().IsNull());
}

struct ValueTextCase {
  std::string rendered;
  std::string expected;
};

TEST(ValueTextTest, RendersEveryKind) {
  const ValueTextCase cases[] = {
      {ValueText(kVariantTrue), "TRUE"},
      {ValueText(kVariantFalse), "FALSE"},
      {ValueText(VariantBool(1)), "1"},
      {ValueText(BStr()), "null"},
      {ValueText(BStr("")), "\"\""},
      {ValueText(BStr("C:\\a \"b\"")), "\"C:\\\\a \\\"b\\\"\""},
      {ValueText(BStr("tab\t")), "\"tab\\u0009\""},
      {ValueText(std::int16_t{-2}), "-2"},
      {ValueText(std::int32_t{3}), "3"},
      {ValueText(std::uint32_t{4294967295u}), "4294967295"},
      {ValueText(0.1), "0.1"},
      {ValueText(2.0), "2"},
      {ValueText(Variant()), "EMPTY"},
      {ValueText(Variant::Null()), "NULL"},
      {ValueText(
           VariantArray{Variant::FromText("a"), Variant::FromText(BStr()), Variant::FromInt16(2)}),
       "[\"a\", null, 2]"},
      {ValueText(CodeArray{0, 2, 3}), "[0, 2, 3]"},
      {ValueText(CodeArray{}), "[]"},
      {ValueText(WindowHandle{0x1A2B}), "hwnd:1a2b"},
  };
  for (const ValueTextCase& c : cases) {
    EXPECT_EQ(c.rendered, c.expected);
  }
}

TEST(StatusTest, SuccessTestsAndText) {
  EXPECT_TRUE(IsOk(kOk));
  // kOkFalse is the value 1: it counts as success but not as plain ok, so the two tests can't be
  // swapped. Zero prints as a bare 0, other codes as eight hex digits.
  EXPECT_FALSE(IsOk(kOkFalse));
  EXPECT_TRUE(Succeeded(kOkFalse));
  EXPECT_FALSE(Succeeded(kFail));
  EXPECT_EQ(StatusText(kOk), "0");
  EXPECT_EQ(StatusText(kFail), "0x80004005");
  EXPECT_EQ(StatusText(kOkFalse), "0x00000001");
}

TEST(CadIdentifiersTest, RunningObjectItemName) {
  EXPECT_EQ(RunningObjectItemName(1234), "SolidWorks_PID_1234");
}

TEST(WindowHandleTest, Low32KeepsTheLowBits) {
  // The bit above the lower 32 is cut off, which leaves 5. The result is signed, so 0xFFFFFFFF
  // comes out as -1.
  EXPECT_EQ(Low32(WindowHandle{0x1'0000'0005}), 5);
  EXPECT_EQ(Low32(WindowHandle{0xFFFFFFFF}), -1);
  EXPECT_EQ(Low32(platform::kNoWindow), 0);
}

}  // namespace
}  // namespace cad
