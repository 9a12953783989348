// Tessaro's program file: what the program says of itself, its dry run and its application
// object; the front end runs them on the chosen adapters.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "frontends/headless/headless_program.h"
#include "frontends/headless/utf8_arguments.h"
#include "frontends/wx/program_guis.h"
#include "unfold/app/cmarlevo_app.h"
#include "unfold/app/explain_run.h"

namespace {

headless::ProgramInfo TessaroInfo() {
  return headless::ProgramInfo{
      "tessaro",
      "Tessaro",
      "Has the CAD's sheet-metal add-in unfold 3D CAD files: define the sheet-metal attributes,\n"
      "unfold, save, and write HTML logs.",
      "IGES, STEP, ACIS, Parasolid, part and assembly files, user extensions",
      "Parameter.ini; the material table is Material.txt",
      TF_VERSION};
}

// Only describes how to explain, create and show the program; nothing runs until RunProgram calls
// one of the entries.
shell::ProgramEntry TessaroEntry() {
  return shell::ProgramEntry{
      [](const std::vector<std::string>& files, const startup::SystemPorts& system,
         std::ostream& out) {
        // No CAD connector is passed on, so explaining a run needs neither a CAD nor a main
        // window.
        return ExplainTessaroRun(files, system.profile, system.file_system, system.ambrel,
                                 system.program_folder, out);
      },
      [](framework::MessageLoop& loop, startup::ProgramPorts ports,
         std::vector<std::string> files) -> std::unique_ptr<startup::CProgramApp> {
        // The ports and files arrive by value and are moved into the application object, which the
        // caller then owns. The message loop is only referred to and must outlive that object.
        return std::make_unique<CMarlevoApp>(loop, std::move(ports), std::move(files));
      },
      wxgui::TessaroGui};
}

}  // namespace

#if defined(_WIN32)
// Windows hands the command line over as wide texts (-municode): they become UTF-8 here, once.
int wmain(int argc, wchar_t** argv) {
  headless::Utf8Arguments arguments(argc, argv);
  return headless::RunProgram(TessaroInfo(), TessaroEntry(), arguments.Count(), arguments.Argv());
}
#else
int main(int argc, char** argv) {
  return headless::RunProgram(TessaroInfo(), TessaroEntry(), argc, argv);
}
#endif
