#include <gtest/gtest.h>

#include <sstream>

#include "framework/dialog.h"
#include "frontends/headless/headless_message_boxes.h"
#include "frontends/headless/headless_pickers.h"
#include "tests/support/fake_pickers.h"
#include "tests/support/recording_message_boxes.h"
#include "tests/support/virtual_clock.h"

namespace {

using namespace framework;

TEST(MessageBoxesTest, RecordsTextCaptionFlagsAndOwner) {
  test_support::RecordingMessageBoxes boxes;
  Dialog owner;
  // Only one answer is queued. The first Show takes it, and the second finds the queue empty and
  // falls back to kAnswerOk.
  boxes.QueueAnswer(kAnswerNo);
  EXPECT_EQ(boxes.Show("The target folder doesn't exist.", "Tessaro", kMbIconError, &owner),
            kAnswerNo);
  EXPECT_EQ(boxes.Show("Second", "Korvane", kMbOk | kMbIconError, nullptr), kAnswerOk);
  ASSERT_EQ(boxes.Boxes().size(), 2u);
  EXPECT_EQ(boxes.Boxes()[0].caption, "Tessaro");
  // The flags are kept as passed: kMbIconError alone is 16, with nothing mixed in.
  EXPECT_EQ(boxes.Boxes()[0].flags, 16u);
  EXPECT_EQ(boxes.Boxes()[0].owner, &owner);
  EXPECT_EQ(boxes.Texts(),
            (std::vector<std::string>{"The target folder doesn't exist.", "Second"}));
}

TEST(MessageBoxesTest, TimersFireWhileARecordedBoxIsOpen) {
  test_support::VirtualClock clock;
  MessageLoop loop(clock);
  test_support::RecordingMessageBoxes boxes;
  int refreshes = 0;
  int open_during_refresh = 0;
  // With a 15 s interval and 60 s of loop time the timer fires at 15, 30, 45 and 60 s, which gives
  // the four refreshes expected below.
  loop.SetTimer(1, 2, 15'000, [&] {
    ++refreshes;
    // Read inside the timer handler, because the count is back to 0 once Show has returned.
    open_during_refresh = boxes.OpenCount();
  });
  // The operator reads the box for a minute; the loop goes on meanwhile.
  boxes.SetWhileOpen([&](const test_support::RecordingMessageBoxes::Box&) { loop.RunFor(60'000); });
  boxes.Show("A folder does not exist.", "Korvane", kMbIconError, nullptr);
  EXPECT_EQ(refreshes, 4);
  EXPECT_EQ(open_during_refresh, 1);
  EXPECT_EQ(boxes.OpenCount(), 0);
}

TEST(MessageBoxesTest, HeadlessPrintsCaptionAndTextAndAnswersOk) {
  std::ostringstream out;
  headless::HeadlessMessageBoxes boxes(out);
  EXPECT_EQ(boxes.Show("There is no material table.", "Tessaro", kMbIconError, nullptr), kAnswerOk);
  // The stream gets one line per box, caption first, and the icon flag leaves no trace in it.
  EXPECT_EQ(out.str(), "Tessaro: There is no material table.\n");
}

TEST(MessageBoxesTest, HeadlessPickersAreCancelled) {
  headless::HeadlessFolderPicker folders;
  headless::HeadlessColorPicker colours;
  // Cancelling gives nullopt and not the initial colour 255, so a caller can tell it from a
  // choice.
  EXPECT_EQ(folders.Pick("Selection of folder", true, nullptr), std::nullopt);
  EXPECT_EQ(colours.Pick(255, nullptr), std::nullopt);
}

TEST(MessageBoxesTest, FakePickersAnswerFromTheirScriptThenCancel) {
  test_support::FakeFolderPicker folders;
  folders.QueueAnswer("/data/jobs");
  EXPECT_EQ(folders.Pick("Selection of folder", true, nullptr), "/data/jobs");
  EXPECT_EQ(folders.Pick("Selection of folder", true, nullptr), std::nullopt);
  // The cancelled second request is recorded as well, hence two requests for one queued answer.
  ASSERT_EQ(folders.Requests().size(), 2u);
  EXPECT_EQ(folders.Requests()[0].title, "Selection of folder");
  EXPECT_TRUE(folders.Requests()[0].folders_only);

  test_support::FakeColorPicker colours;
  colours.QueueAnswer(0x00FF00u);
  EXPECT_EQ(colours.Pick(255, nullptr), 0x00FF00u);
  EXPECT_EQ(colours.Pick(0x00FF00u, nullptr), std::nullopt);
  // The initial colours are listed in call order, including that of the call that was cancelled.
  EXPECT_EQ(colours.Initials(), (std::vector<std::uint32_t>{255, 0x00FF00u}));
}

}  // namespace
