/*
 * Passes the worker's request to the window's thread through a single slot guarded by one mutex. A
 * new Publish replaces what the slot held, and the number tells whether a later call still
 * concerns that request.
 */
#include "unfold/window/expansion_hand_over.h"

#include <utility>

std::uint64_t CExpansionHandOver::Publish(std::shared_ptr<std::vector<CFolderDisp>> records) {
  const std::lock_guard<std::mutex> lock(mutex_);
  current_ = Request{++last_id_, std::move(records)};
  return last_id_;
}

void CExpansionHandOver::Withdraw(std::uint64_t id) {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (current_ && current_->id == id) {
    current_.reset();
  }
}

std::optional<CExpansionHandOver::Request> CExpansionHandOver::Current() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return current_;
}

bool CExpansionHandOver::AnswerIfCurrent(std::uint64_t id, const std::function<void()>& answer) {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (!current_ || current_->id != id) {
    return false;
  }
  // Runs with the mutex held, so answer must not call back into this object: the mutex is not
  // recursive.
  answer();
  return true;
}
