// The enabling rules of the check boxes, the checks of the text fields when they are left, and
// what Enter in a field does.

#include <initializer_list>
#include <vector>

#include "platform/c_readings.h"
#include "platform/collation.h"
#include "platform/file_system.h"
#include "unfold/engine/field_text_rules.h"
#include "unfold/engine/marlevo_control_ids.h"
#include "unfold/engine/marlevo_string_ids.h"
#include "unfold/engine/parameter_file.h"
#include "unfold/window/cmarlevo_dlg.h"

namespace {

namespace ids = marlevo_ids;
namespace strings = marlevo_strings;

// A lower bound just above zero, so that 0 and negative figures are refused.
constexpr double kSmallest = 0.00000001;

// The first test judges the value and the second the text itself; both must hold. "-1" already
// fails the first.
bool IsPositiveNumber(const std::string& text) {
  return platform::LeadingDouble(text) >= kSmallest && ::IsValidNumberField(text);
}

bool IsSizeField(int control_id) {
  return control_id == ids::kFilletSize || control_id == ids::kDirection ||
         control_id == ids::kTriangleDepth;
}

}  // namespace

// Each rule reads the present check boxes and sets only the enabling of other controls, apart from
// rule 7, which can also move the focus. Some rules refine what an earlier one did to the same
// control, so callers must keep their order.
void CMarlevoDlg::ApplyControlRule(int rule) {
  switch (rule) {
    case 1: {
      const bool part = Dialog::IsChecked(ids::kSolidWorksPart);
      EnableItem(ids::kConfiguration, part);
      EnableItem(ids::kSolidWorksAssem, !part);
      break;
    }
    case 2:
      // The counterpart of rule 1: a checked assembly box locks the part box, as a checked part
      // box locks the assembly box.
      EnableItem(ids::kSolidWorksPart, !Dialog::IsChecked(ids::kSolidWorksAssem));
      break;
    case 3: {
      const bool define = Dialog::IsChecked(ids::kSetMaterial);
      EnableMaterialGroup(define);
      EnableFrontFaceGroup(define);
      EnableItem(ids::kOnceStop, define);
      break;
    }
    case 4: {
      const bool batch = Dialog::IsChecked(ids::kExcuteBatchUnfold);
      EnableItem(ids::kIsAddNameBySuccess, batch);
      EnableItem(ids::kAddNameBySuccess, batch);
      break;
    }
    case 5:
      // Refines rule 3. With kSetMaterial checked and kGetThickness enabled but unchecked, rule 3
      // enables kOnceStop and this rule disables it again. If kGetThickness is disabled, the state
      // from rule 3 stands.
      if (IsItemEnabled(ids::kGetThickness)) {
        EnableItem(ids::kOnceStop, Dialog::IsChecked(ids::kGetThickness));
      }
      break;
    case 6: {
      const bool fixed = Dialog::IsChecked(ids::kSaveFolder);
      EnableItem(ids::kSaveFolderName, fixed);
      EnableItem(ids::kReferSaveFolder, fixed);
      break;
    }
    case 7:
      // Without batch unfolding, rule 4 has already disabled the name field and nothing is left to
      // decide. With it, the field stays enabled only if its own box is checked too.
      if (Dialog::IsChecked(ids::kExcuteBatchUnfold)) {
        if (Dialog::IsChecked(ids::kIsAddNameBySuccess)) {
          EnableItem(ids::kAddNameBySuccess, true);
          // This also happens when UpdateControlStates runs the rules, not just after a click on
          // the box.
          SetFocus(ids::kAddNameBySuccess);
        } else {
          EnableItem(ids::kAddNameBySuccess, false);
        }
      }
      break;
    case 8:
      EnableItem(ids::kErrImportRemain, Dialog::IsChecked(ids::kDeleteOriginalFiles));
      break;
    default:
      break;
  }
}

void CMarlevoDlg::UpdateControlStates() {
  // Ascending order matters: 5 must follow 3 because both set kOnceStop, and 7 must follow 4
  // because both set kAddNameBySuccess.
  for (int rule = 1; rule <= 8; ++rule) {
    ApplyControlRule(rule);
  }
}

void CMarlevoDlg::ConnectCheckBoxRules() {
  // The handler keeps its own vector of rule numbers, because the array behind the
  // initializer_list is gone by the time a click arrives.
  const auto apply = [this](std::initializer_list<int> rules) {
    return [this, rules = std::vector<int>(rules)] {
      for (const int rule : rules) {
        ApplyControlRule(rule);
      }
    };
  };
  OnClick(ids::kSetMaterial, apply({3, 5}));
  OnClick(ids::kExcuteBatchUnfold, apply({4, 7}));
  OnClick(ids::kIsAddNameBySuccess, apply({7}));
  OnClick(ids::kGetThickness, apply({5}));
  OnClick(ids::kSaveFolder, apply({6}));
  OnClick(ids::kDeleteOriginalFiles, apply({8}));
  // What is collected changes: the list is refreshed, and its success applies every rule.
  for (const int id :
       {ids::kIges, ids::kStep, ids::kAcis, ids::kParasolid, ids::kSolidWorksPart,
        ids::kSolidWorksAssem, ids::kUserDefine, ids::kConfiguration, ids::kSubFolder}) {
    OnClick(id, [this] { TargetList().RefreshFromWindow(); });
  }
}

