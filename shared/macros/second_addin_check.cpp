/*
 * Finds out whether a second add-in is active by running a procedure of its macro in the running
 * CAD. IsSecondAddInActive picks the candidates from the groups, AnswersActive asks one of them,
 * and SecondAddInCheck wraps the question in a callable that runs a callback on a yes.
 */
#include "shared/macros/second_addin_check.h"

#include <cstdint>
#include <memory>
#include <utility>

#include "platform/collation.h"
#include "shared/cad/cad_application.h"
#include "shared/cad/cad_connector.h"
#include "shared/cad/status.h"

namespace {

constexpr const char* kSecondAddInMacro = "LuvenaAddin";
constexpr const char* kSecondAddInProcedure = "B22F713B_D70C_4149_BFF0_3D00A8225B2C";
// The module of a macro file is named after the macro with this number behind it.
constexpr const char* kModuleNumber = "1";

bool AnswersActive(cad::CadConnector& cad, const CMacroDisp& macro) {
  std::shared_ptr<cad::CadApplication> application;
  // A failed lookup and a null application both count as "not active", so the caller cannot tell
  // them from a no.
  if (!cad::IsOk(cad.GetRunningCad(application)) || !application) {
    return false;
  }
  std::int32_t error = 0;
  cad::VariantBool result;
  // The module name follows the macro's own spelling, not the constant's: a file named
  // "luvenaaddin" is asked for module "luvenaaddin1".
  const cad::Status status = application->RunMacro(macro.Path(), macro.Name() + kModuleNumber,
                                                   kSecondAddInProcedure, 0, error, result);
  return cad::IsOk(status) && result.IsTrue();
}

}  // namespace

bool IsSecondAddInActive(const std::vector<CMacroGroup>& groups, cad::CadConnector& cad,
                         const platform::Collator& collator) {
  for (const CMacroGroup& group : groups) {
    for (const CMacroDisp& macro : group.MacroList()) {
      // The cheap tests come first, so the CAD is called only for switched-on macros of the right
      // name.
      if (macro.IsOn() && collator.EqualsIgnoreCase(macro.Name(), kSecondAddInMacro) &&
          AnswersActive(cad, macro)) {
        return true;
      }
    }
  }
  return false;
}

std::function<void(const std::vector<CMacroGroup>&)> SecondAddInCheck(
    cad::CadConnector& cad, const platform::Collator& collator, std::function<void()> on_active) {
  return
      [&cad, &collator, on_active = std::move(on_active)](const std::vector<CMacroGroup>& groups) {
        if (IsSecondAddInActive(groups, cad, collator) && on_active) {
          on_active();
        }
      };
}
