#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "framework/message_loop.h"

namespace wxgui {

// Carries the framework's message loop inside the toolkit's: a waiter thread sleeps in the
// framework loop's wait (which wakes for posted tasks, incoming calls from other threads and
// processes, timers coming due, and timer changes) and then queues one turn on the toolkit's
// thread, where the framework loop handles what is due and its idle work. Every handler thus
// still runs on the UI thread, nested toolkit loops (modal dialogs, message boxes) keep the
// framework's timers and calls going, and the waiter never touches a handler or a window.
class LoopBridge {
 public:
  // after_turn: runs on the UI thread after each turn (the windows show their models).
  LoopBridge(framework::MessageLoop& loop, std::function<void()> after_turn);
  ~LoopBridge();
  LoopBridge(const LoopBridge&) = delete;
  LoopBridge& operator=(const LoopBridge&) = delete;

  // Starts the waiter; the first turn is queued at once.
  void Start();
  // Stops the waiter; queued turns do nothing any more.
  void Stop();

  // One turn, on the UI thread: what is due, the idle work, then after_turn.
  void Turn();
  // How many turns ran.
  std::uint64_t Turns() const;

  // A bound on one wait of the waiter, so that a clock that does not wake the waiter when it
  // changes costs at most this late.
  static constexpr std::uint32_t kWaitBoundMs = 1000;

 private:
  struct Shared {
    std::mutex mutex;
    std::condition_variable turned;
    bool turn_queued = false;
    bool stopping = false;
    std::uint64_t turns = 0;
  };
  void Wait();
  void QueueTurn();

  framework::MessageLoop& loop_;
  std::function<void()> after_turn_;
  std::shared_ptr<Shared> shared_;
  std::thread waiter_;
};

}  // namespace wxgui
