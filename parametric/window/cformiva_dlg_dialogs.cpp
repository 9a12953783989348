// The main window's dialogs and help: the add-in macro dialog ("Add-Ins"), the About box of the
// system menu, and the help viewer.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/html_help.h"
#include "framework/modal_dialog.h"
#include "framework/resource_context.h"
#include "parametric/engine/formiva_control_ids.h"
#include "parametric/engine/formiva_string_ids.h"
#include "parametric/window/cformiva_dlg.h"
#include "platform/file_system.h"
#include "resources/help_file.h"
#include "shared/cad/bstr.h"
#include "shared/cad/parametric_service.h"
#include "shared/cad/status.h"
#include "shared/macros/caddin_dlg.h"
#include "shared/macros/second_addin_check.h"

namespace {

namespace ids = formiva_ids;
namespace strings = formiva_strings;

// The About box of the program's own module.
constexpr int kAboutDialog = 100;

}  // namespace

// A target macro folder that is unset or cannot be listed ends here with the folder error and no
// dialog opens. Otherwise the dialog gets callbacks into this window: one builds the catalogue
// through the engine, one hands accepted groups to AcceptMacroGroups.
void CFormivaDlg::OpenAddIns() {
  // A folder that exists lists at least its "." entry, as the platform's search does.
  const std::string folder = engine_->MacroFolder();
  if (folder.empty() || ports_.engine.file_system.FindFiles(folder, "*.*").empty()) {
    ShowError(strings::kFolderMissing);
    return;
  }
  // The members are filled by position, so their order here must follow the declaration of the
  // struct.
  const CAddInDlgPorts dialog_ports{ports_.engine.resources, ports_.front_end.message_boxes,
                                    ports_.front_end.modal,  ports_.engine.file_system,
                                    ports_.processes,        ports_.editor};
  OpenAddInDlg(
      dialog_ports, FormivaAddInDlgSetup(), folder,
      [this] { return engine_->BuildMacroCatalogue(); }, this,
      [this](const std::vector<CMacroGroup>& groups) { AcceptMacroGroups(groups); },
      SecondAddInCheck(ports_.engine.cad, ports_.engine.collator,
                       [this] { SetChecked(ids::kCreateUnfoldDrawing, false); }));
}

// Shows nothing if the template cannot be found.
void CFormivaDlg::ShowAboutBox() {
  framework::ResourceContext& resources = ports_.engine.resources;
  // The override must outlive DoModal as well as FindDialog, since the dialog's strings are loaded
  // through the same resources while it is being built.
  const framework::CTemporaryResourceOverride scope(resources, &resources.OwnModule());
  const framework::DialogTemplate* definition = resources.FindDialog(kAboutDialog);
  if (definition == nullptr) {
    return;
  }
  framework::Dialog about;
  framework::DoModal(
      ports_.front_end.modal, about, *definition,
      [&resources](int id) -> std::optional<std::string> { return resources.LoadString(id); },
      this);
}

// Keeps the outcome, because UninitializeHelp must give the cookie back only after a successful
// start.
void CFormivaDlg::InitializeHelp() {
  help_initialized_ = ports_.help.Initialize(help_cookie_);
}

void CFormivaDlg::ShowHelp() {
  std::shared_ptr<cad::ParametricService> service;
  // Without the service the help language is unknown, so the request ends quietly.
  if (!engine_->GetParametricService(service) || service == nullptr) {
    return;
  }
  cad::BStr language;
  if (!cad::IsOk(service->GetHelpLanguage(language))) {
    return;
  }
  // The service is let go before the viewer opens; only the language text is needed from here on.
  service.reset();
  resources::ShowHelpFile(ports_.engine.file_system, ports_.help, engine_->ProductFolder(),
                          language.Text(), resources::kFormivaHelpContext, this);
}

void CFormivaDlg::UninitializeHelp() {
  // Clearing the flag below makes a second call do nothing, so CloseProgram may call this whether
  // or not help ever started.
  if (help_initialized_) {
    ports_.help.Uninitialize(help_cookie_);
    help_initialized_ = false;
  }
}
