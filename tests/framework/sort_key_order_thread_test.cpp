// The sort of a large list shared out among threads gives exactly the order of one thread's:
// keys of many different beginnings, keys that all share a beginning longer than the heads
// (paths below one folder), few keys each many times, one key for all rows, keys that begin
// others and zero bytes inside keys, under both tie rules.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "framework/sort_key_order.h"
#include "framework/work_sharing.h"
#include "tests/framework/stable_key_order.h"

namespace framework {
namespace {

using key_order_testing::InOneBuffer;
using key_order_testing::StableKeyOrder;

TEST(SharedSortKeyOrderTest, GivesTheOrderOfAStableSortOfTheKeys) {
  std::mt19937 random(2027);
  struct Case {
    const char* what;
    std::size_t rows;
    std::string beginning;  // shared by every key
    int stems;              // different beginnings after it
    int distinct;           // different endings; 0: nearly all different
  };
  const Case cases[] = {
      {"many stems, nearly all different", kSharedSortRows + 3000, "", 8, 0},
      {"a shared beginning longer than the heads", kSharedSortRows * 2, "/srv/cad/target/", 3, 0},
      {"a few keys, each many times", kSharedSortRows + 1, "", 2, 4},
      {"one key", kSharedSortRows, "same", 1, 1},
      {"keys that begin others", kSharedSortRows + 7, "ab", 1, 40},
  };
  WorkSharing sharing(3);
  for (const Case& c : cases) {
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < c.rows; ++i) {
      std::string key = c.beginning;
      key += "stem" + std::string(random() % static_cast<unsigned>(c.stems), 'x');
      const auto ending = static_cast<unsigned>(
          c.distinct > 0 ? random() % static_cast<unsigned>(c.distinct) : random() % 1000003u);
      // Endings of varied lengths, some of them nothing or zero bytes.
      key += std::string(ending % 3, '\0') + std::to_string(ending).substr(0, ending % 7);
      keys.push_back(key);
    }
    const key_order_testing::KeyBuffer buffer = InOneBuffer(keys);
    for (const bool ties_later_first : {true, false}) {
      EXPECT_EQ(SortKeyOrder(buffer.keys, buffer.ends, ties_later_first, sharing),
                StableKeyOrder(keys, ties_later_first))
          << c.what << (ties_later_first ? ", later first" : ", in their order");
    }
  }
}

// Small lists and a machine of one processor take one thread's sort.
TEST(SharedSortKeyOrderTest, SmallListsAndNoHelpersGiveTheSameOrder) {
  const std::vector<std::string> keys = {"b", "a", "b", "", "c", "a"};
  const key_order_testing::KeyBuffer buffer = InOneBuffer(keys);
  WorkSharing alone(0);
  WorkSharing helped(3);
  for (const bool ties_later_first : {true, false}) {
    EXPECT_EQ(SortKeyOrder(buffer.keys, buffer.ends, ties_later_first, alone),
              StableKeyOrder(keys, ties_later_first));
    EXPECT_EQ(SortKeyOrder(buffer.keys, buffer.ends, ties_later_first, helped),
              StableKeyOrder(keys, ties_later_first));
  }
}

}  // namespace
}  // namespace framework
