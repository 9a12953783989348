// Up and Down of the option lists, and the rules that tie each row to its parameter controls.

#include <algorithm>

#include "platform/c_readings.h"
#include "platform/collation.h"
#include "unfold/engine/field_text_rules.h"
#include "unfold/engine/marlevo_control_ids.h"
#include "unfold/window/cmarlevo_dlg.h"

namespace {

namespace ids = marlevo_ids;

// The bound is strict: a field holding 0, a negative number or exactly 1e-8 does not count as a
// usable number.
constexpr double kSmallest = 1e-8;

// Material-name and front-face codes with controls of their own.
constexpr int kFromFileName = 1;
constexpr int kFixedName = 2;
constexpr int kFromProperty = 3;
constexpr int kFaceColour = 1;
constexpr int kFilletFace = 2;
constexpr int kRightTriangle = 4;
constexpr int kXYCoordinate = 6;

// Both tests must hold. The number read from the text has to exceed kSmallest, and the field rule
// has to accept the text as well, so a good leading number alone is not enough.
bool IsUsableNumber(const std::string& text) {
  return platform::LeadingDouble(text) > kSmallest && IsValidNumberField(text);
}

}  // namespace

// Ties list changes to the rule methods and the Up and Down buttons to MoveOptionRow. The rules
// run from the change event, so a check set by code goes through them just as a click does.
void CMarlevoDlg::ConnectOptionLists() {
  OnItemChanged(ids::kMaterialList, [this](const framework::ListItemChange&) {
    // A switched-off group keeps its controls off whatever its rows say.
    if (IsItemEnabled(ids::kMaterialList)) {
      UpdateMaterialOptionStates();
    }
  });
  OnItemChanged(ids::kFrontFaceList, [this](const framework::ListItemChange&) {
    if (IsItemEnabled(ids::kFrontFaceList)) {
      UpdateFrontFaceOptionStates();
    }
  });
  // The number passed does two jobs in MoveOptionRow: 4 selects the material list and any other
  // value the front-face list, and it also caps the rows that can be moved.
  OnClick(ids::kMaterialUp, [this] { MoveOptionRow(4, true); });
  OnClick(ids::kMaterialDown, [this] { MoveOptionRow(4, false); });
  OnClick(ids::kFrontFaceUp, [this] { MoveOptionRow(6, true); });
  OnClick(ids::kFrontFaceDown, [this] { MoveOptionRow(6, false); });
}

// Moves the selected row one place by deleting it and inserting it again with its text, code and
// check. The result is true on each path, so it does not tell whether a row moved.
bool CMarlevoDlg::MoveOptionRow(int row_count, bool up) {
  const int list_id = row_count == 4 ? ids::kMaterialList : ids::kFrontFaceList;
  framework::ListView* view = Find<framework::ListView>(list_id);
  if (view == nullptr || view->ItemCount() == 0) {
    return true;
  }
  // With nothing selected the first row is taken, so Down then moves row 0 to row 1, and Up only
  // selects it.
  const int selected = view->NextSelected(-1);
  const int row = selected < 0 ? 0 : selected;
  // The smaller count wins: with 6 expected rows but 5 present, last is 4, and Down on row 4
  // leaves the order alone.
  const int last = std::min(row_count, view->ItemCount()) - 1;
  if ((up && row == 0) || (!up && row >= last)) {
    view->SetSelected(row, true);
    view->SetFocusedRow(row);
    SetFocus(list_id);
    return true;
  }
  // The target also holds after the deletion. Moving A down in A, B, C gives target 1; deleting A
  // leaves B, C, and inserting at 1 gives B, A, C.
  const int target = up ? row - 1 : row + 1;
  // Text, code and check have to be read before DeleteItem, since the row they belong to is gone
  // afterwards. The code must travel along because OptionCode identifies the row by it.
  const std::string text = view->ItemText(row, 0);
  const std::uint32_t code = view->ItemData(row);
  const bool on = view->IsChecked(row);
  view->DeleteItem(row);
  const int inserted = view->InsertItem(target, text, code);
  if (on) {
    view->SetCheck(inserted, true);
  }
  view->SetSelected(inserted, true);
  view->SetFocusedRow(inserted);
  SetFocus(list_id);
  return true;
}

