// Numbers from the bus are narrowed with range checks: any number a peer sends gives a
// defined value, never undefined behaviour.
#include "shared/cad/wire/wire_numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "shared/cad/wire/wire_conversion.h"
#include "shared/cad/wire/wire_value.h"

namespace cad::wire {
namespace {

constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();

TEST(WireNumbersTest, DoublesBecomeIntegersWithinRange) {
  const struct {
    double value;
    std::int64_t integer;
  } cases[] = {
      {0.0, 0},
      {-0.0, 0},
      {1.9, 1},
      {-1.9, -1},
      {std::nan(""), 0},
      {std::numeric_limits<double>::infinity(), kMax64},
      {-std::numeric_limits<double>::infinity(), kMin64},
      {1e300, kMax64},
      {-1e300, kMin64},
      {9223372036854775808.0, kMax64},
      {-9223372036854775808.0, kMin64},
      {9223372036854774784.0, 9223372036854774784},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WireValue::Double(c.value).AsInteger(), c.integer) << c.value;
  }
}

TEST(WireNumbersTest, IntegersAreClampedToTheirTarget) {
  EXPECT_EQ(WireValue::UInt64(std::numeric_limits<std::uint64_t>::max()).AsInteger(), kMax64);
  EXPECT_EQ(WireValue::UInt64(std::numeric_limits<std::uint64_t>::max()).AsUnsigned(),
            std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(WireValue::Int32(-5).AsUnsigned(), 0u);
  EXPECT_EQ(WireValue::Double(-1.0).AsUnsigned(), 0u);
  EXPECT_EQ(ClampedInteger<std::int16_t>(70000), 32767);
  EXPECT_EQ(ClampedInteger<std::int16_t>(-70000), -32768);
  EXPECT_EQ(ClampedInteger<std::uint32_t>(-1), 0u);
  EXPECT_EQ(ClampedInteger<std::uint32_t>(kMax64), 0xFFFFFFFFu);
  EXPECT_EQ(ClampedInteger<std::int32_t>(12), 12);
}

TEST(WireNumbersTest, AutomationValuesFromAnyNumber) {
  // A boolean beyond int16 stays non-zero rather than wrapping to FALSE.
  EXPECT_EQ(BoolFromWire(WireValue::Int32(65536)).Raw(), 32767);
  EXPECT_EQ(BoolFromWire(WireValue::Double(std::nan(""))).Raw(), 0);
  EXPECT_EQ(BoolFromWire(WireValue::Double(-1e300)).Raw(), -32768);
  // An unsigned beyond int32 keeps its value as a double instead of turning negative.
  EXPECT_DOUBLE_EQ(VariantFromWire(WireValue::UInt32(0xFFFFFFFFu)).AsDouble(), 4294967295.0);
  EXPECT_EQ(VariantFromWire(WireValue::UInt32(7)).AsInt32(), 7);
}

}  // namespace
}  // namespace cad::wire
