#include "shared/cad/com/com_call_bound.h"

#include <atomic>

namespace cad::com {

class CallBound::Filter final : public IMessageFilter {
 public:
  Filter(platform::Clock& clock, std::uint64_t deadline) : clock_(clock), deadline_(deadline) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
    if (out == nullptr) {
      return E_POINTER;
    }
    if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IMessageFilter)) {
      *out = static_cast<IMessageFilter*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) {
      delete this;
    }
    return left;
  }

  // Calls into this apartment (the add-in's events) are taken while it waits.
  DWORD STDMETHODCALLTYPE HandleInComingCall(DWORD /*type*/, HTASK /*caller*/, DWORD /*tick*/,
                                             LPINTERFACEINFO /*info*/) override {
    return SERVERCALL_ISHANDLED;
  }
  // A busy server's answer is given to the caller as it came.
  DWORD STDMETHODCALLTYPE RetryRejectedCall(HTASK /*callee*/, DWORD /*tick*/,
                                            DWORD /*rejection*/) override {
    return static_cast<DWORD>(-1);
  }
  DWORD STDMETHODCALLTYPE MessagePending(HTASK /*callee*/, DWORD /*tick*/,
                                         DWORD /*pending_type*/) override {
    return clock_.Ticks() >= deadline_ ? PENDINGMSG_CANCELCALL : PENDINGMSG_WAITDEFPROCESS;
  }

 private:
  std::atomic<ULONG> references_{1};
  platform::Clock& clock_;
  std::uint64_t deadline_;
};

CallBound::CallBound(platform::Clock& clock, std::chrono::milliseconds bound)
    : clock_(clock),
      deadline_(clock.Ticks() + static_cast<std::uint64_t>(bound.count() < 0 ? 0 : bound.count())),
      thread_id_(GetCurrentThreadId()) {
  auto* filter = new Filter(clock_, deadline_);
  // Refused outside a single-threaded apartment: the call then goes unbounded.
  if (FAILED(CoRegisterMessageFilter(filter, previous_.Receive()))) {
    filter->Release();
    return;
  }
  filter_ = filter;
  watchdog_ = std::thread([this] { Watch(); });
}

CallBound::~CallBound() {
  if (filter_ == nullptr) {
    return;
  }
  {
    std::lock_guard lock(mutex_);
    done_ = true;
  }
  ended_.notify_all();
  watchdog_.join();
  ComRef<IMessageFilter> ours;
  CoRegisterMessageFilter(previous_.Get(), ours.Receive());
  filter_->Release();
}

void CallBound::Watch() {
  std::unique_lock lock(mutex_);
  clock_.WaitUntil(deadline_, ended_, lock, [this] { return done_; });
  // The apartment's wait wakes for a posted message; it is sent again until the call has ended,
  // in case the first one came before the wait began. The pause between them is real time
  // whatever the clock, so that a clock that jumps does not flood the queue.
  constexpr auto kRepost = std::chrono::milliseconds(20);
  while (!done_) {
    PostThreadMessageW(thread_id_, WM_NULL, 0, 0);
    ended_.wait_for(lock, kRepost, [this] { return done_; });
  }
}

}  // namespace cad::com
