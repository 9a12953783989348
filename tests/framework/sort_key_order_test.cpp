// The order of rows by keys in one buffer, against a plain stable sort of the same keys: many
// rows (so that they are sorted digit by digit), keys alike in long beginnings, keys that begin
// others, equal keys under both tie rules, and zero bytes inside keys.

#include "framework/sort_key_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "tests/framework/stable_key_order.h"

namespace framework {
namespace {

using key_order_testing::InOneBuffer;
using key_order_testing::StableKeyOrder;

std::vector<std::uint32_t> OrderOf(const std::vector<std::string>& keys, bool ties_later_first) {
  const key_order_testing::KeyBuffer buffer = InOneBuffer(keys);
  return SortKeyOrder(buffer.keys, buffer.ends, ties_later_first);
}

TEST(SortKeyOrderTest, GivesTheOrderOfAStableSortOfTheKeys) {
  std::mt19937 random(4242);
  const std::string alphabet = std::string("\x01\x02\x7F\x80\xFF", 5) + std::string(1, '\0');
  struct Case {
    const char* what;
    std::size_t rows;
    std::string beginning;  // shared by every key
    int tail_length;        // at most this many random bytes after it
    int symbols;            // of the alphabet below, so that many keys are equal; -1: zeros
  };
  const Case cases[] = {
      {"few rows", 20, "", 4, 3},
      {"short keys, many equal", 3000, "", 2, 2},
      {"a shared beginning longer than the heads", 2000, std::string(23, 'k'), 3, 3},
      {"a shared beginning of half a head", 2000, "abcd", 6, 6},
      {"long random keys", 5000, "", 30, 6},
      {"keys that begin others", 2000, "xy", 3, 1},
      {"keys alike to their ends in zeros", 1000, std::string(20, 'z'), 40, -1},
  };
  for (const Case& c : cases) {
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < c.rows; ++i) {
      std::string key = c.beginning;
      const int length = static_cast<int>(random() % static_cast<unsigned>(c.tail_length + 1));
      for (int b = 0; b < length; ++b) {
        key.push_back(c.symbols < 0 ? '\0' : alphabet[random() % static_cast<unsigned>(c.symbols)]);
      }
      // Every few keys one from the middle of the printable range, as collation keys have.
      if (i % 3 == 0 && c.symbols > 0) {
        key.push_back(static_cast<char>(0x30 + random() % 40));
      }
      keys.push_back(key);
    }
    for (const bool ties_later_first : {true, false}) {
      EXPECT_EQ(OrderOf(keys, ties_later_first), StableKeyOrder(keys, ties_later_first))
          << c.what << (ties_later_first ? ", later first" : ", in their order");
    }
  }
}

// Lists of tens of thousands, also where a few keys each come thousands of times.
TEST(SortKeyOrderTest, LargeListsGiveTheOrderOfAStableSort) {
  std::mt19937 random(99);
  struct Case {
    const char* what;
    std::size_t rows;
    int distinct;  // how many different keys at most; 0: nearly all different
  };
  const Case cases[] = {
      {"different keys", 40000, 0},
      {"a few keys, each many times", 30000, 5},
      {"one key", 20000, 1},
  };
  for (const Case& c : cases) {
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < c.rows; ++i) {
      const auto value = c.distinct > 0
                             ? static_cast<unsigned>(random() % static_cast<unsigned>(c.distinct))
                             : static_cast<unsigned>(random() % 1000003u);
      // Alike in a long beginning, as file names of one series are.
      keys.push_back("part_of_the_series_" + std::to_string(value % 977) + "_" +
                     std::to_string(value));
    }
    for (const bool ties_later_first : {true, false}) {
      EXPECT_EQ(OrderOf(keys, ties_later_first), StableKeyOrder(keys, ties_later_first))
          << c.what << (ties_later_first ? ", later first" : ", in their order");
    }
  }
}

TEST(SortKeyOrderTest, NoRowsAndOneRow) {
  EXPECT_TRUE(OrderOf({}, true).empty());
  EXPECT_EQ(OrderOf({""}, false), (std::vector<std::uint32_t>{0}));
}

}  // namespace
}  // namespace framework
