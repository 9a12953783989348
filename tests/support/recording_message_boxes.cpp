/*
 * Records each box, runs the test's callback as if the box were open, and then takes the next
 * scripted answer.
 */
#include "tests/support/recording_message_boxes.h"

namespace test_support {

int RecordingMessageBoxes::Show(const std::string& text, const std::string& caption,
                                std::uint32_t flags, const framework::Dialog* owner) {
  boxes_.push_back(Box{text, caption, flags, owner});
  // A copy, because the callback may open another box and so reallocate boxes_.
  const Box shown = boxes_.back();
  ++open_;
  if (while_open_) {
    const auto action = while_open_;
    action(shown);
  }
  --open_;
  // Read after the callback, so an answer queued there can still serve this box.
  if (answers_.empty()) {
    return framework::kAnswerOk;
  }
  const int answer = answers_.front();
  answers_.pop_front();
  return answer;
}

std::vector<std::string> RecordingMessageBoxes::Texts() const {
  std::vector<std::string> texts;
  for (const Box& box : boxes_) {
    texts.push_back(box.text);
  }
  return texts;
}

}  // namespace test_support
