#include "frontends/win32/win32_modal_dialogs.h"

#include <gtest/gtest.h>

#include <memory>

#include "framework/dialog.h"
#include "framework/message_loop.h"
#include "frontends/win32/win32_api.h"
#include "frontends/win32/win32_dialog.h"
#include "frontends/win32/win32_loop_bridge.h"
#include "tests/frontends/win32/thread_windows.h"
#include "tests/support/virtual_clock.h"

namespace {

constexpr int kNameEdit = 10;

framework::DialogTemplate SmallDialog(int id) {
  framework::DialogTemplate definition;
  definition.id = id;
  definition.caption = "Small";
  definition.width = 160;
  definition.height = 60;
  definition.controls = {
      {kNameEdit, framework::ControlKind::kEdit, "", 0, 10, 10, 100, 14, framework::kStyleTabStop},
      {framework::kIdOk, framework::ControlKind::kButton, "OK", 0, 10, 35, 50, 14,
       framework::kStyleTabStop | framework::kStyleDefaultButton},
      {framework::kIdCancel, framework::ControlKind::kButton, "Cancel", 0, 70, 35, 50, 14,
       framework::kStyleTabStop},
  };
  return definition;
}

// The modal dialog is played by the framework's timer, which the bridge carries into the
// dialog's own loop.
class ModalDialogTest : public testing::Test {
 protected:
  void PlayWhenOpen(std::function<void(HWND)> play) {
    ASSERT_TRUE(bridge_.Start());
    loop_.SetTimer(0, 1, 100, [this, play = std::move(play)] {
      HWND open = test_support::ThreadDialog(except_);
      if (open != nullptr) {
        loop_.KillTimer(0, 1);
        play(open);
      }
    });
  }
  static framework::StringResolver NoStrings() {
    return [](int) { return std::optional<std::string>(); };
  }

  test_support::VirtualClock clock_;
  framework::MessageLoop loop_{clock_};
  win32gui::Win32LoopBridge bridge_{loop_, nullptr};
  HWND except_ = nullptr;
};

TEST_F(ModalDialogTest, AClickOnOkEndsTheDialogWithItsResultAndTheTypedText) {
  framework::Dialog dialog;
  std::string typed;
  dialog.OnClick(framework::kIdOk, [&] {
    typed = dialog.ItemText(kNameEdit);
    dialog.EndDialog(framework::kIdOk);
  });
  PlayWhenOpen([](HWND open) {
    SetWindowTextW(GetDlgItem(open, kNameEdit), L"part_a");
    SendMessageW(GetDlgItem(open, framework::kIdOk), BM_CLICK, 0, 0);
  });
  const framework::DialogTemplate definition = SmallDialog(500);
  win32gui::Win32ModalDialogs runner([&](int id) { return id == 500 ? &definition : nullptr; });
  EXPECT_EQ(framework::DoModal(runner, dialog, definition, NoStrings(), nullptr), framework::kIdOk);
  EXPECT_EQ(typed, "part_a");
  // The window went with the run.
  EXPECT_EQ(test_support::ThreadDialog(), nullptr);
}

TEST_F(ModalDialogTest, TheOwnerIsDisabledWhileTheDialogRuns) {
  framework::Dialog owner;
  const framework::DialogTemplate owner_definition = SmallDialog(501);
  ASSERT_TRUE(owner.Create(owner_definition, NoStrings()));
  owner.ShowWindow(framework::ShowState::kNormal);
  win32gui::Win32Dialog owner_window(owner, "MS Shell Dlg", 8, nullptr, nullptr);
  ASSERT_TRUE(IsWindowVisible(owner_window.Handle()));
  except_ = owner_window.Handle();

  bool owner_enabled_inside = true;
  PlayWhenOpen([&](HWND open) {
    owner_enabled_inside = IsWindowEnabled(owner_window.Handle()) != FALSE;
    EXPECT_EQ(GetWindow(open, GW_OWNER), owner_window.Handle());
    SendMessageW(GetDlgItem(open, framework::kIdCancel), BM_CLICK, 0, 0);
  });
  framework::Dialog dialog;
  win32gui::Win32ModalDialogs runner;
  EXPECT_EQ(framework::DoModal(runner, dialog, SmallDialog(502), NoStrings(), &owner),
            framework::kIdCancel);
  EXPECT_FALSE(owner_enabled_inside);
  EXPECT_TRUE(IsWindowEnabled(owner_window.Handle()));
}

TEST_F(ModalDialogTest, AQuitMessageClosesTheDialogAndReachesTheLoopOutside) {
  PlayWhenOpen([](HWND) { PostQuitMessage(4); });
  framework::Dialog dialog;
  win32gui::Win32ModalDialogs runner;
  EXPECT_EQ(framework::DoModal(runner, dialog, SmallDialog(503), NoStrings(), nullptr),
            framework::kIdCancel);
  MSG message{};
  ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(message.wParam, 4u);
}

}  // namespace
