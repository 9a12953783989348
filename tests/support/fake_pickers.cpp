/*
 * Answers each pick from the front of a queue after recording how the picker was called, so a test
 * queues its answers before the code under test opens one. A queued nullopt looks the same to the
 * caller as an empty queue.
 */
#include "tests/support/fake_pickers.h"

namespace test_support {

std::optional<std::string> FakeFolderPicker::Pick(const std::string& title, bool folders_only,
                                                  const framework::Dialog* owner) {
  requests_.push_back(Request{title, folders_only, owner});
  if (while_open_) {
    // The copy keeps the running callable alive if it calls SetWhileOpen itself.
    const auto action = while_open_;
    action();
  }
  if (answers_.empty()) {
    return std::nullopt;
  }
  std::optional<std::string> answer = std::move(answers_.front());
  answers_.pop_front();
  return answer;
}

std::optional<std::uint32_t> FakeColorPicker::Pick(std::uint32_t initial,
                                                   const framework::Dialog* /*owner*/) {
  initials_.push_back(initial);
  if (answers_.empty()) {
    return std::nullopt;
  }
  const std::optional<std::uint32_t> answer = answers_.front();
  answers_.pop_front();
  return answer;
}

}  // namespace test_support
