// The slot through which the worker hands its configuration request to the window's thread.

#include "unfold/window/expansion_hand_over.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

std::shared_ptr<std::vector<CFolderDisp>> Records(const char* name) {
  return std::make_shared<std::vector<CFolderDisp>>(
      std::vector<CFolderDisp>{{name, "/t", "2024/01/01 9:00", {}}});
}

TEST(ExpansionHandOverTest, TheWindowAnswersTheCurrentRequestOnly) {
  CExpansionHandOver slot;
  EXPECT_FALSE(slot.Current().has_value());

  const std::uint64_t first = slot.Publish(Records("a.sldprt"));
  const auto request = slot.Current();
  ASSERT_TRUE(request.has_value());
  EXPECT_EQ(request->id, first);
  EXPECT_EQ(request->records->front().file_name, "a.sldprt");

  // The worker gave up waiting; the late answer must not count for its next request.
  slot.Withdraw(first);
  EXPECT_FALSE(slot.Current().has_value());
  int answers = 0;
  EXPECT_FALSE(slot.AnswerIfCurrent(first, [&] { ++answers; }));

  const std::uint64_t second = slot.Publish(Records("b.sldprt"));
  EXPECT_NE(second, first);
  EXPECT_FALSE(slot.AnswerIfCurrent(first, [&] { ++answers; }));
  EXPECT_TRUE(slot.AnswerIfCurrent(second, [&] { ++answers; }));
  EXPECT_EQ(answers, 1);

  // Withdrawing an older request leaves the current one alone.
  slot.Withdraw(first);
  EXPECT_TRUE(slot.Current().has_value());
}

}  // namespace
