#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/message_loop.h"
#include "framework/resource_context.h"
#include "platform/ambrel.h"
#include "platform/file_registry.h"
#include "platform/paths.h"
#include "platform/product_config.h"
#include "resources/program_modules.h"
#include "shared/cad/cad_identifiers.h"
#include "shared/cad/parametric_service.h"
#include "shared/cad/service_access.h"
#include "shared/cad/unfold_batch_service.h"
#include "shared/cad/window_handle.h"
#include "shared/startup/cprogram_startup.h"
#include "shared/startup/program_rules.h"
#include "shared/startup/program_service.h"
#include "shared/startup/startup_program.h"
#include "tests/support/fake_other_windows.h"
#include "tests/support/fake_processes.h"
#include "tests/support/recording_message_boxes.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_cad.h"
#include "tests/support/virtual_clock.h"

namespace startup_test {

// Names parameterised cases by their `name` field.
struct CaseName {
  // Works for any case type with a `name` field. GoogleTest needs these names to be unique and
  // made of letters, digits or underscores, so a case name holds no blanks.
  template <typename Param>
  std::string operator()(const ::testing::TestParamInfo<Param>& param_info) const {
    return param_info.param.name;
  }
};

// The program's windows, recording what start-up asks of them. Handing arguments passes them
// on to the add-in as Tessaro's window does.
class FakeStartupProgram final : public startup::StartupProgram {
 public:
  explicit FakeStartupProgram(cad::CadConnector& cad) : cad_(cad) {}

  void ShowSplash() override {
    calls.push_back("ShowSplash");
    splash = true;
  }
  // Counted apart from `calls`, so that the expected call lists don't depend on how long a wait
  // lasted.
  void RepaintSplash() override { ++splash_repaints; }
  void DestroySplash() override {
    // A call with no splash up leaves no entry, so a start with arguments shows no DestroySplash
    // in its list.
    if (splash) {
      calls.push_back("DestroySplash");
    }
    splash = false;
  }
  bool HasEngine() const override { return has_engine; }
  void HandArguments(bool started_with_arguments,
                     const std::vector<std::string>& arguments) override {
    std::string call = started_with_arguments ? "HandArguments on" : "HandArguments off";
    for (const std::string& argument : arguments) {
      call += " " + argument;
    }
    calls.push_back(call);
    if (pass_arguments_to_add_in) {
      std::shared_ptr<cad::UnfoldBatchService> service;
      // A service that can't be had is passed over silently; the entry in `calls` is already made
      // by then.
      if (cad::IsOk(cad::ObtainUnfoldBatchService(cad_, service))) {
        service->SetStartedWithArguments(cad::VariantBool::From(started_with_arguments));
        service->SetArguments(cad::TextArray(arguments));
      }
    }
  }
  bool CreateMainWindow() override {
    calls.push_back("CreateMainWindow");
    window = can_create_window;
    return window;
  }
  void RedrawMainWindow() override { calls.push_back("RedrawMainWindow"); }
  bool MainWindowExists() const override { return window; }
  void DestroyMainWindow() override {
    calls.push_back("DestroyMainWindow");
    window = false;
  }
  void BringMainWindowToFront() override { calls.push_back("BringMainWindowToFront"); }
  void RunRequestedFiles(const std::vector<std::string>& files) override {
    std::string call = "RunRequestedFiles";
    for (const std::string& file : files) {
      call += " " + file;
    }
    calls.push_back(call);
  }

  std::vector<std::string> calls;
  bool splash = false;
  int splash_repaints = 0;
  // Read afresh at each HasEngine call, so a test can take the engine away between start and exit.
  bool has_engine = true;
  bool can_create_window = true;
  bool window = false;
  bool pass_arguments_to_add_in = true;

 private:
  cad::CadConnector& cad_;
};

// One program's start-up on cadsim's CAD in the test's process, with a product folder in a
// temporary folder. The CAD program of the product folder starts that CAD under the new
// process's id.
class StartupTest : public ::testing::Test {
 protected:
  static constexpr const char* kProductKey = "SOFTWARE\\Korvane\\KorvaneSheetMetal";

