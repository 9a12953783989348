#include "shared/cad/com/com_call_bound.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "shared/cad/com/com_channel.h"
#include "tests/shared/cad/com/fake_dispatch.h"

namespace cad::com {
namespace {

using std::chrono::milliseconds;

// The time of the calls' bounds: it stands still until the server leaves a call unanswered; from
// then on it runs on to any deadline waited for, and keeps the last one it reached. The first
// time the test's own thread reads it after that (the bound's check of the waiting call) it
// tells the server: Wine ends a given-up call only once its answer has come (Windows at once).
class SilenceClock final : public platform::Clock {
 public:
  explicit SilenceClock(HANDLE on_given_up = nullptr)
      : on_given_up_(on_given_up), test_thread_(GetCurrentThreadId()) {}

  void BeSilent() { silent_ = true; }

  platform::LocalTime Now() const override { return {}; }
  void Sleep(std::uint32_t pause_ms) override { now_ += pause_ms; }
  std::uint64_t Ticks() const override {
    if (reached_ && on_given_up_ != nullptr && GetCurrentThreadId() == test_thread_) {
      SetEvent(on_given_up_);
    }
    return now_;
  }
  void WaitUntil(std::uint64_t deadline, std::condition_variable& signal,
                 std::unique_lock<std::mutex>& lock,
                 const std::function<bool()>& arrived) override {
    // Looks again now and then: the silence begins on another thread.
    while (!arrived()) {
      if (silent_ && deadline != kNoDeadline) {
        now_ = std::max<std::uint64_t>(now_, deadline);
        reached_ = true;
        return;
      }
      signal.wait_for(lock, milliseconds(1));
    }
  }

 private:
  HANDLE on_given_up_;
  DWORD test_thread_;
  std::atomic<bool> silent_{false};
  std::atomic<bool> reached_{false};
  std::atomic<std::uint64_t> now_{0};
};

// A CAD in another apartment of the test: GetLanguage answers at once, any other method leaves
// its caller waiting until the test lets it go (or a generous bound for a real thread passes).
class ServerThread {
 public:
  // release: the event that lets the waiting calls go (owned by the server from here on).
  ServerThread(SilenceClock& clock, HANDLE release)
      : clock_(clock),
        ready_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
        release_(release),
        thread_([this] { Run(); }) {
    WaitForSingleObject(ready_, 30000);
  }
  ServerThread(const ServerThread&) = delete;
  ServerThread& operator=(const ServerThread&) = delete;
  ~ServerThread() {
    Release();
    PostThreadMessageW(thread_id_, WM_QUIT, 0, 0);
    thread_.join();
    CloseHandle(ready_);
    CloseHandle(release_);
  }

  // The object as this thread sees it: a proxy.
  ComRef<IDispatch> Proxy() {
    ComRef<IDispatch> proxy;
    ComRef<IGlobalInterfaceTable> table;
    if (SUCCEEDED(CoCreateInstance(CLSID_StdGlobalInterfaceTable, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_IGlobalInterfaceTable,
                                   reinterpret_cast<void**>(table.Receive())))) {
      table->GetInterfaceFromGlobal(cookie_, IID_IDispatch,
                                    reinterpret_cast<void**>(proxy.Receive()));
    }
    return proxy;
  }
  // Lets every waiting call go.
  void Release() { SetEvent(release_); }

 private:
  void Run() {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    thread_id_ = GetCurrentThreadId();
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);  // the thread's queue
    {
      auto object = FakeDispatch::Make(
          {"IsReady", "GetLanguage", "Close"},
          [this](const std::string& name, std::vector<VARIANT*>& arguments, VARIANT*, EXCEPINFO*) {
            if (name == "GetLanguage") {
              *arguments[0]->pbstrVal = SysAllocString(L"English");
              return S_OK;
            }
            clock_.BeSilent();
            WaitForSingleObject(release_, 60000);
            return S_OK;
          });
      // Handed to the test's apartment through the process's table of interfaces.
      ComRef<IGlobalInterfaceTable> table;
      CoCreateInstance(CLSID_StdGlobalInterfaceTable, nullptr, CLSCTX_INPROC_SERVER,
                       IID_IGlobalInterfaceTable, reinterpret_cast<void**>(table.Receive()));
      if (table) {
        table->RegisterInterfaceInGlobal(object.Get(), IID_IDispatch, &cookie_);
      }
      SetEvent(ready_);
      while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        DispatchMessageW(&message);
      }
      if (table) {
        table->RevokeInterfaceFromGlobal(cookie_);
      }
    }
    CoUninitialize();
  }

