#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace framework {

// A few threads kept standing to share out the parts of one large piece of work with the
// thread that asks for it, so that a piece of a millisecond does not pay for starting threads.
// Between pieces they stay awake for a moment (a refill runs several pieces in a row, and
// waking a sleeping thread takes longer than a short piece), then sleep. One piece at a time: a
// thread that asks while another's piece runs does its parts alone.
class WorkSharing {
 public:
  explicit WorkSharing(std::size_t helpers);
  ~WorkSharing();
  WorkSharing(const WorkSharing&) = delete;
  WorkSharing& operator=(const WorkSharing&) = delete;

  // How many threads a piece may run on at once: the helpers and the one that asks.
  std::size_t Threads() const { return helpers_.size() + 1; }

  // Runs work(part) once for each part in [0, parts), on the calling thread and on the helpers,
  // and returns when all have run. What a part throws is thrown here once all have run (the
  // first of several).
  void Run(std::size_t parts, const std::function<void(std::size_t part)>& work);

  // The programs' own: up to 8 threads, fewer on a smaller machine; none besides the caller on
  // a machine of one processor.
  static WorkSharing& Shared();

 private:
  struct Wakeup;
  template <typename T>
  static void WaitWhileEqual(const std::atomic<T>& value, T seen, Wakeup& wakeup);
  static void Wake(Wakeup& wakeup);
  void Help();
  void RunParts();

  // Where a thread sleeps once it has waited awake for a while, and is woken from.
  struct Wakeup {
    std::mutex mutex;
    std::condition_variable woken;
    std::atomic<int> sleepers{0};
  };

  // The piece on offer: twice the count of pieces, plus one while helpers may join it.
  std::atomic<std::uint64_t> offer_{0};
  std::atomic<bool> stopping_{false};
  std::atomic<bool> running_{false};     // some thread's piece runs
  std::atomic<std::size_t> helping_{0};  // helpers inside the piece
  Wakeup offer_wakeup_;                  // the helpers wait for an offer
  Wakeup helping_wakeup_;                // the caller waits for the helpers
  const std::function<void(std::size_t)>* work_ = nullptr;
  std::size_t parts_ = 0;
  std::atomic<std::size_t> next_part_{0};
  std::mutex failure_mutex_;
  std::exception_ptr failure_;
  std::uint64_t pieces_ = 0;
  std::vector<std::thread> helpers_;
};

}  // namespace framework
