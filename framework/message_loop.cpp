/*
 * Lets any thread queue calls, tasks and timers that one thread then runs. ProcessOne takes a
 * single due item; PumpPendingMessages and RunLoop repeat it, and RunLoop adds idle handling and
 * sleeping. mutex_ guards the queues, timers and quit state but is released before a handler runs,
 * so handlers can post, arm timers or pump again. Sleepers on wake_ are the loop's side, while
 * call_done_ releases workers waiting for a hand-over. The pump hook and its flag are used without
 * the lock.
 */
#include "framework/message_loop.h"

#include <algorithm>
#include <utility>

namespace framework {

MessageLoop::MessageLoop(platform::Clock& clock)
    : clock_(clock), loop_thread_(std::this_thread::get_id()) {}

MessageLoop::~MessageLoop() {
  std::lock_guard<std::mutex> guard(mutex_);
  destroying_ = true;
  AbandonCallsLocked();
}

WindowId MessageLoop::AllocateWindowId() {
  std::lock_guard<std::mutex> guard(mutex_);
  return next_window_++;
}

void MessageLoop::SetTimer(WindowId window, int timer_id, std::uint32_t interval_ms,
                           std::function<void()> handler) {
  std::lock_guard<std::mutex> guard(mutex_);
  Timer& timer = timers_[{window, timer_id}];
  timer.interval_ms = interval_ms;
  timer.due = clock_.Ticks() + interval_ms;
  // Timers due at the same tick fire in the order they were armed; arming again moves a timer
  // behind its equals.
  timer.order = next_order_++;
  timer.handler = std::make_shared<std::function<void()>>(std::move(handler));
  // A sleeping loop must work out its wait again, as this timer may be due before the one it waits
  // for.
  WakeLocked();
}

bool MessageLoop::KillTimer(WindowId window, int timer_id) {
  std::lock_guard<std::mutex> guard(mutex_);
  const bool erased = timers_.erase({window, timer_id}) > 0;
  if (erased) {
    WakeLocked();
  }
  return erased;
}

void MessageLoop::KillTimers(WindowId window) {
  std::lock_guard<std::mutex> guard(mutex_);
  std::erase_if(timers_, [window](const auto& entry) { return entry.first.first == window; });
  WakeLocked();
}

bool MessageLoop::IsTimerArmed(WindowId window, int timer_id) const {
  std::lock_guard<std::mutex> guard(mutex_);
  return timers_.count({window, timer_id}) > 0;
}

void MessageLoop::PostTask(std::function<void()> task) {
  std::lock_guard<std::mutex> guard(mutex_);
  tasks_.push_back(std::move(task));
  WakeLocked();
}

void MessageLoop::PostIncomingCall(std::function<void()> call) {
  auto entry = std::make_shared<Call>();
  entry->fn = std::move(call);
  std::lock_guard<std::mutex> guard(mutex_);
  calls_.push_back(std::move(entry));
  WakeLocked();
}

bool MessageLoop::RunOnUiThreadAndWait(std::function<void()> fn) {
  // Queuing here would block the only thread that could run the call.
  if (IsLoopThread()) {
    fn();
    return true;
  }
  auto call = std::make_shared<Call>();
  call->fn = std::move(fn);
  std::unique_lock<std::mutex> lock(mutex_);
  // The test and the push share one lock, so a quit either is seen here or finds the call in the
  // queue and abandons it.
  if (quit_ || destroying_) {
    return false;
  }
  calls_.push_back(call);
  WakeLocked();
  call_done_.wait(lock, [&call] { return call->done || call->abandoned; });
  // False also covers a call whose fn threw: it is marked abandoned, and the exception goes on
  // through the loop's thread.
  return call->done;
}

bool MessageLoop::ProcessOne() {
  std::unique_lock<std::mutex> lock(mutex_);
  if (!calls_.empty()) {
    std::shared_ptr<Call> call = std::move(calls_.front());
    calls_.pop_front();
    lock.unlock();
    // Marks the call finished even when fn throws, so that a waiting worker is released.
    struct Finish {
      MessageLoop& loop;
      Call& call;
      bool ran = false;
      // The flag changes under the mutex so that the worker cannot miss the notification between
      // testing it and falling asleep. This needs the lock to be released before fn runs.
      ~Finish() {
        std::lock_guard<std::mutex> guard(loop.mutex_);
        (ran ? call.done : call.abandoned) = true;
        loop.call_done_.notify_all();
      }
    } finish{*this, *call};
    if (call->fn) {
      call->fn();
    }
    finish.ran = true;
    return true;
  }
  if (!tasks_.empty()) {
    std::function<void()> task = std::move(tasks_.front());
    tasks_.pop_front();
    lock.unlock();
    if (task) {
      task();
    }
    return true;
  }
  // Timers get a turn only when both queues are empty. At tick 100, timers due at 100 (order 3),
  // 100 (order 1) and 90 (order 7) fire as 90, then order 1, then order 3.
  const std::uint64_t now = clock_.Ticks();
  auto best = timers_.end();
  for (auto it = timers_.begin(); it != timers_.end(); ++it) {
    const Timer& timer = it->second;
    if (timer.due > now) {
      continue;
    }
    if (best == timers_.end() || timer.due < best->second.due ||
        (timer.due == best->second.due && timer.order < best->second.order)) {
      best = it;
    }
  }
  if (best == timers_.end()) {
    return false;
  }
  // The next interval counts from this firing; a handler that re-arms or kills the timer
  // overrides this.
  best->second.due = now + std::max(best->second.interval_ms, kMinimumRepeatMs);
  // Sharing the handler keeps it alive while it runs, even if it kills or re-arms its own timer.
  // The due time has already moved, so a pump inside the handler does not fire it again at once.
  // Missed periods are not made up: a 50 ms timer handled at 1170 is next due at 1220.
  std::shared_ptr<std::function<void()>> handler = best->second.handler;
  lock.unlock();
  if (handler && *handler) {
    (*handler)();
  }
  return true;
}

void MessageLoop::PumpPendingMessages() {
  for (int i = 0; i < kMaxItemsPerPump; ++i) {
    if (QuitRequested() || !ProcessOne()) {
      break;
    }
  }
  // The hook also runs when quit or the item bound ended the loop above. Reset clears the flag
  // even if the hook throws; otherwise later pumps would skip it.
  if (pump_hook_ && !in_pump_hook_) {
    struct Reset {
      bool& flag;
      ~Reset() { flag = false; }
    } reset{in_pump_hook_};
    in_pump_hook_ = true;
    pump_hook_();
  }
}

void MessageLoop::SetPumpHook(std::function<void()> hook) {
  pump_hook_ = std::move(hook);
}

void MessageLoop::WaitForMessages(std::uint32_t max_ms) {
  std::unique_lock<std::mutex> lock(mutex_);
  std::uint64_t deadline = clock_.Ticks() + max_ms;
  for (const auto& entry : timers_) {
    deadline = std::min(deadline, entry.second.due);
  }
  // A killed or re-armed timer leaves both queues unchanged, so the generation is what shows that
  // the deadline is out of date.
  const std::uint64_t seen = generation_;
  clock_.WaitUntil(deadline, wake_, lock, [this, seen] {
    return !calls_.empty() || !tasks_.empty() || quit_ || generation_ != seen;
  });
}

// False comes only from the item bound with stop_when_idle; idle, deadline, quit and done all give
// true, so callers that need to tell them apart must check for themselves.
bool MessageLoop::RunLoop(std::uint64_t deadline, bool stop_when_idle,
                          const std::function<bool()>* done) {
  int idle_count = 0;
  bool idle_more = true;
  int items = 0;
  while (!QuitRequested()) {
    if (ProcessOne()) {
      idle_count = 0;
      idle_more = true;
      if (done != nullptr && (*done)()) {
        return true;
      }
      if (stop_when_idle && ++items >= kMaxItemsPerPump) {
        return false;
      }
      continue;
    }
    if (idle_more) {
      std::function<bool(int)> idle;
      {
        std::lock_guard<std::mutex> guard(mutex_);
        // Copied so that it runs without the lock and may replace itself.
        idle = idle_handler_;
      }
      if (idle) {
        // After each idle call the loop looks for messages again, so new work goes ahead of
        // further idle calls.
        idle_more = idle(idle_count++);
        continue;
      }
      idle_more = false;
    }
    if (stop_when_idle || (done != nullptr && (*done)())) {
      return true;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    // Reached only when nothing is due, so items due exactly at the deadline still run: RunFor(50)
    // at tick 200 fires a timer due at 250 before returning.
    if (deadline != platform::Clock::kNoDeadline && clock_.Ticks() >= deadline) {
      return true;
    }
    std::uint64_t wait_until = deadline;
    for (const auto& entry : timers_) {
      wait_until = std::min(wait_until, entry.second.due);
    }
    const std::uint64_t seen = generation_;
    clock_.WaitUntil(wait_until, wake_, lock, [this, seen] {
      return !calls_.empty() || !tasks_.empty() || quit_ || generation_ != seen;
    });
  }
  return true;
}

int MessageLoop::Run() {
  RunLoop(platform::Clock::kNoDeadline, false, nullptr);
  return ExitCode();
}

void MessageLoop::RequestQuit(int exit_code) {
  std::lock_guard<std::mutex> guard(mutex_);
  // The first exit code stays: RequestQuit(2) followed by RequestQuit(5) exits with 2. The flag is
  // not cleared again, so a later Run returns at once.
  if (!quit_) {
    quit_ = true;
    exit_code_ = exit_code;
  }
  AbandonCallsLocked();
  WakeLocked();
}

bool MessageLoop::QuitRequested() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return quit_;
}

int MessageLoop::ExitCode() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return exit_code_;
}

