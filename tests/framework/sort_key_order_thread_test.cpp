// Lists large enough to be sorted on several threads, split into key ranges: the order is still
// exactly a stable sort's, also where equal keys crowd one range.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "framework/sort_key_order.h"

namespace framework {
namespace {

TEST(SortKeyOrderThreadTest, LargeListsGiveTheOrderOfAStableSort) {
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
    std::string buffer;
    std::vector<std::size_t> ends;
    for (const std::string& key : keys) {
      buffer += key;
      ends.push_back(buffer.size());
    }
    for (const bool ties_later_first : {true, false}) {
      std::vector<std::uint32_t> expected(keys.size());
      for (std::size_t i = 0; i < keys.size(); ++i) {
        expected[i] = static_cast<std::uint32_t>(ties_later_first ? keys.size() - 1 - i : i);
      }
      std::stable_sort(expected.begin(), expected.end(),
                       [&keys](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });
      EXPECT_EQ(SortKeyOrder(buffer, ends, ties_later_first), expected)
          << c.what << (ties_later_first ? ", later first" : ", in their order");
    }
  }
}

}  // namespace
}  // namespace framework
