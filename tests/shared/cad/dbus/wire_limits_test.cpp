// The limits of what one message may bring in: reading stops with LimitsExceeded as soon as
// they are passed. D-Bus variants are messages of their own, so no bus is needed here.
#include "shared/cad/dbus/wire_limits.h"

#include <gtest/gtest.h>

#include <string>

#include "shared/cad/dbus/wire_codec.h"

namespace cad::dbus {
namespace {

WireValue Texts(std::size_t count, const std::string& text) {
  return WireValue::List(WireValue::Array(count, WireValue::Text(text)));
}

TEST(WireLimitsTest, ValuesBeyondTheLimitsAreRefusedWhileRead) {
  WireLimits limits;
  limits.max_elements = 4;
  limits.max_text_bytes = 10;
  limits.max_depth = 2;
  const struct {
    const char* name;
    WireValue value;
    bool within;
  } cases[] = {
      {"four elements", Texts(4, "ab"), true},
      {"five elements", Texts(5, ""), false},
      {"ten bytes of text", Texts(2, "abcde"), true},
      {"eleven bytes of text", Texts(1, "abcdefghijk"), false},
      {"two levels", WireValue::List({Texts(1, "a")}), true},
      {"three levels", WireValue::List({WireValue::List({Texts(1, "a")})}), false},
      {"elements counted across levels", WireValue::List({Texts(2, "a"), Texts(2, "b")}), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const sdbus::Variant variant = ToVariant(c.value);
    WireBudget budget(limits);
    if (c.within) {
      EXPECT_EQ(FromVariant(variant, budget), c.value);
    } else {
      try {
        FromVariant(variant, budget);
        ADD_FAILURE() << "not refused";
      } catch (const sdbus::Error& error) {
        EXPECT_EQ(error.getName(), "org.freedesktop.DBus.Error.LimitsExceeded");
      }
    }
  }
}

TEST(WireLimitsTest, TheDefaultsLeaveRoomForLongFileLists) {
  const WireValue files = Texts(5000, std::string(200, 'p'));
  WireBudget budget;
  EXPECT_EQ(FromVariant(ToVariant(files), budget), files);
}

}  // namespace
}  // namespace cad::dbus
