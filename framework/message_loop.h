#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/clock.h"

namespace framework {

// Identifies a window for its timers; 0 is no window.
using WindowId = std::uint32_t;

// The message loop of one user-interface thread, on the clock port. It runs, in this order of
// priority: incoming calls (from other threads or processes, and hand-overs of workers),
// posted tasks, then due window timers, earliest first. Handlers always run on the thread
// that created the loop. Timers can be armed and killed from any thread, as window timers can.
class MessageLoop {
 public:
  // A timer that keeps coming due faster than this is slowed to it after its first firing,
  // as the platform does; a 0 ms timer still fires at the next turn the first time.
  static constexpr std::uint32_t kMinimumRepeatMs = 10;
  // Bound on the work of one PumpPendingMessages or RunUntilIdle, against handlers that
  // keep posting to themselves.
  static constexpr int kMaxItemsPerPump = 100'000;

  explicit MessageLoop(platform::Clock& clock);
  ~MessageLoop();
  MessageLoop(const MessageLoop&) = delete;
  MessageLoop& operator=(const MessageLoop&) = delete;

  platform::Clock& Clock() const { return clock_; }

  // A new window identity for timers (dialogs take one when they are created).
  WindowId AllocateWindowId();

  // Arms timer (window, id): it fires every interval_ms until killed. Arming an armed timer
  // replaces its handler and restarts its interval from now.
  void SetTimer(WindowId window, int timer_id, std::uint32_t interval_ms,
                std::function<void()> handler);
  // False when the timer was not armed.
  bool KillTimer(WindowId window, int timer_id);
  void KillTimers(WindowId window);
  bool IsTimerArmed(WindowId window, int timer_id) const;

  // Runs the task on the loop's thread at a later turn (any thread may post).
  void PostTask(std::function<void()> task);

  // Queues a call that arrived from outside (for example an add-in event delivered on a
  // transport's thread); it is handled only when the loop turns or pumps.
  void PostIncomingCall(std::function<void()> call);

  // For a worker thread: runs fn on the loop's thread and waits until it has run. The loop
  // handles it at its next turn or inside a pump, so a UI thread that waits while pumping does
  // not deadlock. On the loop's own thread fn runs at once. False when fn did not run because
  // the loop has quit or is being destroyed.
  bool RunOnUiThreadAndWait(std::function<void()> fn);

  // Handles what is due now: incoming calls, posted tasks, due timers; then returns. The one
  // place for dispatching messages while a handler waits. Stops early when quit is requested.
  void PumpPendingMessages();

  // A pass over the front end's own window messages at the end of every PumpPendingMessages,
  // so that the windows keep painting while a handler waits; none when empty. The hook is not
  // re-entered from a pump inside itself.
  void SetPumpHook(std::function<void()> hook);

  // Waits until work arrives, a timer comes due or max_ms pass, whichever is first, without
  // handling anything. On a virtual clock this does not block: time moves on to the earlier of
  // the next timer and the bound.
  void WaitForMessages(std::uint32_t max_ms);

  // Runs until RequestQuit; returns the exit code.
  int Run();

  // The quit message: Run returns at its next turn; workers waiting for a hand-over are
  // released with false.
  void RequestQuit(int exit_code);
  bool QuitRequested() const;
  int ExitCode() const;

  // Called when the queue has become empty, with a count that starts at 0 after each handled
  // message; while it returns true it is called again with the next count.
  void SetIdleHandler(std::function<bool(int)> handler);

  // Test helpers. RunFor lets the clock's time pass (virtual: at once) and handles everything
  // that comes due on the way, timers in due order. RunUntilIdle handles what is due now until
  // nothing is left; false when it gave up after kMaxItemsPerPump items. RunUntil runs until
  // done() holds after a handled message, or max_ms of clock time have passed.
  void RunFor(std::uint32_t ms);
  bool RunUntilIdle();
  bool RunUntil(const std::function<bool()>& done, std::uint32_t max_ms);

  // Ticks at which the next timer is due; kNoDeadline when none is armed.
  std::uint64_t NextTimerDue() const;

  bool IsLoopThread() const { return std::this_thread::get_id() == loop_thread_; }

 private:
  struct Timer {
    std::uint32_t interval_ms = 0;
    std::uint64_t due = 0;
    std::uint64_t order = 0;
    std::shared_ptr<std::function<void()>> handler;
  };
  struct Call {
    std::function<void()> fn;
    bool done = false;
    bool abandoned = false;
  };
  using TimerKey = std::pair<WindowId, int>;

  // Handles one message that is due now; false when there was none.
  bool ProcessOne();
  // Runs the loop until the deadline (clock ticks) or quit; with stop_when_idle, returns as
  // soon as nothing is due now.
  bool RunLoop(std::uint64_t deadline, bool stop_when_idle, const std::function<bool()>* done);
  void WakeLocked();
  void AbandonCallsLocked();

  platform::Clock& clock_;
  const std::thread::id loop_thread_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable call_done_;
  std::uint64_t generation_ = 0;
  std::uint64_t next_order_ = 0;
  WindowId next_window_ = 1;
  std::map<TimerKey, Timer> timers_;
  std::deque<std::function<void()>> tasks_;
  std::deque<std::shared_ptr<Call>> calls_;
  bool quit_ = false;
  bool destroying_ = false;
  int exit_code_ = 0;
  std::function<bool(int)> idle_handler_;
  std::function<void()> pump_hook_;
  bool in_pump_hook_ = false;
};

}  // namespace framework
