/*
 * Runs a small program on the Win32 front end with real windows and real messages. SmallApp
 * supplies the main window, its timer and its quit code; the front end calls a turn observer while
 * its loop runs, and through it the tests look at the windows, click, and ask the loop to quit.
 * Results are kept in local variables and mostly checked after Run returns, when the windows
 * should be gone. One test needs no program and looks just at the types of the front end's ports.
 */
#include "frontends/win32/win32_front_end.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "framework/app.h"
#include "framework/dialog.h"
#include "framework/message_boxes.h"
#include "framework/message_loop.h"
#include "frontends/win32/win32_api.h"
#include "platform/win32/win32_text.h"
#include "resources/images.h"
#include "resources/program_modules.h"
#include "tests/frontends/win32/thread_windows.h"
#include "tests/frontends/win32/window_capture.h"
#include "tests/support/virtual_clock.h"

namespace {

constexpr int kMainTemplate = 600;
constexpr int kStatusLabel = 11;
constexpr int kTessaroSplash = 134;
constexpr int kSplashVersionLabel = 1000;

// The label starts as "idle", so the text "timer fired" can come only from the timer's handler.
framework::DialogTemplate MainTemplate() {
  framework::DialogTemplate definition;
  definition.id = kMainTemplate;
  definition.caption = "Main";
  definition.width = 200;
  definition.height = 80;
  definition.controls = {
      {kStatusLabel, framework::ControlKind::kLabel, "idle", 0, 10, 10, 150, 10, 0},
      {framework::kIdOk, framework::ControlKind::kButton, "Quit", 0, 10, 40, 50, 14,
       framework::kStyleTabStop},
  };
  return definition;
}

// A program whose main window says what its timer saw and quits with 5 when its button is
// clicked.
class SmallApp final : public framework::App {
 public:
  explicit SmallApp(framework::MessageLoop& loop) : App(loop), main_(loop) {}
  framework::Dialog* Main() { return &main_; }
  void OnInit(std::function<void()> hook) { on_init_ = std::move(hook); }
  const framework::DialogTemplate& Template() const { return template_; }

 protected:
  // The hook runs before the main window is created, which lets a test look at the screen while
  // the program is still starting. Returning false reports that the start failed.
  bool InitInstance() override {
    if (on_init_) {
      on_init_();
    }
    // The template carries its texts itself, so the string lookup has nothing to offer and returns
    // an empty optional.
    if (!main_.Create(template_, [](int) { return std::optional<std::string>(); })) {
      return false;
    }
    main_.OnClick(framework::kIdOk, [this] { RequestQuit(5); });
    main_.OnTimer([this](int) { main_.SetItemText(kStatusLabel, "timer fired"); });
    main_.SetTimer(1, 500);
    main_.ShowWindow(framework::ShowState::kNormal);
    return true;
  }
  int ExitInstance() override {
    // The main window is closed before the base class finishes. The exit code comes from the base
    // class and is passed on unchanged.
    main_.Destroy();
    return App::ExitInstance();
  }

