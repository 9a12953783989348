/*
 * Carries out the main window's requests for the About box, the add-in macro dialog and help,
 * using the adapters in the ports it was given. Folders, macro groups and the help language are
 * reached through the engine of the window passed to each call, so no window is kept here. The
 * only state of its own is the help cookie and the flag that pairs a successful help start with
 * one shutdown.
 */
#include "parametric/app/cformiva_app_services.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/dialog.h"
#include "framework/html_help.h"
#include "framework/modal_dialog.h"
#include "framework/resource_context.h"
#include "parametric/engine/formiva_control_ids.h"
#include "parametric/window/cformiva_dlg.h"
#include "resources/help_file.h"
#include "shared/cad/bstr.h"
#include "shared/cad/parametric_service.h"
#include "shared/cad/status.h"
#include "shared/macros/caddin_dlg.h"
#include "shared/macros/second_addin_check.h"

namespace {

// The About box of the program's own module.
constexpr int kAboutDialog = 100;

}  // namespace

// Ports, resources and collator are kept as references, so they must outlive this object.
CFormivaAppServices::CFormivaAppServices(const CFormivaAppPorts& ports,
                                         framework::ResourceContext& resources,
                                         const platform::Collator& collator)
    : ports_(ports), resources_(resources), collator_(collator) {}

void CFormivaAppServices::ShowAboutBox(CFormivaDlg& window) {
  // Must come before the lookup and last until the box closes: the template and the strings loaded
  // by the callback are both sought while it is in force.
  const framework::CTemporaryResourceOverride scope(resources_, &resources_.OwnModule());
  const framework::DialogTemplate* definition = resources_.FindDialog(kAboutDialog);
  if (definition == nullptr) {
    return;
  }
  framework::Dialog about;
  framework::DoModal(
      ports_.modal, about, *definition,
      [this](int id) -> std::optional<std::string> { return resources_.LoadString(id); }, &window);
}

void CFormivaAppServices::RunAddInDialog(CFormivaDlg& window) {
  const CAddInDlgPorts dialog_ports{resources_,         ports_.message_boxes, ports_.modal,
                                    ports_.file_system, ports_.processes,     ports_.editor};
  // The callbacks hold the window by reference, so it must stay alive for as long as the dialog
  // can call them.
  OpenAddInDlg(
      dialog_ports, FormivaAddInDlgSetup(), window.Engine().MacroFolder(),
      [&window] { return window.Engine().BuildMacroCatalogue(); }, &window,
      [&window](const std::vector<CMacroGroup>& groups) { window.AcceptMacroGroups(groups); },
      SecondAddInCheck(ports_.cad, collator_,
                       [&window] { window.SetChecked(formiva_ids::kCreateUnfoldDrawing, false); }));
}

void CFormivaAppServices::InitializeHelp(CFormivaDlg& /*window*/) {
  help_initialized_ = ports_.help.Initialize(help_cookie_);
}

// Asking for help without a reachable add-in does more than fail: GetParametricService then takes
// the lost-add-in path, which asks for the program's end.
void CFormivaAppServices::ShowHelp(CFormivaDlg& window) {
  std::shared_ptr<cad::ParametricService> service;
  if (!window.Engine().GetParametricService(service) || service == nullptr) {
    return;
  }
  cad::BStr language;
  if (!cad::IsOk(service->GetHelpLanguage(language))) {
    return;
  }
  service.reset();
  resources::ShowHelpFile(ports_.file_system, ports_.help, window.Engine().ProductFolder(),
                          language.Text(), resources::kFormivaHelpContext, &window);
}

void CFormivaAppServices::UninitializeHelp(CFormivaDlg& /*window*/) {
  if (help_initialized_) {
    ports_.help.Uninitialize(help_cookie_);
    help_initialized_ = false;
  }
}
