#pragma once

#include <string>
#include <string_view>

#include "tests/support/native_path.h"
#include "tests/support/product_fixture.h"
#include "tests/unfold/engine/fake_marlevo_window.h"
#include "unfold/engine/cmarlevo_ope.h"

// Tessaro's engine for settings only, on the product folder of the ladder's first rung, with a
// fake main window.
class EngineFixture : public test_support::ProductFixture {
 protected:
  // Writes "Parameter.ini" into the folder (relative to the temporary folder); its path.
  std::string WriteParameters(std::string_view folder, std::string_view text) const {
    return temp_.WriteFile(std::string(folder) + test_support::NativePath("/Parameter.ini"), text);
  }

  FakeMarlevoWindow window_;
  CMarlevoOpe engine_{{profile_, file_system_, ambrel_, collator_}, &window_};
};
