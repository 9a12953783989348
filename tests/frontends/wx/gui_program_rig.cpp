#include "tests/frontends/wx/gui_program_rig.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/timer.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "cadsim/scenario.h"
#include "parametric/app/cformiva_app.h"
#include "parametric/window/cformiva_dlg.h"
#include "platform/desktop_text_editor.h"
#include "platform/other_windows.h"
#include "tests/frontends/wx/wx_driving.h"
#include "unfold/app/cmarlevo_app.h"
#include "unfold/window/cmarlevo_dlg.h"

namespace gui_test {
namespace {

namespace fs = std::filesystem;

// CloseByButton looks this id up among the main window's controls; an id without a native control
// makes Native throw.
constexpr int kTessaroClose = 1049;
// The CAD's process id, which the windows of the CAD's process carry.
constexpr std::uint32_t kCadProcessId = 4242;
constexpr int kFormivaClose = 8002;

std::string SampleFolder(Program program) {
  return std::string(TF_SAMPLES_DIR) + "/targets/" +
         (program == Program::kTessaro ? "unfold" : "parametric");
}

// The sample's settings name the work copy as their target folder.
void PointSettingsAt(const std::string& file, const std::string& folder) {
  std::ifstream in(file);
  std::string text;
  std::string line;
  while (std::getline(in, line)) {
    // Matches only at the start of a line. Other lines pass through unchanged, and a file without
    // this key gets none added.
    if (line.rfind("TargetPath=", 0) == 0) {
      line = "TargetPath=" + folder;
    }
    text += line + "\n";
  }
  // The same file is truncated next, so all of it must already be in `text`.
  in.close();
  std::ofstream(file, std::ios::trunc) << text;
}

}  // namespace

// An empty variable counts as unset. The error code overload keeps a failed creation from
// throwing, so the path comes back either way.
std::string ScreenshotFolder() {
  const char* named = std::getenv("TF_SCREENSHOT_DIR");
  const std::string folder = named != nullptr && *named != '\0'
                                 ? std::string(named)
                                 : std::string(TF_BINARY_DIR) + "/gui-screenshots";
  std::error_code error;
  fs::create_directories(folder, error);
  return folder;
}

GuiProgramRig::GuiProgramRig(Program program, Language language, Time time)
    : program_(program),
      cad_(cadsim::Scenario{}, kCadProcessId),
      title_watch_([this](const std::string& /*progress*/) {
        // Looked up at each report, because the window may have no binding yet; that report is
        // then recorded as an empty title.
        const wxgui::DialogBinding* binding = front_end_->Windows().BindingOf(main_window_());
        titles_seen_.push_back(
            binding == nullptr ? "" : binding->Window().GetTitle().ToStdString(wxConvUTF8));
      }) {
  job_ = temp_.MakeFolder("job");
  fs::copy(SampleFolder(program), job_, fs::copy_options::recursive);
  // Each program reads its own settings file, and both must name the copy, or a run would work on
  // the folder named in the sample.
  PointSettingsAt(
      job_ + (program == Program::kTessaro ? "/Parameter.ini" : "/ParametricParameter.ini"), job_);
  config_.file_path = temp_.PathOf("product.ini");
  config_.base_folder = temp_.MakeFolder("product");
  config_.settings_folder = temp_.MakeFolder("product/settings");
  temp_.MakeFolder("product/UserMacros");
  temp_.WriteFile("product/UserMacros/CheckThickness.swp", "macro");
  temp_.WriteFile("product/UserMacros/ExportReport.swp", "macro");
  temp_.MakeFolder("program");
  temp_.WriteFile("program/Material.txt", "FILENAME\tMATERIAL\tTHICKNESS\n");
  config_.product_key = "SOFTWARE\\Korvane\\KorvaneSheetMetal";
  config_.product_key_values = {{"Path", config_.base_folder}, {"Version", "2026.1"}};
  // The registry and Ambrel are built from config_, so its paths and key values have to be filled
  // in before this.
  registry_ = std::make_unique<platform::FileRegistry>(config_);
  ambrel_ = std::make_unique<platform::Ambrel>(config_);
  help_ = std::make_unique<framework::ViewerHtmlHelp>(processes_, file_system_);

  const bool japanese = language == Language::kJapanese;
  cad_.Scenario().language = japanese ? "japanese" : "english";
  cad_.Scenario().log_folder = temp_.MakeFolder("logs");
  // The CAD's memory names the same target folder as the settings file, for both programs'
  // services.
  cad_.Memory().unfold.target_folder = job_;
  cad_.Memory().parametric.target_folder = job_;
  windows_.AddWindow(platform::WindowHandle{cad_.Scenario().window_handle},
                     {kCadProcessId, true, false, false, false});

  if (time == Time::kVirtual) {
    loop_ = std::make_unique<framework::MessageLoop>(virtual_clock_);
  } else {
    loop_ = std::make_unique<framework::MessageLoop>(real_clock_);
  }
  wxgui::GuiProgram gui;
  gui.title = program == Program::kTessaro ? "Tessaro" : "Formiva";
  gui.icon = program == Program::kTessaro ? "tessaro_icon" : "formiva_icon";
  front_end_ = std::make_unique<wxgui::WxFrontEnd>(std::move(gui));
  MakeApp();
}

// The windows close while the app still lives, since main_window_ and find_template_ hold a raw
// pointer to it. The front end goes after the app, which was given its message boxes, pickers and
// progress.
GuiProgramRig::~GuiProgramRig() {
  front_end_->Windows().CloseAll();
  app_.reset();
  front_end_.reset();
  // Windows closed above are deleted by the toolkit's next idle time.
  wxTheApp->ProcessIdle();
}

// Dereferences the registry, Ambrel, help and front end, so all of them must exist before MakeApp
// calls this.
startup::ProgramPorts GuiProgramRig::Ports(const platform::TextEditorCommand& editor) {
  return startup::ProgramPorts{
      cad_,
      startup::SystemPorts{profile_, file_system_, processes_, *registry_, *ambrel_, windows_,
                           editor, temp_.PathOf("program")},
      framework::FrontEndPorts{front_end_->MessageBoxes(), front_end_->FolderPicker(),
                               front_end_->ColorPicker(), front_end_->ModalDialogs()},
      *help_, reports_.get()};
}

void GuiProgramRig::MakeApp() {
  // Made before the app, because Ports passes this pointer on. The window's progress comes first,
  // so the title watch reads the title after it has changed.
  reports_ = std::make_unique<report::ReportTee>(front_end_->Progress(), title_watch_);
  const platform::TextEditorCommand editor{"true", {}};
  if (program_ == Program::kTessaro) {
    auto app = std::make_unique<CMarlevoApp>(*loop_, Ports(editor), std::vector<std::string>{});
    CMarlevoApp* raw = app.get();
    // A lookup rather than a stored dialog: the main window is asked for afresh at each call and
    // can be null before the app has started.
    main_window_ = [raw]() -> framework::Dialog* { return raw->MainWindow(); };
    find_template_ = [raw](int id) { return raw->Resources().ProgramModule().FindDialog(id); };
    app_ = std::move(app);
  } else {
    auto app = std::make_unique<CFormivaApp>(*loop_, Ports(editor), std::vector<std::string>{});
    CFormivaApp* raw = app.get();
    main_window_ = [raw]() -> framework::Dialog* { return raw->MainWindow(); };
    find_template_ = [raw](int id) { return raw->Resources().ProgramModule().FindDialog(id); };
    app_ = std::move(app);
  }
  front_end_->Windows().SetMainWindow(main_window_);
  front_end_->Windows().SetTemplates(find_template_);
}

std::string GuiProgramRig::ProgramIni() const {
  return config_.settings_folder +
         (program_ == Program::kTessaro ? "/Tessaro.ini" : "/Formiva.ini");
}

bool GuiProgramRig::StartUp() {
  if (!app_->Start()) {
    return false;
  }
  // The first turn runs the start-up work and syncs the windows; without it there would be no
  // binding to wait for.
  Turn();
  wxgui::DialogBinding* binding = front_end_->Windows().BindingOf(main_window_());
  return binding != nullptr && PumpUntil([binding] { return binding->Window().IsShownOnScreen(); },
                                         std::chrono::seconds(5));
}

// The order matters: the loop changes the models, SyncAll copies them to the native windows, and
// Yield lets the toolkit handle the events that result.
void GuiProgramRig::Turn() {
  loop_->RunUntilIdle();
  front_end_->Windows().SyncAll();
  Yield();
}

void GuiProgramRig::Let(std::chrono::milliseconds duration) {
  loop_->RunFor(static_cast<std::uint32_t>(duration.count()));
  Turn();
}

bool GuiProgramRig::LetUntil(const std::function<bool()>& done, std::chrono::milliseconds step,
                             std::chrono::seconds bound) {
  // The condition is tested before each step, so no time passes when it already holds, and again
  // after it. With a step of 100 ms, something due at 250 ms is seen after the third step, at 300
  // ms.
  return PumpUntil(
      [this, &done, step] {
        if (done()) {
          return true;
        }
        Let(step);
        return done();
      },
      bound);
}

int GuiProgramRig::CloseByButton() {
  Click(Native(program_ == Program::kTessaro ? kTessaroClose : kFormivaClose));
  Turn();
  return app_->Finish();
}

int GuiProgramRig::RunReal(const std::function<void()>& script, std::chrono::seconds bound) {
  bool started = false;
  bool timed_out = false;
  // Called on every turn of the front end; `started` is set before the script is queued, so later
  // turns cannot queue it twice.
  front_end_->SetTurnObserver([this, &started, &script] {
    if (started) {
      return;
    }
    wxgui::DialogBinding* binding = front_end_->Windows().BindingOf(main_window_());
    if (binding == nullptr || !binding->Window().IsShown()) {
      return;
    }
    started = true;
    // Outside the turn, as a user's actions come.
    wxTheApp->CallAfter([this, &script] {
      script();
      // A script that closed the program itself has already requested the quit; otherwise the
      // casts find which program is running and stop it.
      if (!loop_->QuitRequested()) {
        if (auto* tessaro = dynamic_cast<CMarlevoApp*>(app_.get())) {
          tessaro->RequestStop();
        } else if (auto* formiva = dynamic_cast<CFormivaApp*>(app_.get())) {
          formiva->RequestStop();
        }
      }
    });
  });
  wxTimer watchdog;
  watchdog.Bind(wxEVT_TIMER, [this, &timed_out](wxTimerEvent&) {
    timed_out = true;
    // Both loops are told to end: the framework's, and the toolkit's that carries it.
    loop_->RequestQuit(-1);
    wxTheApp->ExitMainLoop();
  });
  // wxTimer takes milliseconds: a bound of 30 seconds becomes 30000.
  watchdog.StartOnce(static_cast<int>(bound.count() * 1000));
  const int exit_code = front_end_->Run(*app_, wxgui::AppWindows{main_window_, find_template_});
  watchdog.Stop();
  // The observer refers to this call's locals, so it must be gone before they are.
  front_end_->SetTurnObserver(nullptr);
  // The flag decides, whatever code Run returned after being cut off.
  return timed_out ? -1 : exit_code;
}

framework::Dialog& GuiProgramRig::MainModel() const {
  return *main_window_();
}

// Throws instead of returning null, so a test that acts too early fails with a message.
wxgui::DialogBinding& GuiProgramRig::MainBinding() const {
  wxgui::DialogBinding* binding = front_end_->Windows().BindingOf(main_window_());
  if (binding == nullptr) {
    throw std::runtime_error("the main window is not shown");
  }
  return *binding;
}

wxWindow& GuiProgramRig::Native(int id) const {
  wxWindow* native = MainBinding().NativeControl(id);
  if (native == nullptr) {
    throw std::runtime_error("no native control " + std::to_string(id));
  }
  return *native;
}

std::vector<std::string> GuiProgramRig::HandedOver() const {
  std::vector<std::string> lines;
  for (const std::string& line : cad_.Lines()) {
    // Keeps the whole journal line, call name and arguments, in the order of the calls; one prefix
    // belongs to each program's service.
    if (line.starts_with("UnfoldBatchService.SetFileEntry(") ||
        line.starts_with("ParametricService.AddWorkbook(")) {
      lines.push_back(line);
    }
  }
  return lines;
}

}  // namespace gui_test
