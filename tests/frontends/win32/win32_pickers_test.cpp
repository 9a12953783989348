#include "frontends/win32/win32_pickers.h"

#include <gtest/gtest.h>

#include <functional>

#include "framework/message_loop.h"
#include "frontends/win32/win32_api.h"
#include "frontends/win32/win32_loop_bridge.h"
#include "tests/support/virtual_clock.h"

namespace {

// The thread's visible dialog window (a picker's), or null.
HWND ThreadDialog() {
  HWND found = nullptr;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM param) -> BOOL {
        wchar_t class_name[16] = {};
        GetClassNameW(window, class_name, 16);
        if (std::wstring_view(class_name) == L"#32770" && IsWindowVisible(window)) {
          *reinterpret_cast<HWND*>(param) = window;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

// A picker is a modal loop of the system's: the framework's timer, carried into it by the
// bridge, presses the picker's button once it is open.
class PickerTest : public testing::Test {
 protected:
  void PressWhenOpen(int button) {
    ASSERT_TRUE(bridge_.Start());
    loop_.SetTimer(0, 1, 100, [this, button] {
      ++tries_;
      HWND picker = ThreadDialog();
      if (picker != nullptr) {
        PostMessageW(picker, WM_COMMAND, static_cast<WPARAM>(button), 0);
        loop_.KillTimer(0, 1);
      }
    });
  }

  test_support::VirtualClock clock_;
  framework::MessageLoop loop_{clock_};
  win32gui::Win32LoopBridge bridge_{loop_, nullptr};
  int tries_ = 0;
};

TEST_F(PickerTest, AConfirmedColourPickerGivesTheColourItOpenedWith) {
  PressWhenOpen(IDOK);
  win32gui::Win32ColorPicker picker;
  EXPECT_EQ(picker.Pick(0x00336699u, nullptr), std::optional<std::uint32_t>(0x00336699u));
  EXPECT_GT(tries_, 0);
}

TEST_F(PickerTest, ACancelledColourPickerGivesNothing) {
  PressWhenOpen(IDCANCEL);
  win32gui::Win32ColorPicker picker;
  EXPECT_EQ(picker.Pick(0x00112233u, nullptr), std::nullopt);
}

TEST_F(PickerTest, ACancelledFolderPickerGivesNothing) {
  PressWhenOpen(IDCANCEL);
  win32gui::Win32FolderPicker picker;
  EXPECT_EQ(picker.Pick("Target Folder", true, nullptr), std::nullopt);
  EXPECT_GT(tries_, 0);
}

}  // namespace
