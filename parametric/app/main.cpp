// Formiva's program file: what the program says of itself, its dry run and its application
// object; the front end runs them on the chosen adapters.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "frontends/headless/headless_program.h"
#include "frontends/headless/utf8_arguments.h"
#include "frontends/wx/program_guis.h"
#include "parametric/app/cformiva_app.h"
#include "parametric/app/explain_run.h"

namespace {

headless::ProgramInfo FormivaInfo() {
  return headless::ProgramInfo{
      "formiva",
      "Formiva",
      "Has the CAD's sheet-metal add-in build parametric sheet-metal models from Excel\n"
      "workbooks.",
      "workbooks: xls, xlsx, xlsm, xlsb",
      "ParametricParameter.ini",
      TF_VERSION};
}

shell::ProgramEntry FormivaEntry() {
  return shell::ProgramEntry{
      [](const std::vector<std::string>& files, const startup::SystemPorts& system,
         std::ostream& out) {
        return ExplainFormivaRun(files, system.profile, system.file_system, system.ambrel,
                                 system.registry, out);
      },
      [](framework::MessageLoop& loop, startup::ProgramPorts ports,
         std::vector<std::string> files) -> std::unique_ptr<startup::CProgramApp> {
        return std::make_unique<CFormivaApp>(loop, std::move(ports), std::move(files));
      },
      wxgui::FormivaGui};
}

}  // namespace

#if defined(_WIN32)
// Windows hands the command line over as wide texts (-municode): they become UTF-8 here, once.
int wmain(int argc, wchar_t** argv) {
  headless::Utf8Arguments arguments(argc, argv);
  return headless::RunProgram(FormivaInfo(), FormivaEntry(), arguments.Count(), arguments.Argv());
}
#else
int main(int argc, char** argv) {
  return headless::RunProgram(FormivaInfo(), FormivaEntry(), argc, argv);
}
#endif
