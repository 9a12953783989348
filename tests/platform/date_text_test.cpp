#include "platform/date_text.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(DateTextTest, MonthDayAndMinuteInTwoDigitsYearAndHourAsTheyAre) {
  const struct {
    LocalTime time;
    const char* text;
  } cases[] = {
      {{2026, 3, 7, 9, 5, 30, 0, 6}, "2026/03/07 9:05"},
      {{2026, 12, 31, 23, 59, 59, 999, 4}, "2026/12/31 23:59"},
      {{2026, 1, 1, 0, 0, 0, 0, 4}, "2026/01/01 0:00"},
      {{2001, 10, 10, 10, 10, 0, 0, 3}, "2001/10/10 10:10"},
      {{999, 2, 3, 4, 6, 0, 0, 0}, "999/02/03 4:06"},
      {{30827, 12, 31, 23, 59, 59, 999, 0}, "30827/12/31 23:59"},
      // Values no calendar has still come out as printf's "%d" and "%02d" write them.
      {{-1, -3, 100, -2, 7, 0, 0, 0}, "-1/-3/100 -2:07"},
      {{-2147483647 - 1, 0, 9, 2147483647, 10, 0, 0, 0}, "-2147483648/00/09 2147483647:10"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatDateText(c.time), c.text);
}

}  // namespace
}  // namespace platform
