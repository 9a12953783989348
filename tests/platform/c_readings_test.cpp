/*
 * Checks the number readings and the number text that follow C habits: an integer or a double is
 * read from the start of a text and the rest ignored, and a double is written with six decimals.
 * Tables pin the edge cases, and the written form is also compared with snprintf.
 */
#include "platform/c_readings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace platform {
namespace {

TEST(CReadingsTest, LeadingInt) {
  // A text with no leading number reads as 0. Values beyond 32 bits keep their low 32 bits:
  // 4294967295 becomes -1 and 4294967296 becomes 0.
  const struct {
    const char* text;
    std::int32_t value;
  } cases[] = {
      {"12abc", 12},
      {"1.5", 1},
      {"abc", 0},
      {" 7", 7},
      {"\t\n 3", 3},
      {"+5", 5},
      {"-5", -5},
      {"0x10", 0},
      {"", 0},
      {"- 5", 0},
      {"--5", 0},
      {"007", 7},
      {"2147483647", 2147483647},
      {"2147483648", -2147483647 - 1},
      {"4294967295", -1},
      {"4294967296", 0},
      {"-4294967297", -1},
      {"\"5\"", 0},  // quotes are not removed here
  };
  for (const auto& c : cases)
    EXPECT_EQ(LeadingInt(c.text), c.value) << c.text;
}

TEST(CReadingsTest, LeadingDouble) {
  // An exponent counts only with digits, so "1e+" is 1. Unlike strtod, the reading knows no
  // hexadecimal, "inf" or "nan": "0x1p3" stops at the x and gives 0.
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"12.34.5", 12.34},  {"1e5", 100000.0}, {"12abc", 12.0}, {"", 0.0},
      {" -2.5", -2.5},     {".5", 0.5},       {"5.", 5.0},     {"1e", 1.0},
      {"1e+", 1.0},        {"2E-2", 0.02},    {"+3", 3.0},     {".", 0.0},
      {"-", 0.0},          {"e5", 0.0},       {"0x1p3", 0.0},  {"inf", 0.0},
      {"nan", 0.0},        {"1,5", 1.0},      {"1e-400", 0.0}, {"0.0001e-400", 0.0},
      {"  1.5e2x", 150.0},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(LeadingDouble(c.text), c.value) << c.text;
  // EXPECT_DOUBLE_EQ allows a few steps of rounding and would let the largest finite double pass
  // for infinity, so these checks are exact.
  EXPECT_EQ(LeadingDouble("1e400"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(LeadingDouble("-1e400"), -std::numeric_limits<double>::infinity());
  // Leading zeros of the fraction count when the exponent is weighed.
  EXPECT_EQ(LeadingDouble("0.000000000000000000001e330"), std::numeric_limits<double>::infinity());
}

TEST(CReadingsTest, FormatFixed6) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.123, "0.123000"},           {1e-9, "0.000000"},
      {-1.5, "-1.500000"},           {0.0, "0.000000"},
      {1234567.0, "1234567.000000"}, {2.5e-6, "0.000003"},
      {0.1 + 0.2, "0.300000"},       {-0.0000001, "-0.000000"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatFixed6(c.value), c.text) << c.value;
  // The same digits as the C library's "%f" (this test runs in the "C" locale).
  for (const double value : {3.14159265358979, 1e20, 123.4565, 0.0000005, 99999.9999995}) {
    // Room for the longest "%f" text of a double: a sign, 309 digits, the point, six decimals and
    // the closing zero.
    char expected[400];
    std::snprintf(expected, sizeof(expected), "%f", value);
    EXPECT_EQ(FormatFixed6(value), expected) << value;
  }
}

}  // namespace
}  // namespace platform
