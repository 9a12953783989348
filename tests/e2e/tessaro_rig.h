#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/message_loop.h"
#include "framework/resource_context.h"
#include "platform/ambrel.h"
#include "platform/collation.h"
#include "platform/ini_profile.h"
#include "platform/posix/posix_file_system.h"
#include "resources/program_modules.h"
#include "shared/cad/cad_connector.h"
#include "tests/support/fake_other_windows.h"
#include "tests/support/fake_processes.h"
#include "tests/support/product_fixture.h"
#include "tests/support/temp_folder.h"
#include "tests/support/virtual_clock.h"
#include "tests/unfold/engine/fake_marlevo_program.h"
#include "tests/unfold/engine/fake_marlevo_window.h"
#include "unfold/engine/cmarlevo_ope.h"
#include "unfold/engine/marlevo_control_ids.h"

namespace e2e {

// Tessaro's engine as a test builds it around a CAD connector: real files in the temporary
// folder (product base folder "product", product settings "product-settings", program folder
// "program"), a fake main window, the program and the desktop recorded, virtual time.
class TessaroRig {
 public:
  // Makes the connector; it may hand the add-in's events to the rig's message loop.
  using ConnectorFactory =
      std::function<std::unique_ptr<cad::CadConnector>(framework::MessageLoop&)>;

  static constexpr platform::WindowHandle kCadWindow{0x1001};

  TessaroRig(const test_support::TempFolder& temp, const ConnectorFactory& make_connector)
      : temp_(temp), cad_(make_connector(loop_)) {
    windows_.AddWindow(kCadWindow, {4242, true, false, false, false});
    // The program restarts no CAD, and no process but the run log's viewer is started.
    program_.shut_down_result = false;
    program_.relaunch_result = false;
    viewer_.FailStarts(true);
    viewer_.FailListing(true);
  }

  // Makes the folder the target folder, in the history and in its field.
  void SetTarget(const std::string& folder) {
    window_.AddToFolderHistory(folder);
    window_.SetText(marlevo_ids::kTargetFolder, folder);
  }

  CMarlevoOpe& Engine() { return engine_; }
  FakeMarlevoWindow& Window() { return window_; }
  FakeMarlevoProgram& Program() { return program_; }

 private:
  const test_support::TempFolder& temp_;
  platform::IniProfile profile_;
  platform::PosixFileSystem file_system_;
  platform::Ambrel ambrel_{
      test_support::ProductConfigIn(temp_, {"product", "product-settings", std::nullopt})};
  platform::Collator collator_{1033};
  test_support::VirtualClock clock_;
  framework::MessageLoop loop_{clock_};
  framework::ResourceContext resources_{resources::TessaroModule(resources::kEnglish)};
  std::unique_ptr<cad::CadConnector> cad_;
  FakeMarlevoProgram program_;
  // The desktop: the run log's viewer is recorded, never started.
  test_support::FakeProcesses viewer_;
  test_support::FakeOtherWindows windows_;
  FakeMarlevoWindow window_;
  CMarlevoOpe engine_{
      {profile_, file_system_, ambrel_, collator_},
      &window_,
      MarlevoOpeCadPorts{*cad_, program_, windows_, clock_, loop_, viewer_, resources_,
                         TextEditorCommand{"editor", {}}, temp_.MakeFolder("program")}};
};

}  // namespace e2e