  StartupTest() {
    config_.base_folder = temp_.MakeFolder("product");
    config_.product_key = kProductKey;
    config_.product_key_values = {{"Path", temp_.PathOf("product")}};
    registry_ = std::make_unique<platform::FileRegistry>(config_, temp_.PathOf("user.ini"));
    ambrel_ = std::make_unique<platform::Ambrel>(config_);
    windows_.AddWindow(CadWindow(), {});
    processes_.OnStart([this](const test_support::FakeProcesses::Started& started) {
      if (launch_on_start_ && started.executable == CadPath()) {
        cad_.LaunchCad(started.id);
      }
    });
    // This program and another of each kind run, so that every registration in the add-in
    // belongs to a live program; a test of a registration left behind lowers the counts.
    processes_.SetRunningCopies(std::string("tessaro").append(platform::kProgramSuffix), 2);
    processes_.SetRunningCopies(std::string("formiva").append(platform::kProgramSuffix), 2);
    processes_.OnEnd([this](platform::ProcessId id) {
      if (cad_.IsCadRunning() && cad_.ProcessId() == id) {
        cad_.Vanish();
      }
    });
  }

  // The CAD's main window, as its frame gives it.
  cad::WindowHandle CadWindow() { return cad::WindowHandle{cad_.Scenario().window_handle}; }

  std::string CadPath() const {
    return temp_.PathOf(std::string("product/sldwx/sldworks").append(platform::kProgramSuffix));
  }

  void MakeTessaro() { Make(startup::TessaroRules()); }
  void MakeFormiva() { Make(startup::FormivaRules()); }

  void Make(startup::ProgramRules rules) {
    const bool unfold = rules.kind == startup::ProgramKind::kUnfold;
    resources_ = std::make_unique<framework::ResourceContext>(
        unfold ? resources::TessaroModule(resources::kEnglish)
               : resources::FormivaModule(resources::kEnglish));
    if (unfold) {
      // The lambda looks the service up on each call. On failure it reaches startup_ through
      // LoseAddIn, so it must not be called before startup_ is set below.
      service_ = std::make_unique<startup::UnfoldProgramService>(
          [this]() -> std::shared_ptr<cad::UnfoldBatchService> {
            std::shared_ptr<cad::UnfoldBatchService> service;
            if (!cad::IsOk(cad::ObtainUnfoldBatchService(cad_, service))) {
              LoseAddIn();
              return nullptr;
            }
            return service;
          });
    } else {
      service_ = std::make_unique<startup::ParametricProgramService>(
          [this]() -> std::shared_ptr<cad::ParametricService> {
            std::shared_ptr<cad::ParametricService> service;
            if (!cad::IsOk(cad::ObtainParametricService(cad_, service))) {
              LoseAddIn();
              return nullptr;
            }
            return service;
          });
    }
    // Built last, since it is given the objects behind registry_, ambrel_, resources_ and
    // service_. A test that replaces one of them has to do so before Make.
    startup_ = std::make_unique<startup::CProgramStartup>(
        std::move(rules),
        startup::StartupPorts{cad_, processes_, *registry_, *ambrel_, clock_, loop_, windows_,
                              boxes_, *resources_, program_, *service_, report_});
  }

  // What an engine does when the add-in is gone: its message once, then the end.
  void LoseAddIn() {
    ++lost_add_in_;
    startup_->EndProgram();
  }

  // Initialise and the first idle call; whether the program is still going.
  bool Start(const std::vector<std::string>& arguments = {}) {
    // Both steps run whatever the first one did, and ExitInstance is left to the test. A requested
    // quit is the only sign of failure.
    startup_->Initialise(arguments);
    startup_->OnFirstIdle();
    return !loop_.QuitRequested();
  }

  std::vector<std::string> BoxTexts() const { return boxes_.Texts(); }

  test_support::TempFolder temp_;
  platform::ProductConfig config_;
  std::unique_ptr<platform::FileRegistry> registry_;
  std::unique_ptr<platform::Ambrel> ambrel_;
  test_support::VirtualClock clock_;
  framework::MessageLoop loop_{clock_};
  test_support::TestCad cad_{{}, 7};
  test_support::FakeProcesses processes_;
  test_support::FakeOtherWindows windows_;
  test_support::RecordingMessageBoxes boxes_;
  std::unique_ptr<framework::ResourceContext> resources_;
  FakeStartupProgram program_{cad_};
  std::unique_ptr<startup::ProgramService> service_;
  // Declared after the objects it is given, so that it is destroyed before them.
  std::unique_ptr<startup::CProgramStartup> startup_;
  bool launch_on_start_ = true;
  // Where start-up tells failures and take-overs; set before Make.
  report::RunReport* report_ = nullptr;
  // One for each failed service lookup; more than one would mean that start-up went on asking
  // after the loss.
  int lost_add_in_ = 0;
};

}  // namespace startup_test
