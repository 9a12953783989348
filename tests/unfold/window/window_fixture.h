#pragma once

#include <memory>

#include "resources/program_modules.h"
#include "tests/support/engine_rig.h"
#include "tests/support/test_cad.h"
#include "tests/support/virtual_clock.h"
#include "unfold/window/cmarlevo_dlg.h"

// Tessaro's main windows that only hold settings, on the engine rig with Tessaro's English
// tables.
class WindowFixture : public test_support::EngineRig {
 protected:
  using Rig = test_support::EngineRig;

  WindowFixture() : Rig(resources::TessaroModule(resources::kEnglish)) {}

  // A created main window with its defaults.
  std::unique_ptr<CMarlevoDlg> NewWindow() {
    auto window = std::make_unique<CMarlevoDlg>(loop_, resources_, Ports());
    EXPECT_TRUE(window->CreateMainWindow());
    return window;
  }

  MarlevoOpePorts Ports() { return {profile_, file_system_, ambrel_, collator_}; }
};
