#include "unfold/window/cmarlevo_dlg.h"

#include "framework/resource_context.h"
#include "platform/ambrel.h"
#include "platform/c_readings.h"
#include "platform/file_system.h"
#include "shared/macros/macro_timings.h"
#include "shared/macros/scan_user_macros.h"
#include "unfold/engine/field_text_rules.h"
#include "unfold/engine/marlevo_control_ids.h"
#include "unfold/engine/marlevo_string_ids.h"
#include "unfold/engine/parameter_file.h"
#include "unfold/window/marlevo_target_list.h"

namespace {

namespace ids = marlevo_ids;
namespace strings = marlevo_strings;

constexpr std::uint32_t kRed = 255;

}  // namespace

// Members are initialised in the order the class declares them, so engine_ still reads the CAD
// ports from window_ports before the last step moves that argument into window_ports_. Keep
// window_ports_ declared after engine_.
CMarlevoDlg::CMarlevoDlg(framework::MessageLoop& loop, framework::ResourceContext& resources,
                         MarlevoOpePorts ports, std::optional<MarlevoDlgPorts> window_ports)
    : framework::Dialog(loop),
      resources_(resources),
      ports_(ports),
      engine_(std::make_unique<CMarlevoOpe>(
          ports, this,
          window_ports ? std::optional<MarlevoOpeCadPorts>(window_ports->cad) : std::nullopt)),
      repeat_minutes_(platform::LeadingInt(resources.LoadStringOrEmpty(strings::kDefaultMinutes))),
      window_ports_(std::move(window_ports)) {
  // Without a known product folder there is no macro folder: a bare "UserMacros" would name
  // a folder wherever the program happens to run.
  const std::string product_folder = engine_->ProductBaseFolder();
  if (!product_folder.empty()) {
    macro_folder_ = UserMacroFolder(product_folder);
  }
}

// Defined here because the header only forward-declares CMarlevoTargetList, and destroying the
// unique_ptr to it needs the complete type.
CMarlevoDlg::~CMarlevoDlg() = default;

bool CMarlevoDlg::CreateMainWindow() {
  const framework::DialogTemplate* definition = resources_.FindDialog(ids::kDialog);
  if (definition == nullptr) {
    return false;
  }
  return Create(*definition,
                [this](int id) -> std::optional<std::string> { return resources_.LoadString(id); });
}

bool CMarlevoDlg::OnInitDialog() {
  SetTitle(resources_.LoadStringOrEmpty(strings::kTitle));
  SetFaceColour(kRed);
  show_folder_errors_ = true;
  fixed_name_invalid_ = false;

  SetItemText(ids::kFixedName, resources_.LoadStringOrEmpty(strings::kDefaultFixedName));
  SetItemText(ids::kUserDefineExt, resources_.LoadStringOrEmpty(strings::kDefaultUserExtensions));
  SetItemText(ids::kPropertyName, resources_.LoadStringOrEmpty(strings::kDefaultPropertyName));
  SetItemText(ids::kFilletSize, resources_.LoadStringOrEmpty(strings::kDefaultFilletSize));
  SetItemText(ids::kTriangleDepth, resources_.LoadStringOrEmpty(strings::kDefaultFilletSize));
  SetItemText(ids::kDirection, resources_.LoadStringOrEmpty(strings::kDefaultDirection));
  SetItemText(ids::kTime, resources_.LoadStringOrEmpty(strings::kDefaultMinutes));
  for (const auto& control : Controls()) {
    if (control->Kind() == framework::ControlKind::kCheckBox) {
      Dialog::SetChecked(control->Id(), false);
    }
  }
  SelectTargetMode(TargetMode::kAll);
  EnableItem(ids::kTargetValue, false);
  EnableItem(ids::kConfiguration, false);

  ConnectOptionLists();
  BuildOptionList(OptionList::kMaterialName);
  BuildOptionList(OptionList::kFrontFace);
  if (target_list_ == nullptr) {
    own_target_list_ = std::make_unique<CMarlevoTargetList>(static_cast<CTargetListWindow&>(*this),
                                                            *Loop(), resources_, ports_.file_system,
                                                            ports_.collator, nullptr);
    SetTargetList(own_target_list_.get());
  }
  return true;
}

bool CMarlevoDlg::IsValidNumberField(std::string_view text) {
  // The leading :: selects the free function; without it the method would call itself without end.
  return ::IsValidNumberField(text);
}

bool CMarlevoDlg::IsValidFixedName(std::string_view text) {
  return ::IsValidFixedName(text);
}

bool CMarlevoDlg::HasNoForbiddenCharacter(std::string_view text) {
  return ::HasNoForbiddenCharacter(text);
}

bool CMarlevoDlg::ScanUserMacros() {
  return ::ScanUserMacros(ports_.file_system, ports_.collator, macro_folder_, UnfoldMacroTimings(),
                          macro_groups_);
}

// The first group with this timing wins. The pointer leads into macro_groups_, so it must not be
// kept across SetMacroGroups or a new scan.
CMacroGroup* CMarlevoDlg::MacroGroup(std::int32_t timing) {
  for (CMacroGroup& group : macro_groups_) {
    if (group.Timing() == timing) {
      return &group;
    }
  }
  return nullptr;
}