 private:
  framework::DialogTemplate template_ = MainTemplate();
  framework::Dialog main_;
  std::function<void()> on_init_;
};

std::string LabelText(HWND dialog) {
  wchar_t text[64] = {};
  GetDlgItemTextW(dialog, kStatusLabel, text, 64);
  return platform::NarrowText(text);
}

// The program runs on the Win32 loop: its main window opens as a real dialog, the model's
// timer changes it, and a click on its button quits with the program's code.
TEST(Win32FrontEndTest, RunsTheProgramWithItsMainWindowUntilItQuits) {
  test_support::VirtualClock clock;
  framework::MessageLoop loop(clock);
  SmallApp app(loop);
  win32gui::Win32FrontEnd front_end(resources::kTessaroIcon);
  std::string seen_label;
  bool had_icon = false;
  int turns = 0;
  front_end.SetTurnObserver([&] {
    ++turns;
    win32gui::Win32Dialog* main = front_end.MainWindow();
    // Bounded: a program that never shows what it should stops the test after many turns.
    if (turns > 5000) {
      // The code 99 differs from the 5 of the Quit button, so a run ended by this limit fails the
      // exit code check.
      loop.RequestQuit(99);
      return;
    }
    // In early turns the main window may not exist yet or may still be hidden; the observer then
    // waits for a later turn.
    if (main == nullptr || !IsWindowVisible(main->Handle())) {
      return;
    }
    // Remembered once seen, because the window can no longer be asked after Run returns.
    had_icon = had_icon || SendMessageW(main->Handle(), WM_GETICON, ICON_BIG, 0) != 0;
    // The empty check lets the button be clicked once, even if the observer is called again before
    // the loop ends.
    if (LabelText(main->Handle()) == "timer fired" && seen_label.empty()) {
      seen_label = LabelText(main->Handle());
      SendMessageW(GetDlgItem(main->Handle(), framework::kIdOk), BM_CLICK, 0, 0);
    }
  });
  const int exit_code = front_end.Run(
      app, win32gui::ProgramWindows{[&app] { return app.Main(); },
                                    [&app](int id) -> const framework::DialogTemplate* {
                                      // Maps a model's template id to its definition; an id other
                                      // than the main one gives null.
                                      return id == kMainTemplate ? &app.Template() : nullptr;
                                    }});
  EXPECT_EQ(exit_code, 5);
  EXPECT_EQ(seen_label, "timer fired");
  EXPECT_TRUE(had_icon);
  // Run must leave neither its main window nor any other visible dialog on this thread.
  EXPECT_EQ(front_end.MainWindow(), nullptr);
  EXPECT_EQ(test_support::ThreadDialog(), nullptr);
}

// The splash is up while InitInstance runs, with the version in its label, and gone once the
// program has started.
TEST(Win32FrontEndTest, TheSplashShowsWhileTheProgramStarts) {
  test_support::VirtualClock clock;
  framework::MessageLoop loop(clock);
  SmallApp app(loop);
  win32gui::Win32FrontEnd front_end(resources::kTessaroIcon);
  // The module is held for the whole test because splash points to a template found in it.
  const auto module = resources::TessaroModule(resources::kEnglish);
  const framework::DialogTemplate* splash = module->FindDialog(kTessaroSplash);
  ASSERT_NE(splash, nullptr);
  // Has to come before Run, since the splash belongs to the program's start.
  front_end.ShowSplashWhileStarting(
      win32gui::SplashSpec{*splash, kSplashVersionLabel, "Tessaro", "Ver. 1.0.0"});
  bool shown_at_start = false;
  std::string version;
  app.OnInit([&] {
    win32gui::Win32Splash* shown = front_end.Splash();
    // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME. Comparing with the full mask
    // means that a splash with a plain border still counts as having no title bar.
    shown_at_start = shown != nullptr && IsWindowVisible(shown->Handle()) != FALSE &&
                     (GetWindowLongW(shown->Handle(), GWL_STYLE) & WS_CAPTION) != WS_CAPTION;
    if (shown != nullptr) {
      wchar_t text[64] = {};
      GetDlgItemTextW(shown->Handle(), kSplashVersionLabel, text, 64);
      version = platform::NarrowText(text);
      if (const wchar_t* folder = _wgetenv(L"TF_SCREENSHOT_DIR")) {
        test_support::CaptureWindow(shown->Handle(),
                                    std::wstring(folder) + L"\\win32-tessaro-splash.bmp");
      }
    }
  });
  bool splash_gone_with_main = false;
  front_end.SetTurnObserver([&] {
    if (front_end.MainWindow() != nullptr && IsWindowVisible(front_end.MainWindow()->Handle())) {
      // Decided in a turn where the main window is visible: by then the splash must already be
      // gone. The quit request follows at once, as there is nothing more to watch.
      splash_gone_with_main = front_end.Splash() == nullptr;
      loop.RequestQuit(0);
    }
  });
  front_end.Run(app, win32gui::ProgramWindows{[&app] { return app.Main(); }, {}});
  EXPECT_TRUE(shown_at_start);
  EXPECT_EQ(version, "Ver. 1.0.0");
  EXPECT_TRUE(splash_gone_with_main);
  EXPECT_EQ(front_end.Splash(), nullptr);
}

TEST(Win32FrontEndTest, ItsPortsAreTheWin32Ones) {
  win32gui::Win32FrontEnd front_end;
  framework::FrontEndPorts ports = front_end.Ports();
  // A dynamic_cast on a pointer gives null for another type, so a wrong port fails its own check
  // and the rest still run.
  EXPECT_NE(dynamic_cast<win32gui::Win32MessageBoxes*>(&ports.message_boxes), nullptr);
  EXPECT_NE(dynamic_cast<win32gui::Win32FolderPicker*>(&ports.folder_picker), nullptr);
  EXPECT_NE(dynamic_cast<win32gui::Win32ColorPicker*>(&ports.color_picker), nullptr);
  EXPECT_NE(dynamic_cast<win32gui::Win32ModalDialogs*>(&ports.modal), nullptr);
}

}  // namespace