// Judges the text now in the control and changes nothing, so both the check on leaving a field and
// AcceptedNumber can use it.
int CMarlevoDlg::FieldCheckMessage(int control_id) const {
  const std::string text = ItemText(control_id);
  switch (control_id) {
    case ids::kAddNameBySuccess:
      if (text.empty()) {
        return strings::kSuffixEmpty;
      }
      return ::HasNoForbiddenCharacter(text) ? 0 : strings::kSuffixForbidden;
    case ids::kTriangleDepth:
      return IsPositiveNumber(text) ? 0 : strings::kNotAFigure;
    case ids::kFilletSize:
    case ids::kDirection: {
      const int other = control_id == ids::kFilletSize ? ids::kDirection : ids::kFilletSize;
      // The texts are compared before either is tested as a number, so two fields with the same
      // unusable text report the equality rather than a bad figure.
      if (ports_.collator.Compare(text, ItemText(other)) == 0) {
        return control_id == ids::kFilletSize ? strings::kFilletEqualsDirection
                                              : strings::kDirectionEqualsFillet;
      }
      return IsPositiveNumber(text) ? 0 : strings::kNotAFigure;
    }
    case ids::kFixedName:
      if (text.empty()) {
        return strings::kFixedNameEmpty;
      }
      return ::IsValidFixedName(text) ? 0 : strings::kFixedNameInvalid;
    case ids::kPropertyName:
      return text.empty() ? strings::kPropertyNameEmpty : 0;
    default:
      return 0;
  }
}

// An accepted size is stored for AcceptedNumber. A refused text stays in the field, its message is
// shown and the focus returns to it; the last accepted size remains stored.
void CMarlevoDlg::CheckFieldOnLeave(int control_id) {
  const bool size_pair = control_id == ids::kFilletSize || control_id == ids::kDirection;
  // The focus leaving for the message box of one of the pair must not check the other.
  if (size_pair && size_check_open_) {
    return;
  }
  if (control_id == ids::kFixedName) {
    // Cleared before each check and set again only on failure, so the flag tells the result of the
    // latest one.
    fixed_name_invalid_ = false;
  }
  const int message = FieldCheckMessage(control_id);
  if (message == 0) {
    if (IsSizeField(control_id)) {
      accepted_numbers_[control_id] = platform::LeadingDouble(ItemText(control_id));
    }
    return;
  }
  if (control_id == ids::kFixedName) {
    fixed_name_invalid_ = true;
  }
  if (size_pair) {
    // Must be set before the message box opens, since the focus changes it causes arrive while
    // ShowMessage is still running.
    size_check_open_ = true;
  }
  ShowMessage(message);
  size_check_open_ = false;
  SetFocus(control_id);
}

void CMarlevoDlg::ConnectFieldChecks() {
  for (const int id : {ids::kAddNameBySuccess, ids::kTriangleDepth, ids::kFilletSize,
                       ids::kDirection, ids::kFixedName, ids::kPropertyName}) {
    OnKillFocus(id, [this, id] { CheckFieldOnLeave(id); });
  }
  OnKillFocus(ids::kTime, [this] { repeat_minutes_ = platform::LeadingInt(ItemText(ids::kTime)); });
  OnKillFocus(ids::kTargetFolder, [this] {
    // RejectTargetFolder clears this flag while its message is up; otherwise the box losing the
    // focus would validate the rejected folder again.
    if (show_folder_errors_) {
      ValidateTargetFolderText(ids::kTargetFolder);
    }
  });
}

// Gives the engine a usable size even while the field holds a refused text. If the fillet size was
// accepted as 3 and is then changed to the direction's text "5", the check fails and 3 is
// returned. A size that was never accepted falls back to the port's own answer.
double CMarlevoDlg::AcceptedNumber(int control_id) const {
  if (!IsSizeField(control_id)) {
    return CMarlevoWindowPort::AcceptedNumber(control_id);
  }
  if (FieldCheckMessage(control_id) == 0) {
    const double value = platform::LeadingDouble(ItemText(control_id));
    // Stored here as well, so a text set without the field being left also counts as accepted;
    // this is why the map is mutable.
    accepted_numbers_[control_id] = value;
    return value;
  }
  const auto found = accepted_numbers_.find(control_id);
  return found != accepted_numbers_.end() ? found->second
                                          : CMarlevoWindowPort::AcceptedNumber(control_id);
}

bool CMarlevoDlg::ValidateTargetFolderText(int control_id) {
  if (control_id == ids::kTargetFolder) {
    const std::string folder = ItemText(ids::kTargetFolder);
    if (folder.empty()) {
      return false;
    }
    // The settings are loaded before the refresh, because loading can change the controls that
    // decide what is collected. A folder without a settings file keeps the values now in the
    // controls.
    AddToFolderHistory(folder);
    const std::string path = ParameterFilePath(folder);
    if (ports_.file_system.Exists(path)) {
      engine_->LoadParameters(path);
    }
    return TargetList().RefreshFromWindow();
  }
  if (control_id == ids::kUserDefineExt) {
    return TargetList().RefreshFromWindow();
  }
  return true;
}