void MessageLoop::SetIdleHandler(std::function<bool(int)> handler) {
  std::lock_guard<std::mutex> guard(mutex_);
  idle_handler_ = std::move(handler);
}

void MessageLoop::RunFor(std::uint32_t ms) {
  RunLoop(clock_.Ticks() + ms, false, nullptr);
}

bool MessageLoop::RunUntilIdle() {
  return RunLoop(platform::Clock::kNoDeadline, true, nullptr);
}

bool MessageLoop::RunUntil(const std::function<bool()>& done, std::uint32_t max_ms) {
  if (done()) {
    return true;
  }
  RunLoop(clock_.Ticks() + max_ms, false, &done);
  // Asks done again because RunLoop's result does not tell success from a deadline or a quit.
  return done();
}

std::uint64_t MessageLoop::NextTimerDue() const {
  std::lock_guard<std::mutex> guard(mutex_);
  std::uint64_t next = platform::Clock::kNoDeadline;
  for (const auto& entry : timers_) {
    next = std::min(next, entry.second.due);
  }
  return next;
}

// The caller holds mutex_, which also guards the generation.
void MessageLoop::WakeLocked() {
  ++generation_;
  wake_.notify_all();
}

void MessageLoop::AbandonCallsLocked() {
  // Only calls with a waiting worker matter; queued incoming calls are dropped with them,
  // since nothing will handle them after the loop has ended.
  for (auto& call : calls_) {
    // A waiting worker shares ownership of its call, so it can still read this flag after the
    // queue is cleared. A call already running has left the queue and finishes normally.
    call->abandoned = true;
  }
  calls_.clear();
  call_done_.notify_all();
}

}  // namespace framework
