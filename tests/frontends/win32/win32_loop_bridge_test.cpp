#include "frontends/win32/win32_loop_bridge.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "framework/dialog.h"
#include "framework/message_boxes.h"
#include "frontends/win32/win32_api.h"
#include "frontends/win32/win32_message_boxes.h"
#include "tests/support/virtual_clock.h"

namespace {

// Pumps the thread's Win32 messages until done holds: each round waits for a message at most
// kRoundMs, and there are at most kRounds of them, so that a turn that never comes fails the
// test instead of hanging it.
constexpr int kRounds = 200;
constexpr DWORD kRoundMs = 50;

bool PumpUntil(const std::function<bool()>& done) {
  for (int round = 0; round < kRounds && !done(); ++round) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, kRoundMs, QS_ALLINPUT);
    win32gui::DispatchPendingMessages(1000);
  }
  return done();
}

class LoopBridgeTest : public testing::Test {
 protected:
  test_support::VirtualClock clock_;
  framework::MessageLoop loop_{clock_};
  int after_turns_ = 0;
  win32gui::Win32LoopBridge bridge_{loop_, [this] { ++after_turns_; }};
};

// A dialog's timer fires through the Win32 loop on the UI thread. The virtual clock lets the
// time pass at once, at most the bridge's wait bound per turn: the timer takes several turns.
TEST_F(LoopBridgeTest, ADialogsTimerFiresThroughTheWin32Loop) {
  framework::Dialog dialog(loop_);
  framework::DialogTemplate definition;
  definition.id = 1;
  ASSERT_TRUE(dialog.Create(definition, [](int) { return std::nullopt; }));
  std::vector<int> fired;
  std::thread::id fired_on;
  dialog.OnTimer([&](int timer_id) {
    fired.push_back(timer_id);
    fired_on = std::this_thread::get_id();
  });
  ASSERT_TRUE(dialog.SetTimer(7, 2500));
  ASSERT_TRUE(bridge_.Start());
  EXPECT_TRUE(PumpUntil([&] { return !fired.empty(); }));
  ASSERT_FALSE(fired.empty());
  EXPECT_EQ(fired.front(), 7);
  EXPECT_EQ(fired_on, std::this_thread::get_id());
  EXPECT_GE(clock_.Ticks(), 2500u);
  EXPECT_GT(after_turns_, 1);
  bridge_.Stop();
}

TEST_F(LoopBridgeTest, ATaskPostedByAnotherThreadRunsOnTheUiThread) {
  ASSERT_TRUE(bridge_.Start());
  std::thread::id ran_on;
  bool ran = false;
  std::thread poster([&] {
    loop_.PostTask([&] {
      ran_on = std::this_thread::get_id();
      ran = true;
    });
  });
  poster.join();
  EXPECT_TRUE(PumpUntil([&] { return ran; }));
  EXPECT_EQ(ran_on, std::this_thread::get_id());
}

TEST_F(LoopBridgeTest, RunEndsWithTheQuitMessagesExitCode) {
  loop_.PostTask([this] { loop_.RequestQuit(3); });
  EXPECT_EQ(bridge_.Run(), 3);
}

// While a message box is open its own loop carries the framework's turns: a timer answers it.
TEST_F(LoopBridgeTest, TimersGoOnWhileAMessageBoxIsOpen) {
  ASSERT_TRUE(bridge_.Start());
  int tries = 0;
  loop_.SetTimer(0, 1, 100, [&tries] {
    ++tries;
    HWND box = FindWindowW(L"#32770", L"Loop test");
    if (box != nullptr) {
      PostMessageW(box, WM_COMMAND, IDYES, 0);
    }
  });
  win32gui::Win32MessageBoxes boxes;
  const int answer = boxes.Show("Carry on?", "Loop test",
                                framework::kMbYesNo | framework::kMbIconQuestion, nullptr);
  EXPECT_EQ(answer, framework::kAnswerYes);
  EXPECT_GT(tries, 0);
  EXPECT_EQ(boxes.OpenBoxes(), 0);
  loop_.KillTimer(0, 1);
}

TEST(DispatchTest, AQuitMessageIsReportedOrLeftForTheLoopOutside) {
  PostQuitMessage(6);
  bool saw_quit = false;
  win32gui::DispatchPendingMessages(100, &saw_quit);
  EXPECT_TRUE(saw_quit);
  MSG message{};
  EXPECT_FALSE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));

  PostQuitMessage(7);
  win32gui::DispatchPendingMessages(100);
  ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(message.wParam, 7u);
}

TEST(MessageBoxFlagsTest, OnlyTheFrameworksButtonsAndIconsReachTheSystem) {
  struct Case {
    std::uint32_t given;
    std::uint32_t shown;
  };
  const std::vector<Case> cases = {
      {framework::kMbOk, MB_OK},
      {framework::kMbOkCancel | framework::kMbIconWarning, MB_OKCANCEL | MB_ICONWARNING},
      {framework::kMbYesNo | framework::kMbIconQuestion, MB_YESNO | MB_ICONQUESTION},
      {framework::kMbIconError, MB_OK | MB_ICONERROR},
      {framework::kMbIconInformation, MB_OK | MB_ICONINFORMATION},
      // Buttons the framework does not know (abort/retry/ignore) are the plain box.
      {MB_ABORTRETRYIGNORE, MB_OK},
      // System-modal and service boxes are not the framework's to ask for.
      {MB_SYSTEMMODAL | MB_SERVICE_NOTIFICATION | framework::kMbYesNo, MB_YESNO},
      {0xf0u, MB_OK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    EXPECT_EQ(win32gui::MessageBoxFlags(c.given), c.shown);
  }
}

}  // namespace

namespace {

struct Counts {
  int paints = 0;
  int posted = 0;
};

LRESULT CALLBACK CountingProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* counts = reinterpret_cast<Counts*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (counts != nullptr && message == WM_PAINT) {
    PAINTSTRUCT paint{};
    BeginPaint(window, &paint);
    EndPaint(window, &paint);
    ++counts->paints;
    return 0;
  }
  if (counts != nullptr && message == WM_APP + 7) {
    ++counts->posted;
    return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

// A pass while a handler waits paints the windows and leaves posted messages and input queued.
TEST(BusyPassTest, PaintsButLeavesPostedMessagesForLater) {
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof(window_class);
  window_class.lpfnWndProc = &CountingProc;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.lpszClassName = L"TfCountingWindow";
  RegisterClassExW(&window_class);
  HWND window = CreateWindowExW(0, L"TfCountingWindow", L"", WS_POPUP, 0, 0, 50, 50, nullptr,
                                nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(window, nullptr);
  Counts counts;
  SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&counts));
  ShowWindow(window, SW_SHOWNOACTIVATE);
  win32gui::DispatchPendingMessages(1000);
  counts = Counts{};

  InvalidateRect(window, nullptr, TRUE);
  PostMessageW(window, WM_APP + 7, 0, 0);
  PostMessageW(window, WM_KEYDOWN, VK_RETURN, 0);
  win32gui::DispatchPaintMessages(100);
  EXPECT_EQ(counts.paints, 1);
  EXPECT_EQ(counts.posted, 0);
  MSG message{};
  EXPECT_TRUE(PeekMessageW(&message, window, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE));

  win32gui::DispatchPendingMessages(100);
  EXPECT_EQ(counts.posted, 1);
  SetWindowLongPtrW(window, GWLP_USERDATA, 0);
  DestroyWindow(window);
}

}  // namespace
