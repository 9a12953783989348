#pragma once

#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "platform/clock.h"
#include "shared/cad/com/com_ref.h"

namespace cad::com {

// How long a call to the CAD may go unanswered: a query or setting, and real work (the rows
// marked long-running). Without a clock the calls are not bounded.
struct ComCallBounds {
  std::chrono::milliseconds call = std::chrono::seconds(25);
  std::chrono::milliseconds work_call = std::chrono::minutes(30);
  platform::Clock* clock = nullptr;
};

// While it lives, an outgoing call of this thread that is still unanswered at the deadline is
// given up: COM then answers it RPC_E_CALL_CANCELED (a timeout, so the CAD counts as lost). The
// thread must be in a single-threaded apartment, whose wait for an answer asks the thread's
// message filter what to do whenever a message comes; a watchdog thread waits for the deadline
// on the clock and then sends the thread messages until the call has ended, so that the filter
// is asked. A call to an object of the same apartment runs directly and is not bounded. Busy
// answers of the server (rejected calls) are not retried: they pass unchanged.
class CallBound {
 public:
  CallBound(platform::Clock& clock, std::chrono::milliseconds bound);
  ~CallBound();
  CallBound(const CallBound&) = delete;
  CallBound& operator=(const CallBound&) = delete;

  // Whether the bound is in force (the thread's apartment has a message filter of ours).
  bool Active() const { return filter_ != nullptr; }

 private:
  class Filter;

  void Watch();

  platform::Clock& clock_;
  std::uint64_t deadline_;
  DWORD thread_id_;
  Filter* filter_ = nullptr;
  ComRef<IMessageFilter> previous_;
  std::mutex mutex_;
  std::condition_variable ended_;
  bool done_ = false;
  // Last member: started when everything else is in place, joined first.
  std::thread watchdog_;
};

}  // namespace cad::com