// Walks the rows, switches back on those that may not be off, and enables each row's controls to
// match. It does nothing while a rule pass is already under way.
bool CMarlevoDlg::UpdateMaterialOptionStates() {
  framework::ListView* view = Find<framework::ListView>(ids::kMaterialList);
  if (view == nullptr || applying_option_rules_) {
    return true;
  }
  // SetCheck below can raise an item change, whose handler calls this method again. The flag,
  // shared with the front-face rules, makes that nested call return at once.
  applying_option_rules_ = true;
  for (int row = 0; row < view->ItemCount(); ++row) {
    bool on = view->IsChecked(row);
    // The rule is chosen by the row's code, not its position, so Up and Down do not change which
    // controls a row governs.
    switch (OptionCode(OptionList::kMaterialName, *view, row)) {
      case kFromFileName:
        EnableItem(ids::kMaterialTable, on);
        break;
      case kFromProperty:
        // A source without a property name cannot be switched off.
        if (!on && ItemText(ids::kPropertyName).empty()) {
          view->SetCheck(row, true);
          on = true;
        }
        EnableItem(ids::kPropertyNameLabel, on);
        EnableItem(ids::kPropertyName, on);
        break;
      case kFixedName:
        // While the fixed name is marked invalid the row stays on, which also keeps its field
        // enabled for correction.
        if (!on && fixed_name_invalid_) {
          view->SetCheck(row, true);
          on = true;
        }
        EnableItem(ids::kFixedNameLabel, on);
        EnableItem(ids::kFixedName, on);
        break;
      default:
        break;
    }
  }
  applying_option_rules_ = false;
  return true;
}

// Works as UpdateMaterialOptionStates does, under the same flag, but judges whether a row may go
// off by the numbers in its fields.
bool CMarlevoDlg::UpdateFrontFaceOptionStates() {
  framework::ListView* view = Find<framework::ListView>(ids::kFrontFaceList);
  if (view == nullptr || applying_option_rules_) {
    return true;
  }
  applying_option_rules_ = true;
  for (int row = 0; row < view->ItemCount(); ++row) {
    bool on = view->IsChecked(row);
    switch (OptionCode(OptionList::kFrontFace, *view, row)) {
      case kFaceColour:
        EnableItem(ids::kFaceColorSet, on);
        EnableItem(ids::kFaceColorLabel, on);
        break;
      case kFilletFace: {
        const std::string size = ItemText(ids::kFilletSize);
        const std::string direction = ItemText(ids::kDirection);
        // The row may go off only when size and direction differ as text and both are usable
        // numbers. With 5 and 5, or 0 and 3, it is switched back on; with 5 and 3 it may stay off.
        if (!on && !(ports_.collator.Compare(size, direction) != 0 && IsUsableNumber(size) &&
                     IsUsableNumber(direction))) {
          view->SetCheck(row, true);
          on = true;
        }
        for (const int id :
             {ids::kFilletSizeLabel, ids::kFilletSize, ids::kDirectionLabel, ids::kDirection}) {
          EnableItem(id, on);
        }
        break;
      }
      case kRightTriangle:
        if (!on && !IsUsableNumber(ItemText(ids::kTriangleDepth))) {
          view->SetCheck(row, true);
          on = true;
        }
        EnableItem(ids::kTriangleDepthLabel, on);
        EnableItem(ids::kTriangleDepth, on);
        break;
      case kXYCoordinate:
        EnableItem(ids::kUnfoldByXYCoord, on);
        break;
      default:
        break;
    }
  }
  applying_option_rules_ = false;
  return true;
}

// The list itself is enabled or disabled first. Switching on leaves the parameter controls to the
// row rules; switching off disables them directly, whatever the rows say.
void CMarlevoDlg::EnableMaterialGroup(bool on) {
  for (const int id :
       {ids::kMaterialGroup, ids::kMaterialList, ids::kMaterialUp, ids::kMaterialDown}) {
    EnableItem(id, on);
  }
  if (on) {
    UpdateMaterialOptionStates();
    return;
  }
  for (const int id : {ids::kMaterialTable, ids::kPropertyNameLabel, ids::kPropertyName,
                       ids::kFixedNameLabel, ids::kFixedName}) {
    EnableItem(id, false);
  }
}

void CMarlevoDlg::EnableFrontFaceGroup(bool on) {
  // The XY coordinate control is in this first set, so switching off needs no further step for it.
  // When switching on, the row rules then set it again from its own row.
  for (const int id : {ids::kFrontFaceGroup, ids::kFrontFaceList, ids::kFrontFaceUp,
                       ids::kFrontFaceDown, ids::kGetThickness, ids::kUnfoldByXYCoord}) {
    EnableItem(id, on);
  }
  if (on) {
    UpdateFrontFaceOptionStates();
    return;
  }
  for (const int id :
       {ids::kFaceColorSet, ids::kFaceColorLabel, ids::kFilletSizeLabel, ids::kFilletSize,
        ids::kDirectionLabel, ids::kDirection, ids::kTriangleDepthLabel, ids::kTriangleDepth}) {
    EnableItem(id, false);
  }
}
