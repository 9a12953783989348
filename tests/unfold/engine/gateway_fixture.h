#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/other_windows.h"
#include "resources/program_modules.h"
#include "tests/support/engine_rig.h"
#include "tests/support/test_cad.h"
#include "tests/support/virtual_clock.h"
#include "tests/unfold/engine/fake_marlevo_program.h"
#include "tests/unfold/engine/fake_marlevo_window.h"
#include "unfold/engine/cmarlevo_ope.h"

// Tessaro's engine that reaches the engine rig's CAD (cadsim's model in the test's process),
// whose frame gives the window kCadWindow, with a fake main window and program, texts from
// Tessaro's English table and a program folder "program".
class GatewayFixture : public test_support::EngineRig {
 protected:
  static constexpr platform::WindowHandle kCadWindow{0x1001};

  GatewayFixture() : EngineRigOn(resources::TessaroModule(resources::kEnglish)) {
    cad_.Scenario().window_handle = static_cast<std::uint64_t>(kCadWindow);
  }

  MarlevoOpeCadPorts CadPorts() {
    return {cad_,       program_,   other_windows_, clock_,         loop_,
            processes_, resources_, editor_,        program_folder_};
  }

  // The lines of the add-in's unfold service only.
  std::vector<std::string> ServiceLines() const { return cad_.Lines("UnfoldBatchService"); }

  FakeMarlevoWindow window_;
  FakeMarlevoProgram program_;
  std::string program_folder_ = temp_.MakeFolder("program");
  CMarlevoOpe engine_{{profile_, file_system_, ambrel_, collator_}, &window_, CadPorts()};
};
