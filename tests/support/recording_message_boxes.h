#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "framework/message_boxes.h"

namespace test_support {

// Records every message box; answers from a script (OK when it runs out). A callback can act
// while a box is "open", for instance let the loop's timers fire as a real box would.
class RecordingMessageBoxes final : public framework::MessageBoxes {
 public:
  struct Box {
    std::string text;
    std::string caption;
    std::uint32_t flags = 0;
    const framework::Dialog* owner = nullptr;
  };

  int Show(const std::string& text, const std::string& caption, std::uint32_t flags,
           const framework::Dialog* owner) override;

  const std::vector<Box>& Boxes() const { return boxes_; }
  // The texts of the boxes in order, for compact assertions.
  std::vector<std::string> Texts() const;
  void Clear() { boxes_.clear(); }

  // Answers for the next boxes, in order.
  void QueueAnswer(int answer) { answers_.push_back(answer); }
  // Runs while each box is open (after it was recorded, before it answers).
  void SetWhileOpen(std::function<void(const Box&)> action) { while_open_ = std::move(action); }
  // Number of boxes open right now (a box opened from inside another one counts twice).
  int OpenCount() const { return open_; }

 private:
  std::vector<Box> boxes_;
  std::deque<int> answers_;
  std::function<void(const Box&)> while_open_;
  int open_ = 0;
};

}  // namespace test_support
