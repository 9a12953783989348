#pragma once

#include <atomic>
#include <functional>
#include <thread>

// Where the background refresh of the target list runs. The window's thread starts at most one
// piece of work at a time and waits for it to end before the window goes.
class CRefreshWorkerRunner {
 public:
  virtual ~CRefreshWorkerRunner() = default;

  // Starts the work; called only while IsRunning() is false.
  virtual void Start(std::function<void()> work) = 0;
  // Whether the last work started has not ended yet.
  virtual bool IsRunning() const = 0;
  // Waits until the last work has ended, calling pump between short waits so that work waiting
  // for the window's thread can go on.
  virtual void Join(const std::function<void()>& pump) = 0;

 protected:
  CRefreshWorkerRunner() = default;
  CRefreshWorkerRunner(const CRefreshWorkerRunner&) = default;
  CRefreshWorkerRunner& operator=(const CRefreshWorkerRunner&) = default;
};

// Each piece of work on a thread of its own (normal priority, default stack).
class CThreadRefreshRunner final : public CRefreshWorkerRunner {
 public:
  CThreadRefreshRunner() = default;
  // Joins a thread that is still there; its work must have ended or be able to end alone.
  ~CThreadRefreshRunner() override;
  CThreadRefreshRunner(const CThreadRefreshRunner&) = delete;
  CThreadRefreshRunner& operator=(const CThreadRefreshRunner&) = delete;

  void Start(std::function<void()> work) override;
  bool IsRunning() const override { return running_.load(); }
  void Join(const std::function<void()>& pump) override;

 private:
  std::thread thread_;
  std::atomic<bool> running_{false};
};
