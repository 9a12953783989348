#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "framework/message_loop.h"
#include "frontends/win32/win32_api.h"

namespace win32gui {

// Carries the framework's message loop inside the Win32 one, as the wx front end does in its
// toolkit's: a waiter thread sleeps in the framework loop's wait (posted tasks, incoming calls,
// timers coming due, timer changes) and then posts one turn to a message-only window of the UI
// thread, where the framework loop handles what is due. Every handler thus runs on the UI
// thread, and nested Win32 loops (message boxes, modal dialogs) keep the framework's timers and
// calls going, since they dispatch the posted turn too. The waiter touches no handler and no
// window but the one it posts to.
class Win32LoopBridge {
 public:
  // after_turn: runs on the UI thread after each turn (the windows show their models).
  Win32LoopBridge(framework::MessageLoop& loop, std::function<void()> after_turn);
  ~Win32LoopBridge();
  Win32LoopBridge(const Win32LoopBridge&) = delete;
  Win32LoopBridge& operator=(const Win32LoopBridge&) = delete;

  // Starts the waiter; the first turn is posted at once. False when the window for the turns
  // could not be made.
  bool Start();
  // Stops the waiter; turns still queued do nothing any more.
  void Stop();

  // One turn, on the UI thread: what is due, then after_turn.
  void Turn();
  std::uint64_t Turns() const;

  // The Win32 loop until the framework's quit; returns its exit code.
  int Run();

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
    HWND window = nullptr;
  };
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  void Wait();
  // From any thread.
  void QueueTurn();

  framework::MessageLoop& loop_;
  std::function<void()> after_turn_;
  std::shared_ptr<Shared> shared_;
  HWND window_ = nullptr;
  std::thread waiter_;
};

// Dispatches the thread's Win32 messages that are there now (dialog keys through
// IsDialogMessageW for the dialog they belong to); at most max_messages of them. Returns how
// many it dispatched. A quit message stops it: it is reported through saw_quit, or without one
// posted again for the loop outside.
int DispatchPendingMessages(int max_messages, bool* saw_quit = nullptr);

// The pass over the windows while a handler of the program waits (a run pumping its messages):
// paints only, at most max_messages of them, so that the windows keep showing their models. The
// operator's input and the posted messages (the framework loop's own turns among them) stay
// queued until the handler is done, so that no model is entered again in the middle of its work.
int DispatchPaintMessages(int max_messages);

}  // namespace win32gui
