#include "framework/work_sharing.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace framework {
namespace {

// How long a helper stays awake after a piece, and the thread that asked waits awake for the
// helpers' last parts, before either sleeps: long enough to bridge the short steps between the
// pieces of one refill, short enough not to keep processors busy between refills.
constexpr auto kAwake = std::chrono::microseconds(300);

// A pause between two looks at a shared flag, to let the other thread of the core run.
void Pause() {
#if defined(__x86_64__) || defined(__i386__)
  for (int i = 0; i < 16; ++i) {
    __builtin_ia32_pause();
  }
#else
  std::this_thread::yield();
#endif
}

}  // namespace

// Waits until `value` differs from `seen`: awake for a moment, then asleep until woken. (Not
// std::atomic::wait, which the Windows build's library can leave asleep for good.)
template <typename T>
void WorkSharing::WaitWhileEqual(const std::atomic<T>& value, T seen, Wakeup& wakeup) {
  const auto until = std::chrono::steady_clock::now() + kAwake;
  while (value.load() == seen) {
    Pause();
    if (std::chrono::steady_clock::now() > until) {
      std::unique_lock lock(wakeup.mutex);
      // Counted before the value is looked at again: whoever changes it after that sees a
      // sleeper and wakes it.
      wakeup.sleepers.fetch_add(1);
      wakeup.woken.wait(lock, [&] { return value.load() != seen; });
      wakeup.sleepers.fetch_sub(1);
      return;
    }
  }
}

void WorkSharing::Wake(Wakeup& wakeup) {
  if (wakeup.sleepers.load() > 0) {
    // A sleeper that was counted is inside its wait once this lock is free.
    { const std::lock_guard lock(wakeup.mutex); }
    wakeup.woken.notify_all();
  }
}

WorkSharing::WorkSharing(std::size_t helpers) {
  helpers_.reserve(helpers);
  for (std::size_t i = 0; i < helpers; ++i) {
    helpers_.emplace_back([this] { Help(); });
  }
}

WorkSharing::~WorkSharing() {
  stopping_.store(true);
  offer_.fetch_add(2);
  Wake(offer_wakeup_);
  for (std::thread& helper : helpers_) {
    helper.join();
  }
}

WorkSharing& WorkSharing::Shared() {
  static WorkSharing shared([] {
    const std::size_t processors = std::thread::hardware_concurrency();
    return std::min<std::size_t>(processors, 8) - std::min<std::size_t>(processors, 1);
  }());
  return shared;
}

void WorkSharing::Run(std::size_t parts, const std::function<void(std::size_t part)>& work) {
  // A flag rather than a lock, as a part may ask from inside the piece on the same thread.
  if (helpers_.empty() || parts <= 1 || running_.exchange(true, std::memory_order_acquire)) {
    for (std::size_t part = 0; part < parts; ++part) {
      work(part);
    }
    return;
  }
  work_ = &work;
  parts_ = parts;
  next_part_.store(0, std::memory_order_relaxed);
  ++pieces_;
  // On offer once all of it is in place.
  offer_.store(2 * pieces_ + 1);
  Wake(offer_wakeup_);
  RunParts();
  // Closed before the helpers are counted: a helper that comes later sees it closed and leaves
  // the piece alone, one that came earlier is counted and awaited.
  offer_.store(2 * pieces_);
  for (std::size_t helping = helping_.load(); helping != 0; helping = helping_.load()) {
    WaitWhileEqual(helping_, helping, helping_wakeup_);
  }
  work_ = nullptr;
  std::exception_ptr failure;
  {
    const std::lock_guard lock(failure_mutex_);
    failure = std::exchange(failure_, nullptr);
  }
  running_.store(false, std::memory_order_release);
  if (failure) {
    std::rethrow_exception(failure);
  }
}

void WorkSharing::RunParts() {
  for (std::size_t part = next_part_.fetch_add(1, std::memory_order_relaxed); part < parts_;
       part = next_part_.fetch_add(1, std::memory_order_relaxed)) {
    try {
      (*work_)(part);
    } catch (...) {
      const std::lock_guard lock(failure_mutex_);
      if (!failure_) {
        failure_ = std::current_exception();
      }
    }
  }
}

void WorkSharing::Help() {
  // What the offer was when the helpers were made, so that a piece offered before this thread
  // ran is not missed; the stop is set before the offer moves, so it is seen in time.
  std::uint64_t seen = 0;
  for (;;) {
    if (stopping_.load()) {
      return;
    }
    WaitWhileEqual(offer_, seen, offer_wakeup_);
    seen = offer_.load();
    if (seen % 2 == 0) {
      continue;
    }
    // Counted first, then the offer looked at again: only a piece still open is joined.
    helping_.fetch_add(1);
    if (offer_.load() == seen) {
      RunParts();
    }
    helping_.fetch_sub(1);
    Wake(helping_wakeup_);
  }
}

}  // namespace framework
