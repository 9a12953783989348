// The interval text as "Start Timer" takes or refuses it, and the timer period it gives.

#include "parametric/window/interval_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace {

struct IntervalCase {
  std::string text;
  std::optional<std::int32_t> minutes;
};

// Readable names for the test list.
void PrintTo(const IntervalCase& c, std::ostream* out) {
  *out << '"' << c.text << '"';
}

class IntervalTextTest : public ::testing::TestWithParam<IntervalCase> {};

TEST_P(IntervalTextTest, TakesOnlyAPositiveWholeNumber) {
  EXPECT_EQ(parametric::AcceptIntervalText(GetParam().text), GetParam().minutes)
      << "text: \"" << GetParam().text << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, IntervalTextTest,
    ::testing::Values(IntervalCase{"30", 30}, IntervalCase{"007", 7}, IntervalCase{"1.5", 1},
                      IntervalCase{"999", 999}, IntervalCase{"71582", 71582},
                      IntervalCase{"0", std::nullopt}, IntervalCase{"-5", std::nullopt},
                      IntervalCase{"+5", std::nullopt}, IntervalCase{"abc", std::nullopt},
                      IntervalCase{"3 0", std::nullopt}, IntervalCase{"", std::nullopt},
                      IntervalCase{"12abc", std::nullopt}, IntervalCase{" 30", std::nullopt},
                      // Its period in milliseconds would not fit a 32-bit timer.
                      IntervalCase{"71583", std::nullopt}));

TEST(IntervalPeriodTest, IsMinutesInMillisecondsKeptWithinTheTimersRange) {
  EXPECT_EQ(parametric::IntervalPeriodMs(30), 1'800'000u);
  EXPECT_EQ(parametric::IntervalPeriodMs(0), 60'000u);
  EXPECT_EQ(parametric::IntervalPeriodMs(-7), 60'000u);
  EXPECT_EQ(parametric::IntervalPeriodMs(1'000'000), 71'582u * 60'000u);
}

}  // namespace