  SilenceClock& clock_;
  HANDLE ready_;
  HANDLE release_;
  DWORD cookie_ = 0;
  std::atomic<DWORD> thread_id_{0};
  std::thread thread_;
};

class ComCallBound : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
  }
  void TearDown() override { CoUninitialize(); }

  ComCallBounds Bounds() {
    return ComCallBounds{milliseconds(25000), milliseconds(1800000), &clock_};
  }

  SilenceClock clock_;
};

TEST_F(ComCallBound, ACallTheCadLeavesUnansweredIsGivenUpAtItsBoundAsATimeout) {
  struct Case {
    const char* operation;
    std::uint64_t bound_ms;
  };
  const Case cases[] = {
      {"CadApplication.IsReady", 25000},
      // Real work gets the long bound.
      {"CadApplication.Close", 1800000},
  };
  for (const Case& row : cases) {
    HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    SilenceClock clock(release);
    ServerThread server(clock, release);
    ComRef<IDispatch> proxy = server.Proxy();
    ASSERT_TRUE(proxy) << "Wine hands out no proxy after some 60 apartments in one process";
    auto channel = std::make_unique<ComChannel>(
        std::move(proxy), ComLimits{},
        ComCallBounds{milliseconds(25000), milliseconds(1800000), &clock});
    wire::WireValues out;
    const Status status =
        channel->Call(wire::kApplicationPath, *wire::FindOperation(row.operation), {}, out);
    EXPECT_EQ(status, kTimeout) << row.operation;
    EXPECT_TRUE(IsLost(status)) << row.operation;
    EXPECT_EQ(clock.Ticks(), row.bound_ms) << row.operation;
    // The proxy goes while the server can answer its release.
    server.Release();
    channel.reset();
  }
}

TEST_F(ComCallBound, ACallAnsweredInTimeGivesItsValues) {
  ServerThread server(clock_, CreateEventW(nullptr, TRUE, FALSE, nullptr));
  ComRef<IDispatch> proxy = server.Proxy();
  ASSERT_TRUE(proxy);
  auto channel = std::make_unique<ComChannel>(std::move(proxy), ComLimits{}, Bounds());
  wire::WireValues out;
  ASSERT_EQ(channel->Call(wire::kApplicationPath,
                          *wire::FindOperation("CadApplication.GetLanguage"), {}, out),
            kOk);
  EXPECT_EQ(out, (wire::WireValues{wire::WireValue::Text("English")}));
  EXPECT_EQ(clock_.Ticks(), 0u);
  channel.reset();
}

TEST_F(ComCallBound, TheThreadsOwnMessageFilterIsBackAfterTheCall) {
  {
    CallBound bound(clock_, milliseconds(10));
    EXPECT_TRUE(bound.Active());
  }
  // No filter of ours is left: registering none gives back none.
  ComRef<IMessageFilter> left;
  ASSERT_TRUE(SUCCEEDED(CoRegisterMessageFilter(nullptr, left.Receive())));
  EXPECT_EQ(left.Get(), nullptr);
}

TEST(ComCallBoundOutsideASingleThreadedApartment, TheCallGoesUnbounded) {
  ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
  SilenceClock clock;
  {
    CallBound bound(clock, milliseconds(10));
    EXPECT_FALSE(bound.Active());
  }
  CoUninitialize();
}

}  // namespace
}  // namespace cad::com
