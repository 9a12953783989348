#pragma once

#include <string>
#include <vector>

#include "resources/program_modules.h"
#include "tests/support/engine_rig.h"
#include "tests/unfold/engine/fake_marlevo_program.h"
#include "tests/unfold/engine/fake_marlevo_window.h"
#include "unfold/engine/cmarlevo_ope.h"

// Tessaro's engine that reaches the engine rig's in-process CAD, with a fake main window and
// program, texts from Tessaro's English table and a program folder "program".
class GatewayFixture : public test_support::EngineRig {
 protected:
  GatewayFixture() : test_support::EngineRig(resources::TessaroModule(resources::kEnglish)) {}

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
