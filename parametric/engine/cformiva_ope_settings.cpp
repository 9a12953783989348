// Reading and writing a folder's "ParametricParameter.ini" between the file and the window.

#include <cstdint>
#include <optional>
#include <string>

#include "parametric/engine/cformiva_ope.h"
#include "parametric/engine/formiva_control_ids.h"
#include "parametric/engine/formiva_window_port.h"
#include "parametric/engine/parametric_parameter_keys.h"
#include "platform/profile.h"
#include "platform/settings_reader.h"

namespace {

using Kind = ParametricParameterKind;

// Only 0 and 1 change a check box.
std::optional<bool> FlagValue(std::optional<std::int32_t> value) {
  if (value == 0 || value == 1) {
    return *value == 1;
  }
  return std::nullopt;
}

}  // namespace

bool CFormivaOpe::LoadParameters(const std::string& folder) {
  if (window_ == nullptr) {
    return true;
  }
  CFormivaWindowPort& window = *window_;
  const platform::SettingsReader reader(ports_.profile, ParametricParameterPath(folder));
  for (const ParametricParameterKey& key : ParametricParameterKeys()) {
    switch (key.kind) {
      case Kind::kTargetPath:
        // Read for form's sake only: the folder that holds the file is the target, so a
        // settings file copied into another folder works there unchanged.
        break;
      case Kind::kFlag:
        if (const auto on = FlagValue(reader.Int(key.section, key.key))) {
          window.SetChecked(key.control_id, *on);
        }
        break;
      case Kind::kTimerMode:
        if (const auto time_of_day = FlagValue(reader.Int(key.section, key.key))) {
          window.SetChecked(formiva_ids::kFixedInterval, !*time_of_day);
          window.SetChecked(key.control_id, *time_of_day);
        }
        break;
      case Kind::kText:
        if (const auto value = reader.Text(key.section, key.key)) {
          window.SetText(key.control_id, *value);
        }
        break;
      case Kind::kListPosition:
        // A missing value selects "00"; a number selects the item at that position, which
        // shows that number, or none when the list has no such position.
        window.SelectListPosition(key.control_id, reader.Int(key.section, key.key).value_or(0));
        break;
      case Kind::kUnfoldDrawing:
        // The second add-in makes its own drawings: when it is active the option stays off.
        if (const auto on = FlagValue(reader.Int(key.section, key.key))) {
          bool luvena_active = false;
          IsLuvenaActive(luvena_active);
          window.SetChecked(key.control_id, luvena_active ? false : *on);
        }
        break;
    }
  }
  return true;
}

bool CFormivaOpe::SaveParameters(const std::string& folder) {
  if (window_ == nullptr) {
    return false;
  }
  const CFormivaWindowPort& window = *window_;
  const FormivaExchangedValues& values = window.ExchangedValues();
  const std::string path = ParametricParameterPath(folder);
  // Failures to write are not reported: the settings stay in the window either way.
  for (const ParametricParameterKey& key : ParametricParameterKeys()) {
    std::string value;
    if (key.kind == Kind::kTargetPath) {
      value = folder;
    } else if (key.value != nullptr) {
      value = values.*key.value;
    } else {
      value = window.IsChecked(key.control_id) ? "1" : "0";
    }
    ports_.profile.WriteString(path, key.section, key.key, value);
  }
  return true;
}
