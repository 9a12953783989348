// The GUI front end of the Windows build: the Win32 front end behind the interface the programs'
// shell chooses its front end by (frontends/wx/gui_front_end.h holds no toolkit type).

#include <memory>
#include <string>
#include <utility>

#include "framework/text_resource_module.h"
#include "frontends/win32/win32_front_end.h"
#include "frontends/wx/gui_front_end.h"

namespace wxgui {
namespace {

// The main window does not show a run's progress yet: the console has it.
class NoProgress final : public report::RunReport {
 public:
  void HandingOver(std::size_t /*number*/, std::size_t /*total*/,
                   const std::string& /*path*/) override {}
  void FileFinished(const std::string& /*path*/, report::FileVerdict /*verdict*/,
                    const std::string& /*detail*/) override {}
  void Skipped(const std::string& /*path*/, const std::string& /*reason*/) override {}
  void SettingsUsed(const std::string& /*folder*/, const std::string& /*settings_file*/) override {}
  void RunAborted(const std::string& /*reason*/) override {}
  void StartupFailed(const std::string& /*reason*/) override {}
  void Notice(const std::string& /*text*/) override {}
};

class Win32GuiFrontEnd final : public GuiFrontEnd {
 public:
  explicit Win32GuiFrontEnd(const GuiProgram& program) : front_end_(program.icon) {
    const framework::DialogTemplate* splash =
        program.show_splash && program.module != nullptr && program.splash_dialog != 0
            ? program.module->FindDialog(program.splash_dialog)
            : nullptr;
    if (splash != nullptr) {
      front_end_.ShowSplashWhileStarting(win32gui::SplashSpec{*splash, program.splash_version_label,
                                                              program.title, program.version_text});
    }
  }

  framework::MessageBoxes& MessageBoxes() override { return front_end_.Ports().message_boxes; }
  framework::FolderPicker& FolderPicker() override { return front_end_.Ports().folder_picker; }
  framework::ColorPicker& ColorPicker() override { return front_end_.Ports().color_picker; }
  framework::ModalDialogs& ModalDialogs() override { return front_end_.Ports().modal; }
  report::RunReport& Progress() override { return progress_; }

  int Run(framework::App& app, AppWindows windows) override {
    return front_end_.Run(app, win32gui::ProgramWindows{std::move(windows.main_window),
                                                        std::move(windows.find_template)});
  }

 private:
  win32gui::Win32FrontEnd front_end_;
  NoProgress progress_;
};

}  // namespace

bool GuiBuilt() {
  return true;
}

// Windows always has a desktop to show windows on.
std::unique_ptr<GuiFrontEnd> OpenGuiFrontEnd(GuiProgram program, int& /*argc*/, char** /*argv*/) {
  return std::make_unique<Win32GuiFrontEnd>(program);
}

}  // namespace wxgui
