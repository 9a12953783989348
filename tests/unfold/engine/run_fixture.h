#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/other_windows.h"
#include "platform/paths.h"
#include "resources/program_modules.h"
#include "shared/cad/value_text.h"
#include "tests/support/engine_rig.h"
#include "tests/support/native_path.h"
#include "tests/support/test_cad.h"
#include "tests/support/virtual_clock.h"
#include "tests/unfold/engine/fake_marlevo_program.h"
#include "tests/unfold/engine/fake_marlevo_window.h"
#include "unfold/engine/cmarlevo_ope.h"
#include "unfold/engine/material_tables.h"
#include "unfold/engine/processing_log.h"
#include "unfold/engine/run_pipeline.h"
#include "unfold/engine/unfold_gateway.h"

namespace run_test {

inline constexpr platform::WindowHandle kCadWindow{0x1001};

}  // namespace run_test

// The run rig: Tessaro's run pipeline built by hand on the engine rig (its CAD, cadsim's model in
// the test's process, logging into "logs"; the windows of other programs with the CAD's main
// window; processes as the viewer of the logs; virtual time), with a fake main window and
// program and a program folder "program".
class RunFixture : public test_support::EngineRig {
 protected:
  RunFixture() : EngineRigOn(resources::TessaroModule(resources::kEnglish)) {
    other_windows_.AddWindow(run_test::kCadWindow, {4242, true, false, false, false});
    cad_.Scenario().window_handle = static_cast<std::uint64_t>(run_test::kCadWindow);
    cad_.Scenario().log_folder = temp_.MakeFolder("logs");
  }

  // A folder with the given files (relative to the temporary folder); the folder's path.
  std::string FolderWith(const std::string& folder, const std::vector<std::string>& files) {
    const std::string path = temp_.MakeFolder(folder);
    for (const std::string& file : files) {
      temp_.WriteFile(folder + test_support::NativePath("/") + file, "data");
    }
    return path;
  }

  // Makes the folder the target folder, as the window's history and field hold it.
  void SetTarget(const std::string& folder) { window_.AddToFolderHistory(folder); }

  // The journal with the temporary folder written as "<tmp>"; of one interface when given.
  std::vector<std::string> Journal(std::string_view object = {}) const {
    std::vector<std::string> lines = object.empty() ? cad_.Lines() : cad_.Lines(object);
    for (std::string& line : lines) {
      for (std::size_t at = line.find(temp_.Path()); at != std::string::npos;
           at = line.find(temp_.Path())) {
        line.replace(at, temp_.Path().size(), "<tmp>");
      }
      // On Windows the journal writes each '\' of a path as "\\": the temporary folder so
      // written is "<tmp>" too, and the separators are '/' as the cases write them.
      if constexpr (platform::kPathSeparator == '\\') {
        const std::string quoted = cad::ValueText(cad::BStr(temp_.Path()));
        const std::string escaped = quoted.substr(1, quoted.size() - 2);
        for (std::size_t at = line.find(escaped); at != std::string::npos;
             at = line.find(escaped)) {
          line.replace(at, escaped.size(), "<tmp>");
        }
        for (std::size_t at = line.find("\\\\"); at != std::string::npos;
             at = line.find("\\\\", at + 1)) {
          line.replace(at, 2, "/");
        }
      }
    }
    return lines;
  }
  std::vector<std::string> ServiceLines() const { return Journal("UnfoldBatchService"); }

  // The options of a "Parameter.ini" with this "Options" section.
  void LoadOptions(const std::string& options) {
    engine_.LoadOptions(temp_.WriteFile("options/Parameter.ini", "[Options]\n" + options));
  }

  bool Run(const std::vector<std::string>& paths, bool per_folder = false,
           const std::string& table = "") {
    return run_.RunBatch(paths, std::vector<std::string>(paths.size()), per_folder, table);
  }

  FakeMarlevoProgram program_;
  FakeMarlevoWindow window_;
  CMarlevoOpe engine_{{profile_, file_system_, ambrel_, collator_}, &window_};
  CUnfoldGateway gateway_{{cad_, program_, other_windows_, clock_, loop_, file_system_}};
  CMaterialTables tables_{{file_system_, clock_, processes_, program_, resources_, editor_,
                           temp_.MakeFolder("program")}};
  CProcessingLog log_{{file_system_, processes_, other_windows_, clock_, loop_}};
  CRunPipeline run_{{gateway_, tables_, log_, file_system_, other_windows_, clock_}, engine_};
};
