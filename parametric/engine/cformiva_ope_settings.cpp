// Reading and writing a folder's "ParametricParameter.ini" between the file and the window.

#include <cstdint>
#include <optional>
#include <string>

#include "parametric/engine/cformiva_ope.h"
#include "parametric/engine/formiva_control_ids.h"
#include "parametric/engine/formiva_window_port.h"
#include "platform/profile.h"

namespace {

namespace ids = formiva_ids;

constexpr const char* kPathSection = "Path";
constexpr const char* kSettingSection = "Setting";

// Texts arrive through a buffer of this many characters; the defaults mark a missing key.
constexpr std::size_t kTextBuffer = 260;
constexpr const char* kMissingText = "err";
constexpr std::int32_t kMissingInt = -2;

class SettingsReader {
 public:
  SettingsReader(platform::Profile& profile, const std::string& path)
      : profile_(profile), path_(path) {}

  // The value, or nothing when the key is missing (or holds exactly "err").
  std::optional<std::string> Text(const char* key) const {
    std::string value = profile_.GetString(path_, kSettingSection, key, kMissingText, kTextBuffer);
    if (value == kMissingText) {
      return std::nullopt;
    }
    return value;
  }

  // The leading number; nothing when the key is missing or its value empty.
  std::optional<std::int32_t> Int(const char* key) const {
    const std::int32_t value = profile_.GetInt(path_, kSettingSection, key, kMissingInt);
    if (value == kMissingInt) {
      return std::nullopt;
    }
    return value;
  }

  // Only 0 and 1 change a check box.
  void Flag(const char* key, CFormivaWindowPort& window, int control_id) const {
    const std::optional<std::int32_t> value = Int(key);
    if (value == 0 || value == 1) {
      window.SetChecked(control_id, *value == 1);
    }
  }

  void EditText(const char* key, CFormivaWindowPort& window, int control_id) const {
    if (const std::optional<std::string> value = Text(key)) {
      window.SetText(control_id, *value);
    }
  }

  // A missing value selects "00"; a number selects the item at that position, which shows
  // that number, or none when the list has no such position.
  void ListPosition(const char* key, CFormivaWindowPort& window, int control_id) const {
    window.SelectListPosition(control_id, Int(key).value_or(0));
  }

 private:
  platform::Profile& profile_;
  const std::string& path_;
};

}  // namespace

bool CFormivaOpe::LoadParameters(const std::string& folder) {
  if (window_ == nullptr) {
    return true;
  }
  CFormivaWindowPort& window = *window_;
  const std::string path = ParametricParameterPath(folder);
  const SettingsReader reader(ports_.profile, path);

  // TargetPath is read for form's sake only: the folder that holds the file is the target, so
  // a settings file copied into another folder works there unchanged.
  ports_.profile.GetString(path, kPathSection, "TargetPath", kMissingText, kTextBuffer);

  reader.Flag("SubFolder", window, ids::kSubFolder);
  const std::optional<std::int32_t> mode = reader.Int("TimerMode");
  if (mode == 0 || mode == 1) {
    window.SetChecked(ids::kFixedInterval, *mode == 0);
    window.SetChecked(ids::kTimeOfDayMode, *mode == 1);
  }
  reader.EditText("TimerInterval", window, ids::kInterval);
  reader.ListPosition("TimerHour", window, ids::kHour);
  reader.ListPosition("TimerMinute", window, ids::kMinute);
  reader.Flag("ModelFolder", window, ids::kModelFolder);
  reader.EditText("ModelFolderName", window, ids::kModelFolderName);
  reader.Flag("SaveFolder", window, ids::kSaveFolder);
  reader.EditText("SaveFolderName", window, ids::kSaveFolderName);

  // The second add-in makes its own drawings: when it is active the option stays off.
  const std::optional<std::int32_t> unfold = reader.Int("ExcuteBatchUnfold");
  if (unfold == 0 || unfold == 1) {
    bool luvena_active = false;
    IsLuvenaActive(luvena_active);
    window.SetChecked(ids::kCreateUnfoldDrawing, luvena_active ? false : *unfold == 1);
  }

  reader.Flag("LargeAssemblyMode", window, ids::kLargeAssemblyMode);
  reader.Flag("DeleteExcelFiles", window, ids::kDeleteExcelFiles);
  reader.Flag("ErrExcelRemain", window, ids::kErrExcelRemain);
  reader.Flag("ProcessBackground", window, ids::kProcessBackground);
  reader.Flag("TargetListDefaultCheck", window, ids::kTargetListDefaultCheck);
  return true;
}

bool CFormivaOpe::SaveParameters(const std::string& folder) {
  if (window_ == nullptr) {
    return false;
  }
  const CFormivaWindowPort& window = *window_;
  const FormivaExchangedValues& values = window.ExchangedValues();
  const std::string path = ParametricParameterPath(folder);
  platform::Profile& profile = ports_.profile;
  // Failures to write are not reported: the settings stay in the window either way.
  const auto write = [&](const char* key, const std::string& value) {
    profile.WriteString(path, kSettingSection, key, value);
  };
  const auto write_flag = [&](const char* key, int control_id) {
    write(key, window.IsChecked(control_id) ? "1" : "0");
  };

  profile.WriteString(path, kPathSection, "TargetPath", folder);
  write_flag("SubFolder", ids::kSubFolder);
  write_flag("TimerMode", ids::kTimeOfDayMode);
  write("TimerInterval", values.interval);
  write("TimerHour", values.hour);
  write("TimerMinute", values.minute);
  write_flag("ModelFolder", ids::kModelFolder);
  write("ModelFolderName", values.model_folder);
  write_flag("SaveFolder", ids::kSaveFolder);
  write("SaveFolderName", values.save_folder);
  write_flag("ExcuteBatchUnfold", ids::kCreateUnfoldDrawing);
  write_flag("LargeAssemblyMode", ids::kLargeAssemblyMode);
  write_flag("DeleteExcelFiles", ids::kDeleteExcelFiles);
  write_flag("ErrExcelRemain", ids::kErrExcelRemain);
  write_flag("ProcessBackground", ids::kProcessBackground);
  write_flag("TargetListDefaultCheck", ids::kTargetListDefaultCheck);
  return true;
}
