#include "frontends/wx/loop_bridge.h"

#include <wx/app.h>

#include "frontends/wx/busy_pump.h"

namespace wxgui {

LoopBridge::LoopBridge(framework::MessageLoop& loop, std::function<void()> after_turn)
    : loop_(loop), after_turn_(std::move(after_turn)), shared_(std::make_shared<Shared>()) {}

LoopBridge::~LoopBridge() {
  Stop();
}

void LoopBridge::Start() {
  if (waiter_.joinable()) {
    return;
  }
  {
    std::lock_guard<std::mutex> guard(shared_->mutex);
    shared_->stopping = false;
    shared_->turn_queued = true;
  }
  QueueTurn();
  waiter_ = std::thread([this] { Wait(); });
}

void LoopBridge::Stop() {
  {
    std::lock_guard<std::mutex> guard(shared_->mutex);
    shared_->stopping = true;
  }
  shared_->turned.notify_all();
  if (waiter_.joinable()) {
    // The waiter may sleep in the framework loop's wait: a posted no-op wakes it.
    loop_.PostTask([] {});
    waiter_.join();
  }
}

std::uint64_t LoopBridge::Turns() const {
  std::lock_guard<std::mutex> guard(shared_->mutex);
  return shared_->turns;
}

void LoopBridge::QueueTurn() {
  // The turn holds the shared state, not the bridge: a turn still queued when the bridge has
  // gone finds it stopping and does nothing.
  std::shared_ptr<Shared> shared = shared_;
  wxTheApp->CallAfter([this, shared] {
    {
      std::lock_guard<std::mutex> guard(shared->mutex);
      // The waiter may wait again from now on: a handler of this turn that runs a nested loop
      // (a modal dialog, a message box) gets further turns inside it, as the platform's
      // boxes keep timers and calls going.
      shared->turn_queued = false;
      shared->turned.notify_all();
      if (shared->stopping) {
        return;
      }
    }
    Turn();
  });
}

void LoopBridge::Turn() {
  // A turn that comes inside a busy handler's pass leaves the framework's messages to that
  // handler's own pumps; the windows still show their models.
  if (!BusyPump::Active()) {
    BusyPump::RunDeferred();
    loop_.RunUntilIdle();
  }
  if (after_turn_) {
    after_turn_();
  }
  std::lock_guard<std::mutex> guard(shared_->mutex);
  ++shared_->turns;
}

void LoopBridge::Wait() {
  for (;;) {
    {
      // One queued turn at a time: until it has started, what it will handle is still
      // pending and the wait would return at once.
      std::unique_lock<std::mutex> lock(shared_->mutex);
      shared_->turned.wait(lock, [this] { return !shared_->turn_queued || shared_->stopping; });
      if (shared_->stopping) {
        return;
      }
    }
    if (loop_.QuitRequested()) {
      // The last turn saw the quit; the waits would not block any more.
      return;
    }
    loop_.WaitForMessages(kWaitBoundMs);
    {
      std::lock_guard<std::mutex> guard(shared_->mutex);
      if (shared_->stopping) {
        return;
      }
      shared_->turn_queued = true;
    }
    QueueTurn();
  }
}

}  // namespace wxgui
