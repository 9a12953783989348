// The small buttons of the main window: the add-in's parameters, help, the add-in macros, the
// face colour and the material tables.

#include "framework/color_picker.h"
#include "resources/help_file.h"
#include "shared/macros/caddin_dlg.h"
#include "unfold/engine/marlevo_control_ids.h"
#include "unfold/window/cmarlevo_dlg.h"

namespace {

namespace ids = marlevo_ids;

}  // namespace

void CMarlevoDlg::ConnectButtons() {
  OnClick(ids::kParameters, [this] { ShowAddInParameters(); });
  OnClick(ids::kHelp, [this] { ShowHelp(); });
  OnClick(ids::kAddIns, [this] { OpenAddIns(); });
  OnClick(ids::kFaceColorSet, [this] { PickFaceColour(); });
  OnClick(ids::kMaterialTable,
          [this] { engine_->OpenMaterialTables(TargetList().SubfolderMaterialTables()); });
}

void CMarlevoDlg::ShowAddInParameters() {
  // The add-in's dialog is owned by this window.
  engine_->ShowAddInParameters(NativeWindow());
}

void CMarlevoDlg::ShowHelp() {
  if (!window_ports_) {
    return;
  }
  // Without a language from the add-in there is no help to show, and nothing is said.
  const std::optional<std::string> language = engine_->ReadHelpLanguage();
  if (!language) {
    return;
  }
  resources::ShowHelpFile(ports_.file_system, window_ports_->help, engine_->ProductBaseFolder(),
                          *language, resources::kTessaroHelpContext, this);
}

void CMarlevoDlg::OpenAddIns() {
  if (!window_ports_) {
    return;
  }
  const MarlevoOpeCadPorts& cad_ports = window_ports_->cad;
  const framework::FrontEndPorts& front_end = window_ports_->front_end;
  const CAddInDlgPorts ports{resources_,         front_end.message_boxes, front_end.modal,
                             ports_.file_system, cad_ports.processes,     cad_ports.editor};
  OpenAddInDlg(
      ports, TessaroAddInDlgSetup(), macro_folder_,
      [this] {
        ScanUserMacros();
        return macro_groups_;
      },
      this, [this](const std::vector<CMacroGroup>& groups) { SetMacroGroups(groups); });
}

void CMarlevoDlg::PickFaceColour() {
  if (!window_ports_) {
    return;
  }
  const std::optional<std::uint32_t> colour =
      window_ports_->front_end.color_picker.Pick(face_colour_, this);
  // The swatch is painted again in every case.
  SetFaceColour(colour.value_or(face_colour_));
}
