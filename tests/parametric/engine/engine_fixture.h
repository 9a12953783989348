#pragma once

#include <string>
#include <string_view>

#include "parametric/engine/cformiva_ope.h"
#include "platform/file_registry.h"
#include "resources/program_modules.h"
#include "tests/parametric/engine/fake_formiva_window.h"
#include "tests/parametric/engine/formiva_folders.h"
#include "tests/support/engine_rig.h"
#include "tests/support/test_cad.h"
#include "tests/support/virtual_clock.h"

// Formiva's engine on the engine rig with Formiva's folders and English tables, cadsim's CAD,
// the registry stand-in and a fake main window.
class EngineFixture : public test_support::EngineRig {
 protected:
  EngineFixture() : EngineRigOn(resources::FormivaModule(resources::kEnglish), FormivaFolders()) {}

  FormivaOpePorts Ports() {
    return {profile_, file_system_,   ambrel_,        registry_,  collator_,
            cad_,     other_windows_, message_boxes_, resources_, [this] { ++end_program_calls_; }};
  }

  // The same ports with another product configuration and no EndProgram.
  FormivaOpePorts PortsWith(const platform::Ambrel& ambrel) {
    return {profile_, file_system_,   ambrel,         registry_,  collator_,
            cad_,     other_windows_, message_boxes_, resources_, {}};
  }

  // Writes "ParametricParameter.ini" into the folder (relative to the temporary folder) and
  // returns the folder's full path.
  std::string WriteSettings(std::string_view folder, std::string_view text) const {
    temp_.WriteFile(std::string(folder) + "/ParametricParameter.ini", text);
    return temp_.PathOf(folder);
  }

  platform::FileRegistry registry_{config_, temp_.PathOf("user-registry.ini")};
  int end_program_calls_ = 0;
  FakeFormivaWindow window_;
  CFormivaOpe engine_{Ports(), &window_};
};
