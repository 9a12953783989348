// The keys of many texts are made on several threads: they are the bytes the same texts get in
// small calls, and one text beyond plain ASCII anywhere gives every text the collator's own key.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/collation.h"

namespace platform {
namespace {

TEST(CollationThreadTest, KeysOfManyTextsAreThoseOfSmallCalls) {
  const Collator collator(1033);
  std::vector<std::string> texts;
  for (int i = 0; i < 30000; ++i) {
    texts.push_back((i % 3 == 0 ? "Bracket_" : "cover plate-") + std::to_string(i * 7919 % 30011) +
                    (i % 2 == 0 ? ".SLDPRT" : ".igs"));
  }
  const std::vector<std::string_view> views(texts.begin(), texts.end());
  std::string together;
  std::vector<std::size_t> together_ends;
  collator.AppendSortKeys(views, together, together_ends);
  std::string in_small_calls;
  std::vector<std::size_t> small_ends;
  for (std::size_t from = 0; from < views.size(); from += 100) {
    const std::vector<std::string_view> some(
        views.begin() + static_cast<std::ptrdiff_t>(from),
        views.begin() + static_cast<std::ptrdiff_t>(std::min(from + 100, views.size())));
    collator.AppendSortKeys(some, in_small_calls, small_ends);
  }
  EXPECT_EQ(together, in_small_calls);
  EXPECT_EQ(together_ends, small_ends);

  // The last text is not ASCII.
  std::vector<std::string_view> mixed = views;
  mixed.push_back("\xC3\xA1");
  std::string keys;
  std::vector<std::size_t> ends;
  collator.AppendSortKeys(mixed, keys, ends);
  std::string expected;
  for (const std::string_view text : mixed) {
    expected += collator.SortKey(text);
  }
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(ends.size(), mixed.size());
}

}  // namespace
}  // namespace platform
