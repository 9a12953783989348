/*
 * Runs each piece of work on a new thread and raises running_ before that thread exists, so a Join
 * right after Start cannot miss it.
 */
#include "unfold/window/refresh_worker_runner.h"

#include <utility>

CThreadRefreshRunner::~CThreadRefreshRunner() {
  if (thread_.joinable()) {
    thread_.join();
  }
}

void CThreadRefreshRunner::Start(std::function<void()> work) {
  // The previous work has ended; only its thread is left to collect.
  if (thread_.joinable()) {
    thread_.join();
  }
  running_ = true;
  thread_ = std::thread([this, work = std::move(work)] {
    work();
    running_ = false;
  });
}

void CThreadRefreshRunner::Join(const std::function<void()>& pump) {
  while (running_.load()) {
    if (pump) {
      pump();
    } else {
      std::this_thread::yield();
    }
  }
  // running_ falls as the thread's last step, so this wait is short.
  if (thread_.joinable()) {
    thread_.join();
  }
}
