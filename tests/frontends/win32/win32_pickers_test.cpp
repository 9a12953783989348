#include "frontends/win32/win32_pickers.h"

#include <gtest/gtest.h>

#include "framework/message_loop.h"
#include "frontends/win32/win32_api.h"
#include "frontends/win32/win32_loop_bridge.h"
#include "tests/frontends/win32/thread_windows.h"
#include "tests/support/virtual_clock.h"

namespace {

// A picker is a modal loop of the system's: the framework's timer, carried into it by the
// bridge, presses the picker's button once it is open.
class PickerTest : public testing::Test {
 protected:
  void PressWhenOpen(int button) {
    ASSERT_TRUE(bridge_.Start());
    loop_.SetTimer(0, 1, 100, [this, button] {
      ++tries_;
      HWND picker = test_support::ThreadDialog();
      if (picker != nullptr) {
        // The older folder browser is a tree of folders; the file dialog is not.
        browser_tree_ = FindWindowExW(picker, nullptr, L"SysTreeView32", nullptr) != nullptr;
        PostMessageW(picker, WM_COMMAND, static_cast<WPARAM>(button), 0);
        loop_.KillTimer(0, 1);
      }
    });
  }

  test_support::VirtualClock clock_;
  framework::MessageLoop loop_{clock_};
  win32gui::Win32LoopBridge bridge_{loop_, nullptr};
  int tries_ = 0;
  bool browser_tree_ = false;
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
  // No COM on this thread: the older browser.
  EXPECT_TRUE(browser_tree_);
}

// With COM on the thread the folder picker is the file dialog in its folder mode.
TEST_F(PickerTest, ACancelledFileDialogFolderPickerGivesNothing) {
  ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
  PressWhenOpen(IDCANCEL);
  win32gui::Win32FolderPicker picker;
  EXPECT_EQ(picker.Pick("Target Folder", true, nullptr), std::nullopt);
  EXPECT_GT(tries_, 0);
  EXPECT_FALSE(browser_tree_);
  CoUninitialize();
}

}  // namespace
