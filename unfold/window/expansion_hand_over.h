#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "unfold/engine/cfolder_disp.h"

// The worker's one request for the window's thread: the records whose configuration names it
// needs. Each request has its own number, so that an answer the worker no longer waits for is
// dropped instead of being taken for the answer to a later request.
class CExpansionHandOver {
 public:
  struct Request {
    std::uint64_t id = 0;
    std::shared_ptr<std::vector<CFolderDisp>> records;
  };

  // Worker: makes the records the current request; returns its number.
  std::uint64_t Publish(std::shared_ptr<std::vector<CFolderDisp>> records);
  // Worker: the request is no longer waited for.
  void Withdraw(std::uint64_t id);
  // Window's thread: the current request, if any.
  std::optional<Request> Current() const;
  // Window's thread: runs answer only while the request is still current, so that the worker
  // cannot withdraw it in between.
  bool AnswerIfCurrent(std::uint64_t id, const std::function<void()>& answer);

 private:
  mutable std::mutex mutex_;
  std::uint64_t last_id_ = 0;
  std::optional<Request> current_;
};
