#include "shared/startup/cprogram_startup.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "framework/message_boxes.h"
#include "framework/resource_context.h"
#include "platform/ambrel.h"
#include "platform/clock.h"
#include "platform/other_windows.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "resources/language_library.h"
#include "shared/cad/addin_hub.h"
#include "shared/cad/bstr.h"
#include "shared/cad/cad_application.h"
#include "shared/cad/cad_connector.h"
#include "shared/cad/service_access.h"
#include "shared/report/run_report.h"
#include "shared/startup/addin_event_sink.h"
#include "shared/startup/cad_waits.h"
#include "shared/startup/instance_checks.h"
#include "shared/startup/language_locale.h"
#include "shared/startup/program_service.h"
#include "shared/startup/stale_registration.h"
#include "shared/startup/startup_program.h"

namespace startup {
namespace {

// A program's name as the operator knows it: its executable without the system's ending.
std::string ProgramName(std::string_view executable) {
  if (!platform::kProgramSuffix.empty() && executable.ends_with(platform::kProgramSuffix)) {
    executable.remove_suffix(platform::kProgramSuffix.size());
  }
  return std::string(executable);
}

// Pause of the wait for a CAD this program started to show up by its process id.
constexpr std::uint32_t kCadObjectPauseMs = 100;
// The parametric program's waits for the CAD window and for its service.
constexpr int kParametricWaitRounds = 119;
// 119 rounds of 500 ms let each of the two waits sleep for at most 59.5 seconds.
constexpr std::uint32_t kParametricWaitPauseMs = 500;

}  // namespace

// rules_ is declared before sink_, so its kind is already set when the sink is made; the parameter
// has been moved from by then.
CProgramStartup::CProgramStartup(ProgramRules rules, StartupPorts ports, CadProgram cad_program)
    : rules_(std::move(rules)),
      ports_(ports),
      cad_program_(std::move(cad_program)),
      sink_(std::make_shared<AddInEventSink>(*this, rules_.kind)) {}

CProgramStartup::~CProgramStartup() {
  // The add-in may still hold the sink; it must not reach this object any more.
  sink_->Detach();
}

void CProgramStartup::Initialise(const std::vector<std::string>& arguments) {
  registered_ = false;
  event_cookie_ = 0;
  arguments_ = ReadStartArguments(arguments, rules_.strip_quotes);
  if (!arguments_.started_with_arguments) {
    ports_.program.ShowSplash();
  }
}

void CProgramStartup::OnFirstIdle() {
  if (started_) {
    return;
  }
  // Set before the start-up runs, so that an idle call arriving while it pumps messages cannot
  // begin a second pass.
  started_ = true;
  const bool up = RunStartup();
  // After a success CreateMainWindow has already destroyed the splash, so DestroySplash must bear
  // a second call.
  ports_.program.DestroySplash();
  if (!up) {
    EndProgram();
  }
}

bool CProgramStartup::RunStartup() {
  if (!cad::IsOk(ports_.cad.ResolveCadClass())) {
    return Fail(ports_.cad.UnreachableReason());
  }
  std::shared_ptr<cad::CadApplication> cad = GetRunningCad();
  if (cad == nullptr) {
    cad = StartCad();
    if (cad == nullptr) {
      return Fail(start_failure_);
    }
  }
  if (!ApplyLanguage(*cad)) {
    return Fail("the CAD does not answer (its language could not be read); restart the CAD");
  }
  if (!WaitForAddIn(*cad, ports_.clock, rules_.add_in_retries, rules_.add_in_pause_ms)) {
    ShowMessage(rules_.add_in_missing_message);
    return false;
  }
  if (rules_.wait_for_cad_window) {
    if (!WaitForParametricService(*cad)) {
      return Fail("the main window could not be prepared");
    }
  } else if (!ports_.program.HasEngine()) {
    return Fail("the main window could not be prepared");
  }
  cad.reset();
  AdviseEvents();

  if (rules_.hand_over == ArgumentHandOver::kBeforeChecks) {
    ports_.program.HandArguments(arguments_.started_with_arguments, arguments_.arguments);
  }
  // A lost add-in on the way has ended the program already (with the engine's message).
  if (end_requested_) {
    return false;
  }
  const InstanceVerdict verdict = CheckInstances(ports_.service, rules_);
  if (!verdict.reached || end_requested_) {
    return false;
  }
  if (!verdict.may_start && !TakeOverStaleRegistration(verdict)) {
    if (verdict.message != 0) {
      ShowMessage(verdict.message);
    } else {
      Fail("another " + ProgramName(rules_.own_executable) + " is already running with this CAD");
    }
    return false;
  }
  if (rules_.hand_over == ArgumentHandOver::kAfterChecksWhenAny && !arguments_.arguments.empty()) {
    ports_.program.HandArguments(true, arguments_.arguments);
  }
  ports_.service.SetOwnRegistered(true);
  registered_ = true;
  if (end_requested_) {
    return false;
  }
  if (!CreateMainWindow()) {
    return Fail("the main window could not be created");
  }
  return true;
}

bool CProgramStartup::Fail(const std::string& reason) {
  if (ports_.report != nullptr && !reason.empty()) {
    ports_.report->StartupFailed(reason);
  }
  return false;
}

bool CProgramStartup::TakeOverStaleRegistration(const InstanceVerdict& verdict) {
  // A registration stays behind when its program could not run its exit step (killed, power
  // lost); without a look at the running programs it would refuse every later start.
  if (verdict.own_registered &&
      !IsRegistrationStale(ports_.processes, rules_.own_executable, true)) {
    return false;
  }
  if (verdict.other_registered &&
      !IsRegistrationStale(ports_.processes, rules_.other_executable, false)) {
    return false;
  }
  if (!verdict.own_registered && !verdict.other_registered) {
    return false;
  }
  const std::string stale =
      ProgramName(verdict.own_registered ? rules_.own_executable : rules_.other_executable);
  if (ports_.report != nullptr) {
    ports_.report->Notice("the add-in still marked " + stale + " as running, but no " + stale +
                          " process runs: taking over its registration");
  }
  return true;
}

std::shared_ptr<cad::CadApplication> CProgramStartup::GetRunningCad() {
  std::shared_ptr<cad::CadApplication> cad;
  if (!cad::IsOk(ports_.cad.GetRunningCad(cad))) {
    return nullptr;
  }
  return cad;
}

std::shared_ptr<cad::CadApplication> CProgramStartup::StartCad() {
  // Comes before the start because the CAD looks at the key when it starts.
  RegisterAddInAutoload(ports_.registry);
  const std::string path =
      CadProgramPath(ports_.ambrel.DirAmbrel(platform::Ambrel::kProductBase), cad_program_);
  if (path.empty()) {
    start_failure_ =
        "no CAD runs and the product folder is not configured: set BaseFolder in the product "
        "configuration (TESSARO_PRODUCT_CONFIG, else ~/.config/korvane/product.ini)";
    return nullptr;
  }
  const std::optional<platform::ProcessId> started =
      ports_.processes.Start(path, {}, platform::ShowState::kNormal);
  if (!started) {
    start_failure_ = "the CAD could not be started from " + path +
                     " (check BaseFolder in the product configuration)";
    return nullptr;
  }
  // Written ahead for the two waits below, which share one null return.
  start_failure_ = "the CAD started from " + path + " never became ready on the session bus";
  // Kept at once, so that a start-up that fails while the CAD comes up still ends it.
  launched_cad_ = *started;
  // This wait pumps no messages, so the splash is repainted by hand in each round, about every 100
  // ms.
  std::shared_ptr<cad::CadApplication> cad =
      WaitForCadObject(ports_.cad, ports_.processes, ports_.clock, *started, kCadObjectPauseMs,
                       [this] { ports_.program.RepaintSplash(); });
  if (cad == nullptr || !WaitUntilCadReady(*cad, ports_.processes, ports_.clock, *started)) {
    return nullptr;
  }
  std::uint32_t reported = 0;
  // The CAD may report another process id than the one started; that id is then the one to end
  // later. A failed call or 0 keeps the started id.
  if (cad::IsOk(cad->GetProcessId(reported)) && reported != 0) {
    launched_cad_ = reported;
  }
  return cad;
}

// A missing registry value gives an empty folder, with which ApplyLanguage loads no language
// library.
std::string CProgramStartup::ProgramFolder() const {
  if (rules_.program_folder == ProgramFolderSource::kProductBase) {
    return ports_.ambrel.DirAmbrel(platform::Ambrel::kProductBase);
  }
  return ports_.registry
      .ReadLocalMachineString(ports_.ambrel.RegAmbrel(platform::Ambrel::kProductBase), "Path")
      .value_or(std::string());
}

bool CProgramStartup::ApplyLanguage(cad::CadApplication& cad) {
  cad::BStr language;
  if (!cad::IsOk(cad.GetLanguage(language))) {
    return false;
  }
  thread_locale_ = LocaleIdForLanguage(language.Text());
  if (rules_.own_module) {
    ports_.resources.SetOwnModule(rules_.own_module(thread_locale_));
  }
  // Back to the own module first, so that a repeated call, as after a CAD restart, does not rest
  // on an earlier language's library when no folder is known.
  ports_.resources.UseOwnModule();
  const std::string folder = ProgramFolder();
  // Without a program folder the library would be looked for relative to the current folder.
  if (!folder.empty()) {
    ports_.resources.SetLanguageLibrary(
        resources::LoadLanguageLibrary(folder, language.Text(), rules_.language_library));
  }
  return true;
}

// Gives false only for a missing engine. A window that stays hidden or a service that never gets
// ready uses up its rounds, and the start-up goes on.
bool CProgramStartup::WaitForParametricService(cad::CadApplication& cad) {
  const cad::WindowHandle window = CadMainWindow(cad);
  if (window != platform::kNoWindow) {
    WaitUntilWindowVisible(ports_.windows, ports_.loop, ports_.clock, window, kParametricWaitRounds,
                           kParametricWaitPauseMs);
  }
  if (!ports_.program.HasEngine()) {
    return false;
  }
  // Asking the service can end the program, hence the test in each round. The result is still true
  // then; RunStartup stops at its own check of end_requested_.
  for (int round = 0; round < kParametricWaitRounds && !end_requested_; ++round) {
    if (ports_.service.IsServiceReady().value_or(false)) {
      break;
    }
    ports_.clock.Sleep(kParametricWaitPauseMs);
  }
  return true;
}

// A failure here is not fatal: event_cookie_ stays 0 and the program runs without the add-in's
// events.
void CProgramStartup::AdviseEvents() {
  std::shared_ptr<cad::AddInHub> hub;
  if (!cad::IsOk(cad::ObtainAddInHub(ports_.cad, hub)) || hub == nullptr) {
    return;
  }
  std::uint32_t cookie = 0;
  if (cad::IsOk(hub->Advise(sink_, cookie))) {
    event_cookie_ = cookie;
  }
}

bool CProgramStartup::CreateMainWindow() {
  {
    // The override covers only the creation, so the window is built from the program's resources
    // and the previous setting returns on either way out.
    const framework::CTemporaryResourceOverride scope(ports_.resources);
    if (!ports_.program.CreateMainWindow()) {
      return false;
    }
  }
  ports_.program.DestroySplash();
  ports_.program.RedrawMainWindow();
  return true;
}

std::string CProgramStartup::MessageText(int string_id) {
  const framework::CTemporaryResourceOverride scope(ports_.resources);
  return ports_.resources.LoadStringOrEmpty(string_id);
}

void CProgramStartup::ShowMessage(int string_id) {
  const std::string text = MessageText(string_id);
  std::string caption = rules_.caption;
  // Caption id 0 selects the fixed caption; another id is loaded like the message, in the
  // program's current language.
  if (rules_.caption_string_id != 0) {
    caption = MessageText(rules_.caption_string_id);
  }
  ports_.message_boxes.Show(text, caption, framework::kMbOk | framework::kMbIconError,
                            ports_.program.MessageOwner());
}

}  // namespace startup
