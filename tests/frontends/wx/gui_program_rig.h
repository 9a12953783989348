#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/app.h"
#include "framework/html_help.h"
#include "framework/message_loop.h"
#include "frontends/wx/dialog_binding.h"
#include "frontends/wx/wx_front_end.h"
#include "platform/ambrel.h"
#include "platform/file_registry.h"
#include "platform/ini_profile.h"
#include "platform/posix/posix_file_system.h"
#include "platform/posix/real_clock.h"
#include "shared/report/report_tee.h"
#include "shared/report/run_progress.h"
#include "shared/startup/program_ports.h"
#include "tests/support/fake_other_windows.h"
#include "tests/support/fake_processes.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_cad.h"
#include "tests/support/virtual_clock.h"

namespace gui_test {

enum class Program { kTessaro, kFormiva };
enum class Language { kEnglish, kJapanese };
// Virtual time: the test turns the framework loop itself and lets time pass at once. Real
// time: the toolkit's loop carries the framework's, as in the program.
enum class Time { kVirtual, kReal };

// One of the programs in this process with the GUI front end, on a work copy of its sample
// target folder, a product folder in a temporary folder and the stand-in CAD in this process
// (which journals every call), in English or Japanese (the CAD's language).
class GuiProgramRig {
 public:
  GuiProgramRig(Program program, Language language, Time time);
  ~GuiProgramRig();
  GuiProgramRig(const GuiProgramRig&) = delete;
  GuiProgramRig& operator=(const GuiProgramRig&) = delete;

  // Virtual time: InitInstance and the start-up of the first idle call, then the windows show
  // their models. True when the main window is on the screen.
  bool StartUp();
  // Virtual time: handles what is due and shows the models again.
  void Turn();
  // Virtual time: lets the time pass, handling what comes due.
  void Let(std::chrono::milliseconds duration);
  // Virtual time: lets time pass in steps until done() holds (a worker thread of the program
  // works in real time meanwhile) or the real bound has passed; whether done() held.
  bool LetUntil(const std::function<bool()>& done, std::chrono::milliseconds step,
                std::chrono::seconds bound);
  // Virtual time: the Close button, the end of the loop and the exit step; the exit code.
  int CloseByButton();

  // Real time: the whole program on the toolkit's loop, as the program file runs it. The script
  // runs once the main window is on the screen; a program it left open is asked to stop. The
  // exit code, or -1 when the program did not end within the bound.
  int RunReal(const std::function<void()>& script, std::chrono::seconds bound);

  framework::Dialog& MainModel() const;
  wxgui::DialogBinding& MainBinding() const;
  // The native control of a model control of the main window.
  wxWindow& Native(int id) const;
  wxgui::WxFrontEnd& FrontEnd() { return *front_end_; }
  framework::MessageLoop& Loop() { return *loop_; }
  framework::App& App() const { return *app_; }
  test_support::TestCad& Cad() { return cad_; }
  const std::string& Job() const { return job_; }
  std::string JobFile(const std::string& name) const { return job_ + "/" + name; }
  // The settings file of the program in the product's settings folder.
  std::string ProgramIni() const;

  // The paths of the files the add-in was handed in runs so far.
  std::vector<std::string> HandedOver() const;
  // The main window's native titles, each as it was after a report of the program changed it.
  const std::vector<std::string>& TitlesSeen() const { return titles_seen_; }

 private:
  void MakeApp();
  startup::ProgramPorts Ports(const platform::TextEditorCommand& editor);

  Program program_;
  test_support::TempFolder temp_;
  std::string job_;
  platform::ProductConfig config_;
  test_support::VirtualClock virtual_clock_;
  platform::RealClock real_clock_;
  std::unique_ptr<framework::MessageLoop> loop_;
  test_support::TestCad cad_;
  platform::IniProfile profile_;
  platform::PosixFileSystem file_system_;
  test_support::FakeProcesses processes_;
  std::unique_ptr<platform::FileRegistry> registry_;
  std::unique_ptr<platform::Ambrel> ambrel_;
  test_support::FakeOtherWindows windows_;
  std::unique_ptr<framework::ViewerHtmlHelp> help_;
  std::unique_ptr<wxgui::WxFrontEnd> front_end_;
  std::unique_ptr<framework::App> app_;
  std::function<framework::Dialog*()> main_window_;
  std::function<const framework::DialogTemplate*(int)> find_template_;
  // The program's reports go to the window's progress, then to the title watch.
  report::RunProgress title_watch_;
  std::unique_ptr<report::ReportTee> reports_;
  std::vector<std::string> titles_seen_;
};

// The folder screenshots of the tests go to (made when missing): TF_SCREENSHOT_DIR when set,
// else gui-screenshots in the build folder.
std::string ScreenshotFolder();

}  // namespace gui_test
